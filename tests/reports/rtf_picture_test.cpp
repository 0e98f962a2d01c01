/*
 * Checks the RTF picture group that PictureToRtf makes from encoded image bytes. Test images are
 * drawn in memory, encoded as PNG or JPEG and converted; `readGroup` then parses the group's
 * header and hands the binary part to `readMetafile`, which walks the Windows metafile records and
 * rebuilds the bitmap. Both collect what they find in a PictureGroup, so the tests can compare
 * sizes, scale and pixels. Both also check the format as they read, so each test that uses them
 * covers it too.
 */
#include "reports/engine/rtf_picture.h"
#include "support/testing.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QtEndian>

namespace {

// Function numbers of the metafile records; `readMetafile` accepts exactly these five, in this
// order.
constexpr quint16 kMapModeRecord = 0x0103;
constexpr quint16 kWindowOriginRecord = 0x020B;
constexpr quint16 kWindowExtentRecord = 0x020C;
constexpr quint16 kStretchBitmapRecord = 0x0F43;
constexpr quint16 kEndRecord = 0x0000;

QByteArray encoded(const QImage& image, const char* format = "png")
{
    QBuffer file;
    QImageWriter(&file, format).write(image);
    return file.data();
}

QImage filled(QSize size, QColor colour = Qt::darkCyan)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

/// Every pixel differs from its neighbours, and the left fifth is transparent.
QImage pattern(QSize size)
{
    // qRgba keeps the low eight bits of each channel, so wide images wrap: x = 200 gives red 400,
    // stored as 144.
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x * 2, y * 5, (x * y) % 256, x < size.width() / 5 ? 0 : 255));
    }
    return image;
}

// The format is little-endian whatever the machine. `at` counts bytes, and the caller makes sure
// they exist.
quint16 word(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 dword(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

/// The picture group, read back as another program would read it.
struct PictureGroup {
    // Percent, applied to the goal sizes: a goal of 12000 twips at 80 prints 9600 twips wide.
    int scaleX = 0;
    int scaleY = 0;
    // In hundredths of a millimetre, while the goals below are in twips, 1440 to the inch.
    qint64 himetricWidth = 0;
    qint64 himetricHeight = 0;
    qint64 widthGoal = 0;
    qint64 heightGoal = 0;
    QSize windowExtent;
    QRect destination;
    QImage bitmap;

    /// Pixels per inch of the bitmap on paper.
    double printedDpi() const { return bitmap.width() / (widthGoal * scaleX / 100.0 / 1440); }
};

// Fills `group` instead of returning it, because ASSERT macros need a void function. A fatal
// failure ends only this reading, and the caller goes on with what was filled so far.
void readMetafile(QByteArrayView metafile, PictureGroup& group)
{
    ASSERT_GE(metafile.size(), 18);
    EXPECT_EQ(word(metafile, 0), 1);      // in memory
    EXPECT_EQ(word(metafile, 2), 9);      // header words
    EXPECT_EQ(word(metafile, 4), 0x0300); // version
    // The header counts the size in 16-bit words, so it is doubled to compare with bytes.
    EXPECT_EQ(dword(metafile, 6) * 2, metafile.size());
    EXPECT_EQ(word(metafile, 10), 0); // objects

    QList<quint16> functions;
    quint32 largest = 0;
    qsizetype at = 18;
    while (at < metafile.size()) {
        ASSERT_LE(at + 6, metafile.size());
        const quint32 words = dword(metafile, at);
        // The size counts the record's own head of three words. A smaller one would make the slice
        // below negative, and a zero would keep the loop in place for ever.
        ASSERT_GE(words, 3u);
        ASSERT_LE(at + qsizetype(words) * 2, metafile.size());
        largest = std::max(largest, words);
        const quint16 function = word(metafile, at + 4);
        functions += function;
        const QByteArrayView parameters = metafile.sliced(at + 6, words * 2 - 6);
        if (function == kMapModeRecord) {
            EXPECT_EQ(parameters.size(), 2);
            EXPECT_EQ(word(parameters, 0), 8); // anisotropic
        } else if (function == kWindowOriginRecord) {
            EXPECT_EQ(parameters, QByteArray(4, '\0'));
        } else if (function == kWindowExtentRecord) {
            EXPECT_EQ(parameters.size(), 4);
            // Metafile parameters are stored last argument first, so height comes before width,
            // here and in the stretch record.
            group.windowExtent = {word(parameters, 2), word(parameters, 0)};
        } else if (function == kStretchBitmapRecord) {
            EXPECT_EQ(dword(parameters, 0), 0x00CC0020u); // copies the source
            EXPECT_EQ(word(parameters, 4), 0);            // colours as RGB
            const QSize source(word(parameters, 8), word(parameters, 6));
            EXPECT_EQ(word(parameters, 10), 0);
            EXPECT_EQ(word(parameters, 12), 0);
            group.destination = {word(parameters, 20), word(parameters, 18), word(parameters, 16),
                                 word(parameters, 14)};

            // The bitmap follows 22 bytes of parameters: 4 for the operation, 2 for the colour
            // use, and 8 each for the source and the destination rectangle.
            const QByteArrayView dib = parameters.sliced(22);
            ASSERT_GE(dib.size(), 40);
            EXPECT_EQ(dword(dib, 0), 40u);
            EXPECT_EQ(QSize(dword(dib, 4), dword(dib, 8)), source);
            EXPECT_EQ(word(dib, 14), 24);
            EXPECT_EQ(dword(dib, 16), 0u); // uncompressed
            // Rows are padded to four bytes: 121 pixels take 363 bytes and are stored as 364.
            const qsizetype stride = (qsizetype{source.width()} * 3 + 3) / 4 * 4;
            EXPECT_EQ(dib.size(), 40 + stride * source.height());
            // A metafile holds the bitmap without its file header. The 14 bytes added here, with
            // the file size at 2 and the pixel offset 54 at 10, let Qt decode it as a BMP file.
            QByteArray file("BM");
            file += QByteArray(12, '\0');
            qToLittleEndian<quint32>(14 + dib.size(), file.data() + 2);
            qToLittleEndian<quint32>(14 + 40, file.data() + 10);
            group.bitmap = QImage::fromData(file + dib.toByteArray(), "BMP");
            EXPECT_EQ(group.bitmap.size(), source);
        }
        at += qsizetype(words) * 2;
    }
    // The loop reads to the last byte, so a record after the end record would show up here too.
    EXPECT_EQ(functions, (QList<quint16>{kMapModeRecord, kWindowOriginRecord, kWindowExtentRecord,
                                         kStretchBitmapRecord, kEndRecord}));
    // The header must name the size of the largest record, in words.
    EXPECT_EQ(dword(metafile, 12), largest);
}

PictureGroup readGroup(const QByteArray& rtf)
{
    // The space after \bin and its number ends the control word and is no part of the data, so the
    // match ends exactly where the binary starts.
    static const QRegularExpression group(
        R"(^\{\\pict\\wmetafile8\\picscalex(\d+)\\picscaley(\d+)\\picw(\d+))"
        R"(\\pich(\d+)\\picwgoal(\d+)\\pichgoal(\d+)\\bin(\d+) )");
    PictureGroup read;
    // Latin-1 gives one character per byte, so `capturedEnd` can serve as a byte offset into
    // `rtf`.
    const auto match = group.match(QString::fromLatin1(rtf.left(200)));
    EXPECT_TRUE(match.hasMatch()) << rtf.left(200).toStdString();
    if (!match.hasMatch())
        return read;
    const auto number = [&](int i) { return match.captured(i).toLongLong(); };
    read.scaleX = int(number(1));
    read.scaleY = int(number(2));
    read.himetricWidth = number(3);
    read.himetricHeight = number(4);
    read.widthGoal = number(5);
    read.heightGoal = number(6);
    const qsizetype start = match.capturedEnd();
    const qsizetype length = number(7);
    // The five bytes are the closing brace and "\par".
    EXPECT_EQ(rtf.size(), start + length + 5);
    EXPECT_TRUE(rtf.endsWith("}\\par"));
    // The check above does not stop the test, so the length is cut to what is there before
    // slicing.
    readMetafile(QByteArrayView(rtf).sliced(start, std::min(length, rtf.size() - start)), read);
    return read;
}

TEST(RtfPicture, SizesComeFromThePixelsAndTheWidthGiven)
{
    // A pixel is 15 twips, at 96 to the inch, and the metric size is rounded down: 100 pixels make
    // 1500 twips and 2645 hundredths of a millimetre. The scale is the largest whole percent that
    // fits, but at least 1. A width of 0 still limits the picture: 800 pixels are 12000 twips and
    // print at 80 percent. Where the extent is capped at 32767, the height shrinks with it: 10 *
    // 32767 / 40000 gives 8.
    const struct {
        QSize pixels;
        int maxWidth;
        int scale;
        qint64 himetricWidth, himetricHeight, widthGoal, heightGoal;
        QSize windowExtent;
    } cases[] = {
        {{100, 50}, 0, 100, 2645, 1322, 1500, 750, {100, 50}},
        {{200, 100}, 3000, 100, 5291, 2645, 3000, 1500, {200, 100}},
        {{800, 600}, 0, 80, 21166, 15875, 12000, 9000, {800, 600}},
        {{4000, 3000}, 9689 / 3, 5, 105833, 79375, 60000, 45000, {4000, 3000}},
        {{3900, 2925}, 9689 / 3, 5, 103187, 77390, 58500, 43875, {3900, 2925}}, // 5.52 percent fits, 6 not
        {{100, 50}, 1, 1, 2645, 1322, 1500, 750, {100, 50}},
        // Coordinates in a metafile end at 32767.
        {{40000, 10}, 0, 1, 1058333, 264, 600000, 150, {32767, 8}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.pixels.width() << "x" << expected.pixels.height()
                                        << " in " << expected.maxWidth);
        const PictureGroup group =
            readGroup(PictureToRtf(encoded(filled(expected.pixels), "jpeg"), expected.maxWidth));
        EXPECT_EQ(group.scaleX, expected.scale);
        EXPECT_EQ(group.scaleY, expected.scale);
        EXPECT_EQ(group.himetricWidth, expected.himetricWidth);
        EXPECT_EQ(group.himetricHeight, expected.himetricHeight);
        EXPECT_EQ(group.widthGoal, expected.widthGoal);
        EXPECT_EQ(group.heightGoal, expected.heightGoal);
        EXPECT_EQ(group.windowExtent, expected.windowExtent);
        EXPECT_EQ(group.destination, QRect(QPoint(), expected.windowExtent));
    }
}

/// A colour channel as the bitmap holds it: the values of "{", "}" and "\\" one step higher.
int storedChannel(int value)
{
    // These byte values would read as RTF syntax in a program that scans the binary part, so 0x7B
    // is kept as 0x7C, 0x7D as 0x7E and 0x5C as 0x5D.
    return value == 0x7B || value == 0x7D || value == 0x5C ? value + 1 : value;
}

TEST(RtfPicture, BitmapIsThePictureOnWhitePaper)
{
    const QImage picture = pattern({121, 45}); // rows of 363 bytes, padded
    const PictureGroup group = readGroup(PictureToRtf(encoded(picture)));
    ASSERT_EQ(group.bitmap.size(), picture.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Fully transparent pixels must come out white, not in the colour hidden under their
            // zero alpha.
            const QRgb original =
                qAlpha(picture.pixel(x, y)) == 0 ? qRgb(255, 255, 255) : picture.pixel(x, y);
            const QRgb expected = qRgb(storedChannel(qRed(original)), storedChannel(qGreen(original)),
                                       storedChannel(qBlue(original)));
            ASSERT_EQ(group.bitmap.pixel(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(RtfPicture, TheBinaryDataHoldsNoBraceOrBackslash)
{
    // 123 is "{" and 92 is "\\": a bitmap of that width or height is made a pixel smaller.
    for (const QSize size : {QSize(123, 92), QSize(125, 40), QSize(92, 123), QSize(300, 200)}) {
        const QByteArray rtf = PictureToRtf(encoded(pattern(size)));
        // The header has no space before the one that ends \bin, so the first space marks the
        // data.
        const qsizetype data = rtf.indexOf(' ') + 1;
        // The last five bytes are left out, since "}\par" itself has a brace and a backslash.
        const QByteArrayView binary = QByteArrayView(rtf).sliced(data, rtf.size() - data - 5);
        EXPECT_FALSE(binary.contains('{') || binary.contains('}') || binary.contains('\\')) << size.width();
        const QSize stored = readGroup(rtf).bitmap.size();
        // Sizes are bytes in the headers as well, so the bitmap may lose a few pixels, three at
        // most over both sides.
        EXPECT_LE(std::abs(stored.width() - size.width()) + std::abs(stored.height() - size.height()), 3);
    }
}

TEST(RtfPicture, PhotographStandsUprightByItsOrientationTag)
{
    QImage photo = filled({160, 80}, Qt::white);
    // The temporary painter is gone at the end of the statement, so the image is complete before
    // it is encoded.
    QPainter(&photo).fillRect(0, 0, 80, 80, Qt::red);
    // An Exif segment with the one tag "turn a quarter clockwise", which brings the left half to the top.
    const QByteArray tag = QByteArray::fromHex("ffe1 0022 457869660000 4d4d002a00000008"
                                               "0001 0112 0003 00000001 00060000 00000000");
    // The segment goes in after the first two bytes, the marker that starts a JPEG file.
    const PictureGroup group = readGroup(PictureToRtf(encoded(photo, "jpeg").insert(2, tag)));

    // Width and height change places: 160 by 80 pixels become 80 by 160, at 15 twips each.
    EXPECT_EQ(group.widthGoal, 80 * 15);
    EXPECT_EQ(group.heightGoal, 160 * 15);
    EXPECT_EQ(group.windowExtent, QSize(80, 160));
    ASSERT_EQ(group.bitmap.size(), QSize(80, 160));
    // JPEG is lossy, so colours are tested against limits; the red left half must now be on top.
    EXPECT_GT(qRed(group.bitmap.pixel(40, 20)), 200);
    EXPECT_LT(qGreen(group.bitmap.pixel(40, 20)), 50);
    EXPECT_GT(qGreen(group.bitmap.pixel(40, 140)), 200);
}

TEST(RtfPicture, LargePhotographIsNoFinerThanItIsPrinted)
{
    const QByteArray photo = encoded(filled({4000, 3000}), "jpeg");
    for (const int maxWidth : {9689 / 3, 0}) {
        SCOPED_TRACE(maxWidth);
        const QByteArray rtf = PictureToRtf(photo, maxWidth);
        const PictureGroup group = readGroup(rtf);
        // At 3229 twips the scale is 5 percent, so 60000 twips print as 3000, or 2.08 inches. At
        // 200 dots per inch that is about 416 pixels of the 4000.
        EXPECT_LE(group.printedDpi(), 200);
        EXPECT_GT(group.printedDpi(), 195);
        // Only the bitmap shrinks; the extent keeps the size of the original picture.
        EXPECT_EQ(group.windowExtent, QSize(4000, 3000));
        EXPECT_NEAR(double(group.bitmap.height()) / group.bitmap.width(), 0.75, 0.01);
    }
    // About 416 by 312 pixels of three bytes make some 389,000 bytes, against 36 million for the
    // full photograph.
    EXPECT_LT(PictureToRtf(photo, 9689 / 3).size(), 400'000);
}

TEST(RtfPicture, DamagedBytesGiveTheEmptyGroup)
{
    // Nothing at all, plain text, a PNG cut in half, the start of a JPEG, and a PNG of full length
    // with 60 bytes overwritten; each must give the same empty group.
    const QByteArray png = encoded(filled({300, 200}));
    const QByteArray jpeg = encoded(filled({300, 200}), "jpeg");
    for (const QByteArray& bytes : {QByteArray(), QByteArray("not a picture"), png.chopped(png.size() / 2),
                                    jpeg.left(100), QByteArray(png).replace(40, 60, QByteArray(60, 'x'))})
        EXPECT_EQ(PictureToRtf(bytes, 3000), "{\\pict\\wmetafile8}\\par");
}

} // namespace
