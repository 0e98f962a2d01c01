/*
 * Draws a button as underlined link text with an optional icon before it. The size hint and the
 * painting share one text offset, so they must change together, and clicks come from the base
 * class.
 */
#include "shared/link_label.h"

#include <QKeyEvent>
#include <QStyleOption>
#include <QStylePainter>

namespace {

constexpr int kIconGap = 4;
/// Room for the focus frame.
constexpr QSize kPadding(2, 4);

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setCaption(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LinkLabel::setCaption(const QString& text)
{
    setText(text);
    // The base class has just derived a shortcut from any ampersand in the text, so clearing it
    // has to come second.
    setShortcut({});
}

QSize LinkLabel::sizeHint() const
{
    // A style sheet may change the font on polishing, which must happen before measuring.
    ensurePolished();
    return QSize(textOffset() + fontMetrics().horizontalAdvance(text()), fontMetrics().height()) + kPadding;
}

void LinkLabel::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    icon().paint(&painter, QRect(0, 0, iconSize().width(), height()), Qt::AlignCenter,
                 isEnabled() ? QIcon::Normal : QIcon::Disabled);

    QFont linkFont = font();
    linkFont.setUnderline(isUnderlined());
    painter.setFont(linkFont);
    painter.setPen(palette().color(isEnabled() ? QPalette::Link : QPalette::WindowText));
    painter.drawText(rect().adjusted(textOffset(), 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    // The base class handles Space itself; Enter is added here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

int LinkLabel::textOffset() const
{
    // With a 16 pixel icon the text starts at 20, without one at 0.
    return icon().isNull() ? 0 : iconSize().width() + kIconGap;
}
