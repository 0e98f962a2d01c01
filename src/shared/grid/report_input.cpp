// How a grid answers the mouse and the keyboard.

#include "shared/grid/delegate.h"
#include "shared/grid/model.h"
#include "shared/grid/paint_manager.h"
#include "shared/grid/report_control.h"
#include "shared/image_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>

namespace {

bool isTyping(const QKeyEvent& event)
{
    // Both together are how some keyboards type their third characters.
    const bool command =
        event.modifiers().testFlag(Qt::ControlModifier) != event.modifiers().testFlag(Qt::AltModifier);
    return !command && !event.text().isEmpty() && event.text().front().isPrint();
}

} // namespace

CReportControl::Hit CReportControl::hitAt(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    const CellLayout layout = m_paintManager->layOut(cellAt(index.row(), index.column()), visualRect(index));
    Part part = Part::Body;
    if (layout.expander.contains(point) && m_model->row(index.row()).expandable)
        part = Part::Expander;
    else if (layout.checkBox.contains(point))
        part = Part::CheckBox;
    else if (layout.button.contains(point))
        part = Part::Button;
    else if (layout.link.contains(point))
        part = Part::Link;
    return {index.row(), index.column(), part};
}

bool CReportControl::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);
    const auto& help = static_cast<QHelpEvent&>(*event);
    const QModelIndex index = indexAt(help.pos());
    const GridCell cell = cellAt(index.row(), index.column());
    QString text = cell.item() ? cell.item()->toolTip() : QString();
    if (cell.item() && text.isEmpty() && m_paintManager->fullWidth(cell) > columnWidth(cell.column))
        text = styleOf(cell).text;
    showPlainToolTip(help.globalPos(), text, viewport());
    return true;
}

void CReportControl::mousePressEvent(QMouseEvent* event)
{
    commitEditor();
    m_pressed = {};
    const Hit hit = hitAt(event->pos());
    if (hit.part == Part::None)
        return;
    const bool wasFocused = hit.row == focusedRow() && hit.column == focusedColumn();
    holdingSignals([&] { QTreeView::mousePressEvent(event); });
    if (event->button() == Qt::LeftButton && !event->modifiers() && (hit.part != Part::Body || wasFocused))
        m_pressed = hit;
}

void CReportControl::mouseMoveEvent(QMouseEvent* event)
{
    const Part part = hitAt(event->pos()).part;
    if (part == Part::Link)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
    if (part != Part::None && !m_delegate->editor())
        holdingSignals([&] { QTreeView::mouseMoveEvent(event); });
}

void CReportControl::mouseReleaseEvent(QMouseEvent* event)
{
    const Hit hit = hitAt(event->pos());
    holdingSignals([&] { QTreeView::mouseReleaseEvent(event); });
    if (std::exchange(m_pressed, {}) == hit)
        click(hit);
}

void CReportControl::click(const Hit& hit)
{
    const GridCell cell = cellAt(hit.row, hit.column);
    switch (hit.part) {
    case Part::None:
        break;
    case Part::Body:
        beginEdit();
        break;
    case Part::Expander:
        setRowExpanded(hit.row, !m_model->row(hit.row).expanded);
        break;
    case Part::CheckBox:
        toggleCheck(cell);
        break;
    case Part::Button:
        pressButton();
        break;
    case Part::Link:
        if (const CPicture* picture = cell.item()->picture())
            ShowImageDlg(*picture, "Просмотр изображения");
        else
            emit linkClicked(cell);
        break;
    }
}

void CReportControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const Hit hit = hitAt(event->pos());
    if (event->button() != Qt::LeftButton || hit.part == Part::CheckBox || hit.part == Part::Expander)
        return mousePressEvent(event);
    if (hit.part != Part::Body)
        return;
    focusCell(hit.row, hit.column);
    if (const GridCell cell = focusedCell(); canEdit(cell))
        beginEdit();
    else if (cell.record && isSignalConnected(QMetaMethod::fromSignal(&CReportControl::rowActivated)))
        emit rowActivated(cell.row);
    else
        setRowExpanded(cell.row, !m_model->row(cell.row).expanded);
}

void CReportControl::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byKey = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex index = byKey ? currentIndex() : indexAt(event->pos());
    const QPoint place = byKey ? viewport()->mapToGlobal(visualRect(index).center()) : event->globalPos();
    if (!recordAt(index.row()))
        return;
    const int row = index.row();
    if (row != focusedRow())
        focusCell(row, index.column());
    emit rowMenuRequested(cellAt(row, index.column()), place);
}

QItemSelectionModel::SelectionFlags CReportControl::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const
{
    // Commands act on the focused row, so it must not lose its mark to a click with Ctrl or beside the rows.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    if (selectionMode() == SingleSelection)
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return QTreeView::selectionCommand(index, event);
}

void CReportControl::focusInEvent(QFocusEvent* event)
{
    // Past the item view, which would focus the first row without showing it, for any reason.
    QAbstractScrollArea::focusInEvent(event); // NOLINT(bugprone-parent-virtual-call)
    if (focusedRow() < 0 &&
        (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason))
        focusRow(0);
    viewport()->update();
}

bool CReportControl::focusNextPrevChild(bool next)
{
    // A grid that is being hidden or disabled has to let the focus go.
    const bool staysInside = m_editable && isVisible() && isEnabled() && hasFocus();
    return (staysInside && focusNextEditable(next ? 1 : -1)) || QTreeView::focusNextPrevChild(next);
}

void CReportControl::keyPressEvent(QKeyEvent* event)
{
    if (m_delegate->editor()) // a key that the editor had no use for
        event->ignore();
    else if (handleKey(*event))
        event->accept();
    else
        holdingSignals([&] { QTreeView::keyPressEvent(event); });
}

bool CReportControl::handleKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy)) {
        copySelection();
        return true;
    }
    if (pressesCellButton(event))
        return pressButton();
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return activateByEnter();
    case Qt::Key_F2:
        return beginEdit();
    case Qt::Key_Left:
        return moveSideways(-1);
    case Qt::Key_Right:
        return moveSideways(1);
    case Qt::Key_Space:
        if (toggleCheck(focusedCell()))
            return true;
        for (int index = 0; index < m_model->columnCount(); ++index) {
            if (toggleCheck(cellAt(focusedRow(), index)))
                return true;
        }
        return false;
    default:
        return isTyping(event) && beginEdit(event.text());
    }
}

bool CReportControl::activateByEnter()
{
    if (const GridRow& row = m_model->row(focusedRow()); row.isGroup()) {
        setRowExpanded(focusedRow(), !row.expanded);
        return true;
    }
    if (!m_enterActivates || m_editable || focusedRow() < 0 ||
        !isSignalConnected(QMetaMethod::fromSignal(&CReportControl::rowActivated)))
        return false;
    emit rowActivated(focusedRow());
    return true;
}

bool CReportControl::moveSideways(int step)
{
    const GridRow& row = m_model->row(focusedRow());
    if (m_editable && !row.isGroup() && focusedRow() >= 0) {
        int index = focusedColumn() + step;
        const auto exists = [&] { return index >= 0 && index < m_model->columnCount(); };
        while (exists() && (!column(index).visible || index == m_numberColumn || index == m_statusColumn))
            index += step;
        if (exists())
            focusCell(focusedRow(), index);
    } else if (row.expandable && row.expanded != (step > 0)) {
        setRowExpanded(focusedRow(), step > 0);
    } else if (step < 0 && row.parent >= 0) {
        focusRow(m_model->shownRow(row.parent));
    } else {
        return false;
    }
    return true;
}

bool CReportControl::focusNextEditable(int step)
{
    // Within the row: from its last cell Tab leaves the grid, which is then one press away whatever its
    // length, and the arrows go from row to row.
    const int row = focusedRow();
    if (row < 0)
        return false;
    for (int index = focusedColumn() + step; index >= 0 && index < m_model->columnCount(); index += step) {
        if (column(index).editable && canEdit(cellAt(row, index))) {
            focusCell(row, index);
            return true;
        }
    }
    return false;
}

bool CReportControl::mayEdit(const GridCell& cell)
{
    bool allowed = true;
    emit editRequested(cell, allowed);
    // The slot may have refilled the grid.
    return allowed && cell.row == focusedRow() && canEdit(focusedCell());
}

bool CReportControl::beginEdit(const QString& typed)
{
    const GridCell cell = focusedCell();
    if (!canEdit(cell))
        return false;
    if (cell.item()->typedInput() == TypedInput::None)
        return pressButton();
    if (mayEdit(cell) && edit(currentIndex(), AllEditTriggers, nullptr) && !typed.isEmpty())
        m_delegate->editor()->insert(typed);
    return true;
}

bool CReportControl::pressButton()
{
    const GridCell cell = focusedCell();
    if (!canEdit(cell))
        return false;
    if (cell.item()->dropDown() != DropDown::None) {
        if (mayEdit(cell))
            m_delegate->dropDown(focusedCell(), visualRect(currentIndex()));
    } else if (column(cell.column).button || cell.item()->hasButton()) {
        emit buttonClicked(cell);
        redraw();
    }
    return true;
}

bool CReportControl::toggleCheck(const GridCell& cell)
{
    if (!canCheck(cell))
        return false;
    const bool checked = !cell.item()->isChecked();
    cell.item()->setChecked(checked);
    emit checkChanged(cell, checked);
    redraw();
    return true;
}

void CReportControl::copySelection() const
{
    QStringList lines;
    for (const int row : selectedRows()) {
        QStringList texts;
        for (int index = 0; index < m_model->columnCount(); ++index) {
            if (column(index).visible && index != m_statusColumn)
                texts << styleOf(cellAt(row, index)).text.simplified();
        }
        lines << texts.join('\t');
    }
    if (!lines.isEmpty())
        QApplication::clipboard()->setText(lines.join('\n'));
}
