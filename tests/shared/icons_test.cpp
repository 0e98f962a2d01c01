#include "shared/drawing.h"
#include "shared/icons.h"

#include "support/testing.h"

#include <QIcon>
#include <QResource>

using testing::ElementsAre;

// The window system takes a window's icon at each size the icon offers; those are the sizes drawn ahead,
// which are read rather than drawn.
TEST(Icons, OfferTheSizesDrawnAhead)
{
    const QIcon icon = namedIcon("login");
    EXPECT_THAT(icon.availableSizes(), ElementsAre(QSize(16, 16), QSize(40, 40), QSize(48, 48)));
    for (const QSize size : icon.availableSizes())
        EXPECT_EQ(icon.pixmap(size).size(), size);
    EXPECT_THAT(namedIcon("login").availableSizes(QIcon::Disabled),
                ElementsAre(QSize(16, 16), QSize(40, 40), QSize(48, 48)));
}

// Stored unpacked, so that the start reads them where they lie.
TEST(Icons, TakeThePixelsDrawnAheadAsStored)
{
    const QResource baked(QString(kBakedIcons) + "/40/login");
    ASSERT_TRUE(baked.isValid());
    EXPECT_EQ(baked.compressionAlgorithm(), QResource::NoCompression);
    const QImage stored(baked.data(), 40, 40, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(namedIcon("login").pixmap(QSize(40, 40)).toImage().convertToFormat(stored.format()), stored);
}
