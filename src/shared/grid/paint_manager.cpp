/*
 * Measures and paints the rows of a grid. `paintRow` draws either a group heading or the cells in
 * view, and the focus frame last. Measuring and painting both go through `layOut`, which cuts a
 * cell's rectangle into expander, button, check box, icon and text, so a change there moves what
 * is drawn and what `cellHeight` and `fullWidth` report together. Styles, focus and editing rights
 * come from the grid, the row structure from the model. The free functions at the end draw pieces
 * that need no grid.
 */
#include "shared/grid/paint_manager.h"

#include "shared/grid/model.h"
#include "shared/grid/report_control.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>

namespace {

constexpr int kGridLine = 1;
constexpr int kGroupExtraHeight = 6;
constexpr int kTextMargin = 2; ///< above and below
constexpr int kPictureMargin = 2;
// Also the width of an expander, so that `paintTree` gets from a row's arrow to the one above it
// by going one indent left.
constexpr int kIndent = 16;
constexpr int kButtonWidth = 18;
// Stands in for a size without limit when a text is measured.
constexpr int kUnbounded = 100'000;
constexpr int kDarkerWhenSelected = 160;
constexpr int kLongestToolTipLine = 80;

QColor blend(QColor first, QColor second)
{
    // Rounds halves up: 0 and 255 give 128.
    const auto middle = [](int a, int b) { return (a + b + 1) / 2; };
    return {middle(first.red(), second.red()), middle(first.green(), second.green()),
            middle(first.blue(), second.blue())};
}

QColor lineColor(const QPalette& palette)
{
    return blend(palette.color(QPalette::Mid), palette.color(QPalette::Base));
}

void paintGridLines(QPainter& painter, const QRect& rect, QColor color)
{
    // Both lines lie inside the rectangle, on its last row and column of pixels. `layOut` leaves
    // the same pixels out, so contents do not cover them.
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), kGridLine, color);
    painter.fillRect(rect.right(), rect.top(), kGridLine, rect.height(), color);
}

} // namespace

QColor CReportControl::relatedRowColor()
{
    return blend(Qt::white, CReportPaintManager::kSelectionColor);
}

int CReportPaintManager::cellHeight(int row, int column) const
{
    const int line = std::max(kRowHeight, m_grid.fontMetrics().height() + 2 * kTextMargin);
    if (m_model.row(row).isGroup())
        return line + kGroupExtraHeight;
    int height = std::max(line, m_rowHeight);
    if (m_model.column(column).wrap) {
        const GridCell cell = m_model.cell(row, column);
        const CellStyle style = m_grid.styleOf(cell);
        // The width is what the controls leave of the column, so a button or an icon makes the
        // text wrap earlier. The height is unbounded, so that it does not limit the wrapped text.
        const QRect room = layOut(cell, {0, 0, m_grid.columnWidth(column), kUnbounded}).text;
        const QRect text = QFontMetrics(font(style.bold)).boundingRect(room, Qt::TextWordWrap, style.text);
        height = std::max(height, text.height() + 2 * kTextMargin);
    }
    return height + kGridLine;
}

CellLayout CReportPaintManager::layOut(const GridCell& cell, const QRect& rect) const
{
    CellLayout layout;
    QRect room = rect.adjusted(0, 0, -kGridLine, -kGridLine);
    // Cuts a strip off the left of the room and returns it: 16 taken from a room that starts at 0
    // gives pixels 0 to 15, and the room then starts at 16. The order of the calls is therefore
    // the order on screen.
    const auto take = [&room](int width) {
        room.setLeft(room.left() + width);
        return QRect(room.left() - width, room.top(), width, room.height());
    };
    if (const GridRow& row = m_model.row(cell.row); row.isGroup()) {
        // A heading runs across all columns, so it starts from the scrolled left edge of the
        // content and not from the rectangle's own.
        room.setLeft(-m_grid.header()->offset() + kCellPadding + row.depth * kIndent);
        layout.expander = take(kIndent);
        layout.text = room.adjusted(kCellPadding, 0, 0, 0);
        return layout;
    }
    const GridItem* item = cell.item();
    if (!item)
        return layout;

    const CReportColumn& column = m_model.column(cell.column);
    if (column.tree) {
        // The strip of the indent is dropped. The expander's place is taken even when the row
        // cannot expand, which keeps texts of one level aligned.
        take(indentLevels(cell) * kIndent);
        layout.expander = take(kIndent);
    }
    if (m_grid.canEdit(cell) && (column.button || item->hasButton() || item->dropDown() != DropDown::None)) {
        // The button comes off the right: a room ending at pixel 99 now ends at 81, and the button
        // covers 82 to 99.
        room.setRight(room.right() - kButtonWidth);
        layout.button = QRect(room.right() + 1, room.top(), kButtonWidth, room.height());
    }
    const QString text = m_model.text(cell);
    const bool hasIcon = item->icon() != GridIcon::None;
    // True for exactly one of icon and check box, with no text and nothing to type. That one is
    // then centred in the whole room instead of taking a strip at the left.
    const bool alone =
        text.isEmpty() && hasIcon != item->hasCheckBox() && item->typedInput() == TypedInput::None;
    const auto takeSquare = [&] { return iconSquare(alone ? room : take(kGridIconSize + kCellPadding)); };
    if (item->hasCheckBox())
        layout.checkBox = takeSquare();
    if (hasIcon)
        layout.icon = takeSquare();
    layout.editor = room;
    layout.text = room.adjusted(kCellPadding, 0, -kCellPadding, 0);

    // The link is the area of the picture or of the caption itself, not the whole cell.
    // Intersecting with the text area keeps a caption that is too long from reaching into the
    // button or the next cell.
    if (const CPicture* picture = item->picture())
        layout.link = picture->fitted(room - QMargins(1, 1, 1, 1) * kPictureMargin);
    else if (item->isLink())
        layout.link = m_grid.fontMetrics().boundingRect(layout.text, alignment(cell), text) & layout.text;
    return layout;
}

int CReportPaintManager::fullWidth(const GridCell& cell) const
{
    const CellStyle style = m_grid.styleOf(cell);
    if (style.text.isEmpty())
        return 0;
    // Whatever a huge cell does not leave to its text is what the other parts need: a text width
    // of 99,958 means 42 pixels of surroundings.
    const int surroundings = kUnbounded - layOut(cell, {0, 0, kUnbounded, kRowHeight}).text.width();
    if (const Markup* markup = cell.item() ? cell.item()->markup() : nullptr)
        return surroundings + markup->size(font(style.bold)).width();
    // Rounded up, as a column narrower by a fraction of a pixel would have its text elided.
    return surroundings + qCeil(QFontMetricsF(font(style.bold)).horizontalAdvance(style.text));
}

bool CReportPaintManager::isFigure(const GridCell& cell) const
{
    const GridItem* item = cell.item();
    // The sort key is tested for being there, not for its value, so 0 counts too. The item must be
    // checked first, because `alignment` uses it without a check.
    return item && !m_model.column(cell.column).wrap &&
           (item->sortKey() || !alignment(cell).testFlag(Qt::AlignLeft));
}

QFont CReportPaintManager::font(bool bold) const
{
    QFont font = m_grid.font();
    if (bold)
        font.setBold(true);
    return font;
}

Qt::Alignment CReportPaintManager::alignment(const GridCell& cell) const
{
    const Qt::Alignment own = cell.item()->alignment();
    // The item's horizontal alignment goes before the column's. A vertical part is dropped, and
    // everything is centred vertically.
    return ((own ? own : m_model.column(cell.column).alignment) & Qt::AlignHorizontal_Mask) |
           Qt::AlignVCenter;
}

int CReportPaintManager::indentLevels(const GridCell& cell) const
{
    // Groups indent only a tree column that stands right under their headings.
    if (m_grid.header()->sectionPosition(cell.column) == 0)
        return m_model.row(cell.row).depth;
    // Elsewhere only the records above count: a child record under one heading has depth 2 in the
    // first column but gets 1 level here.
    int levels = 0;
    for (const CListRecord* parent = cell.record->parent(); parent; parent = parent->parent())
        ++levels;
    return levels;
}

QColor CReportPaintManager::textColor(const GridCell& cell, const CellStyle& style, bool selected) const
{
    // A disabled grid ignores the style's colour, so that the palette can show the text as
    // disabled.
    if (m_grid.isEnabled() && style.color.isValid())
        return selected ? style.color.darker(kDarkerWhenSelected) : style.color;
    return m_grid.palette().color(cell.item()->isLink() ? QPalette::Link : QPalette::Text);
}

void CReportPaintManager::paintRow(QPainter& painter, int row, const QRect& rect) const
{
    painter.save();
    const bool selected = m_grid.selectionModel()->isSelected(m_model.index(row, 0));
    if (m_model.row(row).isGroup()) {
        paintGroup(painter, row, rect, selected);
    } else {
        for (int column = 0; column < m_model.columnCount(); ++column) {
            const QRect place(m_grid.columnViewportPosition(column), rect.top(), m_grid.columnWidth(column),
                              rect.height());
            if (place.intersects(rect))
                paintCell(painter, m_model.cell(row, column), place, selected);
        }
    }
    painter.restore();
    // Comes after `restore`, since the clip of the last cell would otherwise cut the frame, and
    // after the cells, which would paint over it.
    if (row == m_grid.focusedRow() && m_grid.hasFocus())
        paintFocus(painter, row, rect);
}

void CReportPaintManager::paintGroup(QPainter& painter, int row, const QRect& rect, bool selected) const
{
    const QPalette& palette = m_grid.palette();
    const GridRow& group = m_model.row(row);
    const CellLayout layout = layOut({.row = row}, rect);
    const QColor face = blend(palette.color(QPalette::Window), palette.color(QPalette::Base));
    painter.fillRect(rect, selected ? kSelectionColor : face);
    // One pixel wider than the row, which puts the vertical line outside it and leaves only the
    // bottom one.
    paintGridLines(painter, rect.adjusted(0, 0, kGridLine, 0), lineColor(palette));
    // `paintArrow` takes its colour from the current pen, so the pen is set before it.
    painter.setPen(palette.color(QPalette::WindowText));
    paintArrow(painter, layout.expander, group.expanded ? Qt::DownArrow : Qt::RightArrow);
    painter.setFont(font(true));
    painter.drawText(
        layout.text, Qt::AlignVCenter | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(group.group.last(), Qt::ElideRight, layout.text.width()));
}

void CReportPaintManager::paintCell(QPainter& painter, const GridCell& cell, const QRect& rect,
                                    bool selected) const
{
    const QPalette& palette = m_grid.palette();
    const CellStyle style = m_grid.styleOf(cell);
    const GridItem* item = cell.item();
    // The cell that typing would go into stands out from its row.
    if (cell.row == m_grid.focusedRow() && cell.column == m_grid.focusedColumn() && m_grid.hasFocus())
        selected = selected && !m_grid.canEdit(cell);
    painter.setClipRect(rect);
    if (dynamic_cast<const CItemPos*>(item)) {
        paintHeaderFace(painter, rect, palette);
    } else {
        // With neither a selection nor a background of its own, the cell is not filled and keeps
        // what is already beneath it.
        if (selected || style.background.isValid())
            painter.fillRect(rect, selected ? kSelectionColor : style.background);
        paintGridLines(painter, rect, lineColor(palette));
    }
    if (!item)
        return;

    const CellLayout layout = layOut(cell, rect);
    paintControls(painter, cell, layout);
    if (const CPicture* picture = item->picture())
        picture->Draw(painter, layout.link);

    // Font and pen are set after `paintControls`, which changes both when it draws a button or a
    // tree.
    QFont textFont = font(style.bold);
    textFont.setUnderline(item->isLink());
    painter.setFont(textFont);
    painter.setPen(textColor(cell, style, selected));
    const int flags = static_cast<int>(alignment(cell));
    if (const Markup* markup = item->markup()) {
        markup->paint(painter, layout.text, alignment(cell));
    } else if (m_model.column(cell.column).wrap) {
        painter.drawText(layout.text, flags | Qt::TextWordWrap, style.text);
    } else {
        // Line breaks become blanks, so "a\r\nb" is drawn as "a b" on the single line.
        const QString line = QString(style.text).remove('\r').replace('\n', ' ');
        painter.drawText(layout.text, flags | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(line, Qt::ElideRight, layout.text.width()));
    }
}

void CReportPaintManager::paintControls(QPainter& painter, const GridCell& cell,
                                        const CellLayout& layout) const
{
    const GridItem& item = *cell.item();
    if (layout.expander.isValid())
        paintTree(painter, cell.row, layout.expander);
    if (layout.checkBox.isValid()) {
        QStyleOptionButton box;
        box.initFrom(&m_grid);
        box.rect = layout.checkBox.adjusted(1, 1, -1, -1);
        // Replaces the state that `initFrom` copied from the grid, so the box looks enabled only
        // if this very cell can be checked.
        box.state = item.isChecked() ? QStyle::State_On : QStyle::State_Off;
        if (m_grid.canCheck(cell))
            box.state |= QStyle::State_Enabled;
        else
            box.palette.setCurrentColorGroup(QPalette::Disabled);
        m_grid.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, &m_grid);
    }
    if (layout.icon.isValid()) {
        // Each icon is made at its first use and kept for later cells.
        if (!m_icons.contains(item.icon()))
            m_icons[item.icon()] = gridIcon(item.icon());
        m_icons[item.icon()].paint(&painter, layout.icon, Qt::AlignCenter,
                                   m_grid.isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    if (layout.button.isValid()) {
        const QRect face = iconSquare(layout.button);
        painter.fillRect(face, m_grid.palette().color(QPalette::Window));
        painter.setPen(m_grid.palette().color(QPalette::WindowText));
        painter.setFont(m_grid.font());
        if (item.dropDown() == DropDown::None)
            painter.drawText(face, Qt::AlignCenter, "…");
        else
            paintArrow(painter, face, Qt::DownArrow);
    }
}

void CReportPaintManager::paintTree(QPainter& painter, int row, const QRect& expander) const
{
    const GridRow& own = m_model.row(row);
    const auto& outline = m_model.outline();
    const int middle = expander.center().y();
    int x = expander.center().x();
    painter.setPen(QPen(m_grid.palette().color(QPalette::Dark), 0, Qt::DotLine));
    // Climbs from the row to its ancestors, one indent to the left per step, and stops at a
    // heading or at the top, so top records get no lines. In virtual mode the row is empty and has
    // no parent.
    for (const GridRow* child = &own; child->parent >= 0 && outline[child->parent].record;
         child = &outline[child->parent]) {
        x -= kIndent;
        if (child == &own)
            painter.drawLine(x, middle, own.expandable ? expander.left() : expander.right(), middle);
        // The row's own line ends halfway down if it is the last child. An ancestor's line runs
        // the full height and only if siblings follow it, so nothing is drawn below the last child
        // of a branch.
        if (child == &own || !child->lastChild)
            painter.drawLine(x, expander.top(), x, child->lastChild ? middle : expander.bottom());
    }
    painter.setPen(m_grid.palette().color(QPalette::Text));
    if (own.expandable)
        paintArrow(painter, expander, own.expanded ? Qt::DownArrow : Qt::RightArrow);
}

void CReportPaintManager::paintFocus(QPainter& painter, int row, const QRect& rect) const
{
    QRect frame = rect;
    if (!m_model.row(row).isGroup()) {
        const int column = m_grid.focusedColumn();
        const bool onCell = m_grid.isEditable();
        // The left edge is set before the width, as `setWidth` keeps the left and moves the right.
        // A grid that cannot be edited gets the frame around all its columns.
        frame.setLeft(onCell ? m_grid.columnViewportPosition(column) : -m_grid.header()->offset());
        frame.setWidth(onCell ? m_grid.columnWidth(column) : m_grid.header()->length());
    }
    painter.save();
    painter.setPen(m_grid.palette().color(QPalette::Highlight));
    // `drawRect` with a pen of one pixel covers one pixel more than the rectangle each way, hence
    // the smaller size.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.restore();
}

void paintHeaderFace(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    // A rectangle without width would still get a vertical line, one pixel to its left.
    if (rect.isEmpty())
        return;
    painter.fillRect(rect, palette.color(QPalette::Window));
    paintGridLines(painter, rect, palette.color(QPalette::Mid));
}

void paintArrow(QPainter& painter, const QRect& rect, Qt::ArrowType direction)
{
    static const QPolygonF pointingDown({{-3.5, -1.75}, {0, 1.75}, {3.5, -1.75}});
    constexpr double kPenWidth = 1.3;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(painter.pen().color(), kPenWidth));
    // The floating-point centre keeps half pixels: 18 pixels from 0 have their centre at 9, where
    // `QRect` would give 8. Moving before rotating turns the arrow about that centre.
    painter.translate(QRectF(rect).center());
    // A negative angle turns anticlockwise on screen, from down to right. Directions not named
    // here are drawn pointing down.
    painter.rotate(direction == Qt::UpArrow ? 180 : direction == Qt::RightArrow ? -90 : 0);
    painter.drawPolyline(pointingDown);
    painter.restore();
}

QRect iconSquare(const QRect& rect)
{
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {kGridIconSize, kGridIconSize}, rect);
}

void showPlainToolTip(QPoint globalPosition, const QString& text, QWidget* owner)
{
    if (text.isEmpty())
        return QToolTip::hideText();
    // The limit applies to the whole text, line breaks included. Both styles keep spaces and
    // breaks, but only "pre-wrap" also wraps long lines. Escaping makes markup in the text appear
    // as plain characters.
    const QString wrapping = text.size() > kLongestToolTipLine ? "pre-wrap" : "pre";
    QToolTip::showText(globalPosition,
                       "<p style='white-space:" + wrapping + "'>" + text.toHtmlEscaped() + "</p>", owner);
}
