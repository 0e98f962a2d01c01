/*
 * Turns marks kept in twips into pixel boxes on the ruler, and draws, hit-tests and drags them
 * through those boxes. The pixel place is not stored but asked from the ruler on each use, so a
 * mark needs its ruler before it can be placed. A drag needs hitTest, then setRange, then track:
 * the left indent remembers in its hit test which part was caught, and the other two act on that.
 */
#include "editor/ruler/ruler_items.h"

#include "editor/ruler/ruler_bar.h"

#include <QPainter>

namespace editor {

namespace {

constexpr QColor kMarkFill(240, 244, 250);
constexpr QColor kMarkLine(80, 80, 80);
constexpr QColor kCellBorder(150, 150, 150);
constexpr int kTabSlack = 2; ///< pixels beside a tab mark that still hit it

QSize sizeOf(CRulerItem::Picture picture)
{
    switch (picture) {
    case CRulerItem::Picture::FirstLine:
    case CRulerItem::Picture::Indent:
        return {11, 7};
    case CRulerItem::Picture::Block:
        return {11, 6};
    case CRulerItem::Picture::Tab:
        return {7, 8};
    }
    return {};
}

} // namespace

CRulerItem::CRulerItem(Picture picture, Alignment alignment)
    : m_picture(picture), m_alignment(alignment), m_size(sizeOf(picture))
{
}

QRect CRulerItem::rect() const
{
    // A mark without a ruler gets an empty box, which contains no point.
    if (!m_ruler)
        return {};
    const int x = m_ruler->xOfTwips(m_position);
    // A left-aligned mark stands on the position with its two-pixel stem.
    const int left = m_alignment == Alignment::Centred ? x - m_size.width() / 2 : x - 1;
    return {QPoint(left, m_top), m_size};
}

bool CRulerItem::hitTest(QPoint point)
{
    return rect().contains(point);
}

void CRulerItem::draw(QPainter& painter) const
{
    drawPicture(painter, m_picture, rect());
}

void CRulerItem::track(int twips, bool)
{
    // The range starts as 0 to 0, so without an earlier setRange the mark would jump to 0.
    setPosition(m_range.clamp(twips));
}

void CRulerItem::drawPicture(QPainter& painter, Picture picture, const QRect& box) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, picture != Picture::Tab);
    painter.setPen(kMarkLine);
    painter.setBrush(kMarkFill);
    switch (picture) {
    case Picture::FirstLine:
        painter.drawPolygon(
            QPolygon({box.topLeft(), box.topRight(), QPoint(box.center().x(), box.bottom())}));
        break;
    case Picture::Indent:
        painter.drawPolygon(
            QPolygon({box.bottomLeft(), box.bottomRight(), QPoint(box.center().x(), box.top())}));
        break;
    case Picture::Block:
        // drawRect puts its outline one pixel beyond the width and height, hence the box is shrunk
        // by one.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        break;
    case Picture::Tab:
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(box.left() + 1, box.top(), box.left() + 1, box.bottom());
        painter.drawLine(box.left() + 1, box.bottom(), box.right(), box.bottom());
        break;
    }
    painter.restore();
}

CComboRulerItem::CComboRulerItem(CRulerItem& firstLine) : CRulerItem(Picture::Indent), m_firstLine(firstLine)
{
}

QRect CComboRulerItem::blockRect() const
{
    const QRect mark = rect();
    return {QPoint(mark.left(), mark.bottom() + 1), sizeOf(Picture::Block)};
}

bool CComboRulerItem::hitTest(QPoint point)
{
    // The answer is kept until the next hit test; setRange and track use it to tell the block from
    // the mark.
    m_blockHit = blockRect().contains(point);
    return m_blockHit || CRulerItem::hitTest(point);
}

void CComboRulerItem::draw(QPainter& painter) const
{
    CRulerItem::draw(painter);
    drawPicture(painter, Picture::Block, blockRect());
}

void CComboRulerItem::setRange(int minimum, int maximum)
{
    if (!m_blockHit)
        return CRulerItem::setRange(minimum, maximum);
    const int first = m_firstLine.position();
    // With the indent at 500, the first line at 200 and a range of 0 to 9000, down is 200 and up
    // is 8500. The indent may go from 300 to 9000, and at 300 the first line is at 0.
    const int down = std::min(m_position - minimum, first - minimum);
    const int up = std::min(maximum - m_position, maximum - first);
    // A mark already outside the limits gives a negative distance; taking 0 instead keeps the
    // current position in the range.
    CRulerItem::setRange(m_position - std::max(0, down), m_position + std::max(0, up));
}

void CComboRulerItem::track(int twips, bool inside)
{
    const int before = m_position;
    CRulerItem::track(twips, inside);
    // The first line follows by the distance really moved after clamping, so the gap between the
    // marks stays the same.
    if (m_blockHit)
        m_firstLine.setPosition(m_firstLine.position() + m_position - before);
}

CTabRulerItem::CTabRulerItem() : CRulerItem(Picture::Tab, Alignment::Left) {}

bool CTabRulerItem::hitTest(QPoint point)
{
    return m_position != 0 && rect().adjusted(-kTabSlack, 0, kTabSlack, 0).contains(point);
}

void CTabRulerItem::draw(QPainter& painter) const
{
    if (m_position == 0)
        return;
    // The box begins one pixel left of the position, so two more pixels centre the seven-pixel bar
    // on it.
    if (m_cellBorder)
        painter.fillRect(rect().adjusted(-2, 0, -2, 0), kCellBorder);
    else
        CRulerItem::draw(painter);
}

// A stop taken off the ruler goes to 0, and a later call with the mouse inside places it again.
void CTabRulerItem::track(int twips, bool inside)
{
    // A stop kept at the margin stays a stop: 0 would free it.
    setPosition(inside || m_cellBorder ? std::max(m_range.clamp(twips), 1) : 0);
}

} // namespace editor
