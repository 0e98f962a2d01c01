/*
 * Ties a tree view to a model of records, a header, a painter and an editing delegate, and keeps
 * focus, selection and scroll position steady while the rows change. Records collect in the model
 * until `Populate` arranges them, lays out columns and rows, and puts the focus back. Changes of
 * focus made on the way are held back by `m_holdSignals`; `announceFocus` then compares the result
 * with `m_announced` and emits at most one signal. An open editor must be committed or cancelled
 * before the rows under it change, which is why so many methods start with one or the other.
 */
#include "shared/grid/report_control.h"

#include "shared/grid/delegate.h"
#include "shared/grid/header.h"
#include "shared/grid/model.h"
#include "shared/grid/paint_manager.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <set>

namespace {

constexpr int kStatusColumnWidth = 18;
constexpr int kNumberColumnWidth = 30;
constexpr int kEmptyTextMargin = 12;
/// With fewer records the number column keeps a digit in reserve.
constexpr int kFewRecords = 100;
/// A caption that needs no more than this is none.
constexpr int kBlankCaptionWidth = 10;

} // namespace

CReportControl::CReportControl(QWidget* parent)
    : QTreeView(parent), m_model(new GridModel(this)), m_header(new CReportHeader(*m_model, this)),
      m_paintManager(std::make_unique<CReportPaintManager>(*this, *m_model)),
      m_delegate(new GridDelegate(*this, *m_paintManager))
{
    setHeader(m_header);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerItem);
    setMouseTracking(true);
    m_header->setSectionsClickable(true);

    connect(m_header, &QHeaderView::sectionClicked, this, &CReportControl::sortByClick);
    // The width of a wrapping column decides how many lines its text takes, so the row heights
    // have to be worked out again.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int index) {
        if (column(index).wrap)
            scheduleDelayedItemsLayout();
    });
    // `QTreeView::setHeader` connects this signal to its own resizing to contents, so the
    // connection can be cut only after that call.
    disconnect(m_header, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    connect(m_delegate, &GridDelegate::edited, this, [this](const GridCell& cell, const QString& text) {
        emit valueChanged(cell, text);
        redraw();
    });
    connect(m_delegate, &GridDelegate::keyPassed, this,
            [this](QKeyEvent* event) { QCoreApplication::sendEvent(this, event); });
}

CReportControl::~CReportControl()
{
    // An open editor is dropped while the grid's members, the paint manager among them, still
    // exist.
    m_delegate->cancel();
}

int CReportControl::AddColumn(CReportColumn column)
{
    const int index = m_model->addColumn(std::move(column));
    layOutColumns();
    return index;
}

int CReportControl::AddStatusColumn()
{
    return m_statusColumn = AddColumn({.width = kStatusColumnWidth, .alignment = Qt::AlignHCenter});
}

int CReportControl::AddNumberColumn()
{
    // Stored before the column is added, because `AddColumn` lays the columns out at once and that
    // pass already has to size this one.
    m_numberColumn = m_model->columnCount();
    return AddColumn({.caption = "#", .width = kNumberColumnWidth, .sortable = false});
}

const CReportColumn& CReportControl::column(int index) const
{
    return m_model->column(index);
}

CReportColumn& CReportControl::columnToChange(int index)
{
    return m_model->column(index);
}

void CReportControl::AutoSizeColumns()
{
    for (int index = 0; index < m_model->columnCount(); ++index) {
        // Widths are stored for a font scale of 1: a caption that needs 90 pixels at scale 1.5
        // gives 60, with any fraction cut off. A column with a blank caption keeps the width it
        // had.
        if (const int width = m_header->captionWidth(index);
            column(index).autoSize && width > kBlankCaptionWidth)
            columnToChange(index).width = static_cast<int>(width / m_header->fontScale());
    }
    layOutColumns();
}

void CReportControl::layOutColumns()
{
    if (m_numberColumn >= 0) {
        const int count = m_model->isVirtual() ? rowCount() : static_cast<int>(records().size());
        // Below 100 records one more digit is reserved, so that adding a few does not shift the
        // columns: 25 records are measured as 250, none as 10, but 100 as 100. The count of shown
        // rows wins when it is larger, as it can be with expanded children.
        const int widest = std::max(count < kFewRecords ? std::max(count, 1) * 10 : count, rowCount());
        QFont bold = font();
        bold.setBold(true);
        const int width =
            QFontMetrics(bold).horizontalAdvance(QString::number(widest) + ' ') + 2 * kCellPadding;
        m_header->fixWidth(m_numberColumn, m_model->isGrouped() ? 1 : width);
    }
    m_header->layOut(viewport()->width());
    m_header->viewport()->update();

    bool wraps = false;
    for (int index = 0; index < m_model->columnCount(); ++index)
        wraps |= column(index).wrap;
    // With uniform heights the view measures one row and uses the result for all, which would be
    // wrong for wrapped text and for group rows. A hidden wrapping column counts too.
    setUniformRowHeights(!wraps && !m_model->isGrouped());
}

// Looks only at the rows on screen, so columns widen as larger figures scroll into view. Called at
// the end of each painting of a grid that has rows.
void CReportControl::makeRoomForFigures()
{
    bool widened = false;
    // Gives -1 when the rows end above the bottom edge; the loop then runs to the last row. The
    // scroll bar's value can serve as the first row because scrolling goes by item.
    const int last = indexAt({0, viewport()->height() - 1}).row();
    for (int row = verticalScrollBar()->value(); row < (last < 0 ? rowCount() : last + 1); ++row) {
        for (int index = 0; index < m_model->columnCount(); ++index) {
            if (const GridCell cell = cellAt(row, index); m_paintManager->isFigure(cell))
                widened |= m_header->makeRoom(index, m_paintManager->fullWidth(cell));
        }
    }
    if (widened) // not while painting: scroll bars may come or go
        QMetaObject::invokeMethod(this, &CReportControl::layOutColumns, Qt::QueuedConnection);
}

void CReportControl::ClearRecords(GridPosition position)
{
    m_delegate->cancel();
    const bool keep = position == GridPosition::Keep;
    // Read before the model is cleared, as the focus does not outlast its rows. The value is set
    // in every case, which tells `Populate` that a refill is under way; the default one means no
    // focus and scrolling to the top. `Keep` without a focused row ends up there as well.
    m_afterRefill = keep && focusedRow() >= 0 ? this->position() : Position();
    if (!keep)
        m_model->forgetGroupStates();
    m_model->clear();
    m_model->arrange();
}

void CReportControl::append(std::shared_ptr<CListRecord> record)
{
    m_model->add(std::move(record));
}

void CReportControl::Populate()
{
    // Committed first, so that a value just typed takes part in the sorting and grouping.
    commitEditor();
    // After a refill the old records are gone, and virtual ones are rebuilt on demand, so the
    // position is restored by row number. Otherwise the records are the same and `rearrange` can
    // follow them. The exchange empties `m_afterRefill`, so a second `Populate` takes the other
    // path.
    if (m_afterRefill || m_model->isVirtual()) {
        const Position wanted = std::exchange(m_afterRefill, {}).value_or(position());
        arrange();
        restore(wanted);
    } else {
        rearrange();
    }
    announceFocus();
}

void CReportControl::removeRecord(const CListRecord& record)
{
    m_delegate->cancel(); // the row struct that it is bound to may be gone already
    const Position before = position();
    m_model->remove(record);
    rearrange();
    // When the focused record itself was removed and no other row is selected, the focus stays at
    // the same row number: after row 4 of ten goes, the next record is focused there, and after
    // the last row, 9, `restore` falls back to 8. When other rows are still selected, the first of
    // them gets the focus, and `NoUpdate` leaves the selection as it is.
    if (const QList<int> selected = selectedRows(); focusedRow() < 0 && selected.isEmpty())
        restore(before);
    else if (focusedRow() < 0)
        selectionModel()->setCurrentIndex(m_model->index(selected.first(), usableColumn(before.column)),
                                          QItemSelectionModel::NoUpdate);
    announceFocus();
}

const GridRecords& CReportControl::records() const
{
    return m_model->records();
}

void CReportControl::setVirtualRecords(int count, std::function<std::unique_ptr<CListRecord>(int row)> make)
{
    m_delegate->cancel();
    m_model->clear();
    m_model->setVirtual(count, std::move(make));
    Populate();
}

void CReportControl::redraw()
{
    m_model->forgetVirtualRecords();
    // A changed value may wrap to another number of lines, so repainting alone is not enough here.
    if (!uniformRowHeights() && !m_model->isGrouped())
        scheduleDelayedItemsLayout();
    viewport()->update();
}

CReportControl::Position CReportControl::position() const
{
    return {focusedRow(), focusedColumn(), verticalScrollBar()->value()};
}

// Discards the editor's text; callers that want to keep it commit first. The columns come after
// the model because their layout reads its row count and grouping, and before the items because it
// decides on uniform row heights.
void CReportControl::arrange()
{
    m_delegate->cancel();
    m_model->arrange();
    layOutColumns();
    doItemsLayout();
}

void CReportControl::restore(Position position)
{
    const QScopedValueRollback hold(m_holdSignals, true);
    // `focusCell` may scroll both ways to show the cell, so the horizontal position is saved here
    // and the vertical one is set last. If the former top row no longer exists, the place that
    // `focusCell` scrolled to remains.
    const int left = horizontalScrollBar()->value();
    // A row past the end becomes the last one; in an empty grid this gives -1, no focus.
    const int row = std::min(position.row, rowCount() - 1);
    focusCell(row, position.column);
    horizontalScrollBar()->setValue(left);
    if (position.topRow < rowCount())
        verticalScrollBar()->setValue(position.topRow);
}

/// Arranges the same records again, and has focus and selection follow them to their new rows.
void CReportControl::rearrange()
{
    const QScopedValueRollback hold(m_holdSignals, true);
    Position wanted = position();
    // A copy, since arranging builds the rows anew.
    const GridRow focused = m_model->row(wanted.row);
    const GridRecords selectedBefore = selectedRecords();
    const std::set selected(selectedBefore.begin(), selectedBefore.end());
    arrange();

    wanted.row = -1;
    QItemSelection selection;
    for (int row = 0; row < rowCount(); ++row) {
        const GridRow& shown = m_model->row(row);
        // Group rows have no record, so the group is compared as well to tell them apart.
        if (shown.record == focused.record && shown.group == focused.group)
            wanted.row = row;
        if (!selected.contains(shown.record))
            continue;
        // Neighbouring rows are merged into one range: selected rows 3, 4 and 5 become 3 to 5
        // instead of three ranges, which keeps a large selection cheap.
        const bool follows = !selection.isEmpty() && selection.last().bottom() == row - 1;
        const int first = follows ? selection.takeLast().top() : row;
        selection.select(m_model->index(first, 0), m_model->index(row, m_model->columnCount() - 1));
    }
    // `restore` selects the focused row alone, so the full selection has to be applied after it.
    restore(wanted);
    if (!selection.isEmpty())
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CReportControl::setSortColumn(int column, Qt::SortOrder order)
{
    m_model->setSort(column, order);
}

void CReportControl::setGrouping(const QList<int>& columns, GridGroups groups)
{
    m_model->setGrouping(columns, groups == GridGroups::Expanded);
}

void CReportControl::setGroupExpanded(const QStringList& group, bool expanded)
{
    m_model->setGroupExpanded(group, expanded);
}

void CReportControl::sortByClick(int index)
{
    if (!m_sortable || !column(index).sortable || m_model->isVirtual())
        return;
    commitEditor();
    // The first click on a column sorts it ascending, the next descending, the one after that
    // ascending again. Another column starts with ascending.
    const bool reverse = index == m_model->sortColumn() && m_model->sortOrder() == Qt::AscendingOrder;
    setSortColumn(index, reverse ? Qt::DescendingOrder : Qt::AscendingOrder);
    Populate();
    // The focus has followed its record, perhaps out of sight; this brings it back without
    // scrolling away from the clicked column.
    scrollTo(currentIndex().siblingAtColumn(index));
}

int CReportControl::rowCount() const
{
    return m_model->rowCount();
}

GridCell CReportControl::cellAt(int row, int column) const
{
    return m_model->cell(row, column);
}

// Of several records with the same id the first one found is returned. Records that were never
// given an id have 0, so a search for 0 finds one of those.
CListRecord* CReportControl::FindRecordById(qint64 id, const GridRecords* records) const
{
    for (const auto& record : records ? *records : this->records()) {
        if (record->GetRecordID() == id)
            return record.get();
        if (CListRecord* child = FindRecordById(id, &record->children()))
            return child;
    }
    return nullptr;
}

CListRecord* CReportControl::findNext(const std::function<bool(const CListRecord&)>& matches) const
{
    // The outline also holds rows inside collapsed ones, so the focused row is translated to its
    // place there. Starting one further lets a repeated search move on from the match that has the
    // focus.
    for (const GridRow& row :
         std::span(m_model->outline()).subspan(m_model->outlineIndex(focusedRow()) + 1)) {
        if (row.record && matches(*row.record))
            return row.record.get();
    }
    return nullptr;
}

void CReportControl::setRowExpanded(int row, bool expanded)
{
    // A copy, because a slot of `rowExpanding` may refill the grid.
    const GridRow shown = m_model->row(row);
    if (!shown.expandable || shown.expanded == expanded)
        return;
    // Emitted before the model opens the row, so that children added by the slot are arranged by
    // the `Populate` below.
    if (expanded && shown.record)
        emit rowExpanding(*shown.record);
    m_model->setExpanded(shown, expanded);
    const bool hadFocus = focusedRow() >= 0;
    holdingSignals([&] {
        Populate();
        // Closing a row can hide the focused one inside it; the focus then moves to the row that
        // was closed.
        if (hadFocus && focusedRow() < 0)
            focusRow(row);
    });
}

// Prefers the wanted column if it is visible, then the first that is both visible and editable,
// then the first visible, and at last 0. With column 0 hidden, 1 read-only and 2 editable, a
// wanted -1 gives 2.
int CReportControl::usableColumn(int wanted) const
{
    if (wanted >= 0 && wanted < m_model->columnCount() && column(wanted).visible)
        return wanted;
    int firstVisible = 0;
    for (int index = m_model->columnCount() - 1; index >= 0; --index) {
        if (column(index).visible)
            firstVisible = index;
    }
    for (int index = 0; index < m_model->columnCount(); ++index) {
        if (column(index).visible && column(index).editable)
            return index;
    }
    return firstVisible;
}

void CReportControl::focusCell(int row, int column)
{
    // Done before signals are held, since committing may itself emit `valueChanged`.
    commitEditor();
    holdingSignals([&] {
        const QModelIndex index = m_model->index(row, usableColumn(column));
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (isVisible())
            scrollTo(index);
    });
}

bool CReportControl::ExpandAndFocusRow(const CListRecord& record)
{
    // Looked up anew at each use, because `Populate` may change a record's place in the outline.
    // It gives -1 for a record that is not there.
    const auto place = [&] {
        const auto& outline = m_model->outline();
        const auto found =
            std::ranges::find(outline, &record, [](const GridRow& row) { return row.record.get(); });
        return found == outline.end() ? -1 : static_cast<int>(found - outline.begin());
    };
    if (place() < 0)
        return false;
    if (m_model->expandAncestors(place()))
        Populate();
    focusRow(m_model->shownRow(place()));
    return true;
}

bool CReportControl::FocusRecordById(qint64 id)
{
    const CListRecord* record = FindRecordById(id);
    if (!record || !ExpandAndFocusRow(*record))
        return false;
    setFocus();
    return true;
}

QList<int> CReportControl::selectedRows() const
{
    // A selection may consist of several ranges that touch the same row; the set counts it once
    // and sorts the rows.
    std::set<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!m_model->row(row).isGroup())
                rows.insert(row);
        }
    }
    return {rows.begin(), rows.end()};
}

GridRecords CReportControl::selectedRecords() const
{
    GridRecords selected;
    for (const int row : selectedRows())
        selected.push_back(cellAt(row, 0).record);
    return selected;
}

void CReportControl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    viewport()->update();
    announceFocus();
}

/// Slots may refill the grid, which the view does not expect in the middle of its own work.
void CReportControl::holdingSignals(const std::function<void()>& action)
{
    {
        // The inner block ends the hold before the announcement. In nested calls the rollback
        // restores true, so the inner announcement does nothing and only the outermost one can
        // emit.
        const QScopedValueRollback hold(m_holdSignals, true);
        action();
    }
    announceFocus();
}

// Rows with a record are compared by record: one that sorting moves from row 3 to row 7 is not
// announced again. Group rows and no focus at all are compared by row number.
void CReportControl::announceFocus()
{
    if (m_holdSignals)
        return;
    const GridCell now{.row = focusedRow(), .record = m_model->row(focusedRow()).record};
    // Updated before the signal, so that a slot which moves the focus is compared with the new
    // state. `m_announced` shares ownership of its record, so a new record can never have the same
    // address as the one announced before.
    const GridCell before = std::exchange(m_announced, now);
    if (now.record != before.record || (!now.record && now.row != before.row))
        emit focusChanged(now.row);
}

void CReportControl::SetEditable(bool editable)
{
    if (!editable)
        m_delegate->cancel();
    m_editable = editable;
    if (m_statusColumn >= 0)
        changeColumn(m_statusColumn, &CReportColumn::visible, editable);
    redraw();
}

bool CReportControl::canEdit(const GridCell& cell) const
{
    const GridItem* item = cell.item();
    // The item is null whenever the record is, so testing it first also protects the use of
    // `cell.record`.
    if (!m_editable || !item || !item->isEditable() || !cell.record->isEditable())
        return false;
    const CReportColumn& options = column(cell.column);
    // Permission is not enough: the cell must also offer typing, a drop-down or a button.
    return options.editable && options.visible &&
           (item->typedInput() != TypedInput::None || item->dropDown() != DropDown::None || options.button ||
            item->hasButton());
}

// Unlike `canEdit`, this asks neither the grid's nor the column's editable flag, so boxes can be
// ticked in a read-only grid; the item and the record must still allow it.
bool CReportControl::canCheck(const GridCell& cell) const
{
    const GridItem* item = cell.item();
    return isEnabled() && item && item->hasCheckBox() && item->isEditable() && cell.record->isEditable() &&
           column(cell.column).visible;
}

void CReportControl::commitEditor()
{
    m_delegate->commit();
}

void CReportControl::commitEditors(const QWidget& window)
{
    for (CReportControl* grid : window.findChildren<CReportControl*>())
        grid->commitEditor();
}

void CReportControl::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void CReportControl::setRowHeight(int pixels)
{
    m_paintManager->setRowHeight(pixels);
    scheduleDelayedItemsLayout();
}

void CReportControl::setCellStyler(std::function<void(const GridCell&, CellStyle&)> styler)
{
    m_styler = std::move(styler);
    viewport()->update();
}

CellStyle CReportControl::styleOf(const GridCell& cell) const
{
    // Group rows get the default style and are not passed to the styler.
    if (!cell.record)
        return {};
    const GridItem* item = cell.item();
    CellStyle style{.text = m_model->text(cell),
                    .color = item ? item->color() : QColor(),
                    .background = cell.record->backColor(),
                    .bold = cell.record->isBold() || (item && item->isBold())};
    // Called last, so it sees the finished text and colours and can replace any of them.
    if (m_styler)
        m_styler(cell, style);
    return style;
}

// Replaces the tree view's own drawing. The rectangle runs from the left edge over the whole
// viewport, whatever width the option gives.
void CReportControl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    m_paintManager->paintRow(*painter, index.row(),
                             {0, option.rect.top(), viewport()->width(), option.rect.height()});
}

void CReportControl::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    // The text for an empty grid is drawn only when there are no rows, and then there are no
    // figures to measure.
    if (rowCount() > 0)
        return makeRoomForFigures();
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect() - QMargins(1, 1, 1, 1) * kEmptyTextMargin,
                     Qt::AlignHCenter | Qt::TextWordWrap, m_emptyText);
}

void CReportControl::resizeEvent(QResizeEvent* event)
{
    // Column widths depend on the width of the viewport alone, so a change of height needs no new
    // layout.
    if (event->size().width() != event->oldSize().width())
        layOutColumns();
    QTreeView::resizeEvent(event);
}

void CReportControl::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutColumns();
}
