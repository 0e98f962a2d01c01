#include "shell/backdrop.h"

#include "shared/icons.h"
#include "shared/skin.h"
#include "shell/banner.h"

#include <QPainter>

namespace {

constexpr QSize kEmblemSize(360, 135);
constexpr int kNamePixels = 34;
constexpr int kPurposePixels = 15;
constexpr int kLineGap = 10;
constexpr double kOpacity = 0.45;

} // namespace

Backdrop::Backdrop() : m_emblem(namedIcon("backdrop"))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, skin::kBackdropTop);
    sky.setColorAt(1, skin::kBackdropBottom);
    painter.fillRect(rect(), sky);

    painter.setOpacity(kOpacity);
    painter.setPen(skin::kHeading);
    int y = height() / 2;
    m_emblem.paint(&painter, {{(width() - kEmblemSize.width()) / 2, y - kEmblemSize.height()}, kEmblemSize});

    const auto writeLine = [&](const QString& text, int pixels) {
        QFont sized = font();
        sized.setPixelSize(pixels);
        painter.setFont(sized);
        y += kLineGap;
        painter.drawText(rect().adjusted(0, y, 0, 0), Qt::AlignHCenter, text);
        y += pixels;
    };
    writeLine(kProductName, kNamePixels);
    writeLine(kProductPurpose, kPurposePixels);
}
