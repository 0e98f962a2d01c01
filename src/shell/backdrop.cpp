#include "shell/backdrop.h"

#include "shared/icons.h"
#include "shared/skin.h"
#include "shell/banner.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr QSize kEmblemSize(360, 135);
constexpr int kNamePixels = 34;
constexpr int kPurposePixels = 15;
constexpr int kLineGap = 10;
constexpr double kOpacity = 0.45;

QColor shadeAt(int line, int height)
{
    const auto between = [=](int top, int bottom) { return top + (bottom - top) * line / height; };
    const QColor &top = skin::kBackdropTop, &bottom = skin::kBackdropBottom;
    return {between(top.red(), bottom.red()), between(top.green(), bottom.green()),
            between(top.blue(), bottom.blue())};
}

} // namespace

Backdrop::Backdrop()
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Backdrop::showEmblem()
{
    m_emblem = namedIcon("backdrop");
    update();
}

void Backdrop::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // In bands of one shade: a gradient brush takes several times as long over a whole screen, and a line at
    // a time longer than this.
    for (int line = event->rect().top(), end = line; line <= event->rect().bottom(); line = end) {
        const QColor shade = shadeAt(line, height());
        while (++end <= event->rect().bottom() && shadeAt(end, height()) == shade) {
        }
        painter.fillRect(0, line, width(), end - line, shade);
    }
    if (m_emblem.isNull())
        return;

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
