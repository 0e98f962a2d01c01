/*
 * Hands a widget's text, size and painting over to a Markup object, laid out with the widget's own
 * font.
 */
#include "shared/markup_static.h"

#include <QPainter>

CMarkupStatic::CMarkupStatic(const QString& markupText, QWidget* parent) : QWidget(parent)
{
    SetMarkupText(markupText);
}

void CMarkupStatic::SetMarkupText(const QString& markupText)
{
    m_markup = Markup(markupText);
    setAccessibleName(plainText());
    updateGeometry();
    update();
}

QSize CMarkupStatic::sizeHint() const
{
    return m_markup.size(font());
}

QSize CMarkupStatic::minimumSizeHint() const
{
    // Width 0 breaks after every word where wrapping is on, which gives the narrowest width.
    return {m_markup.size(font(), 0).width(), sizeHint().height()};
}

bool CMarkupStatic::hasHeightForWidth() const
{
    // Equal sizes mean that no text wraps.
    return m_markup.size(font(), 0) != sizeHint();
}

int CMarkupStatic::heightForWidth(int width) const
{
    return m_markup.size(font(), width).height();
}

void CMarkupStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_markup.paint(painter, rect());
}
