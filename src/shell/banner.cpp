#include "shell/banner.h"

#include "shared/icons.h"
#include "shared/skin.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr QSize kIconSize(48, 48);
constexpr int kMargin = 16;
constexpr int kBodyGap = 12;
constexpr int kNamePoints = 17;
constexpr int kLineWidth = 1;

/// White, with a line along its bottom inside the margin. Painted rather than styled: a style sheet costs the
/// login a good part of its start.
class Banner final : public QFrame {
public:
    explicit Banner(QWidget& dialog) : QFrame(&dialog)
    {
        setObjectName("banner");
        QPalette captions = palette();
        captions.setColor(QPalette::WindowText, skin::kCaption);
        setPalette(captions);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(0, height() - kLineWidth, width(), kLineWidth, skin::kBorder);
    }
};

QWidget* createBanner(QWidget& dialog)
{
    auto* banner = new Banner(dialog);

    auto* icon = new QLabel;
    icon->setPixmap(namedIcon("program").pixmap(kIconSize, banner->devicePixelRatio()));
    auto* name = new QLabel(kProductName);
    name->setObjectName("productName");
    QPalette heading = name->palette();
    heading.setColor(QPalette::WindowText, skin::kHeading);
    name->setPalette(heading);
    QFont large = name->font();
    large.setPointSize(kNamePoints);
    name->setFont(large);

    auto* grid = new QGridLayout(banner);
    grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    grid->setHorizontalSpacing(kMargin);
    grid->setVerticalSpacing(0);
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(name, 0, 1);
    grid->addWidget(new QLabel(kProductPurpose), 1, 1);
    grid->setColumnStretch(1, 1);
    return banner;
}

} // namespace

QBoxLayout& layOutUnderBanner(QWidget& dialog)
{
    auto* body = new QVBoxLayout;
    body->setContentsMargins(kMargin, kMargin, kMargin, kBodyGap);
    body->setSpacing(kBodyGap);

    auto* page = new QVBoxLayout(&dialog);
    page->setContentsMargins({});
    page->setSpacing(0);
    page->addWidget(createBanner(dialog));
    page->addLayout(body);
    return *body;
}
