/*
 * Shows the act's works in a grid whose records point straight at the rows of the act, so changes
 * are made in the act and fill then rebuilds the grid. Adding is left to the catalogue's dialog,
 * while removing is done on a working selection that is applied to the act at the end. The styler
 * marks complexes and the operations that accompany the focused work.
 */
#include "valuation/act/works_page.h"

#include "documents/work_adding.h"
#include "refdata/catalogue/works_selection.h"
#include "shell/grid_rows.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

constexpr int kHoursDecimals = 2;

} // namespace

CAktPropertyPage2::CAktPropertyPage2(ActSheet& sheet)
    : ActListPage(DialogId::ActWorksPage, sheet), m_grid(makeGrid("works"))
{
    m_grid->AddColumn({.caption = "Номер", .width = 80});
    m_grid->AddColumn({.caption = "Код", .width = 25, .alignment = Qt::AlignCenter});
    m_grid->AddColumn({.caption = "Наименование работы",
                       .width = 390,
                       .autoSize = true,
                       .editable = true,
                       .maxLength = 4099});
    m_grid->AddColumn({.caption = "Кол. опер.", .width = 25, .alignment = Qt::AlignRight});
    m_grid->AddColumn({.caption = "Н/ч", .width = 25, .alignment = Qt::AlignRight, .editable = true});
    m_grid->setSortable(false);
    m_grid->setCellStyler([this](const GridCell& cell, CellStyle& style) { this->style(cell, style); });
    connect(m_grid, &CReportControl::valueChanged, this, &CAktPropertyPage2::OnEdited);
    // The background of a row depends on which work has the focus, so a move of the focus can
    // change rows other than the two involved, and the whole grid is repainted.
    connect(m_grid, &CReportControl::focusChanged, m_grid, &CReportControl::redraw);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttonRow());
}

void CAktPropertyPage2::fill()
{
    const WaitCursor waiting;
    m_grid->ClearRecords(GridPosition::Keep);
    for (__WORKS& work : item().record.works) {
        auto& record = m_grid->addRecord<CWorkRecord>(work);
        record.setSource(&work);
        record.SetRowState(work.RowState); // the act's own works carry no mark of the act
    }
    m_grid->Populate();
}

void CAktPropertyPage2::style(const GridCell& cell, CellStyle& style) const
{
    const __WORKS* work = cell.record ? cell.record->source<__WORKS>() : nullptr;
    if (!work)
        return;
    // A complex that is not itself part of another is bold. The early return means that it does
    // not get the background of a related row.
    if (work->PARENT_KOMPLEX_ID == 0 && work->IS_KOMPLEX != 0) {
        style.bold = true;
        return;
    }
    const CListRecord* focused = m_grid->GetFocusedRecord();
    const __WORKS* focusedWork = focused ? focused->source<__WORKS>() : nullptr;
    if (focusedWork && focusedWork != work &&
        IsAccompanyingOperation(item().record.works, *focusedWork, *work))
        style.background = CReportControl::relatedRowColor();
}

void CAktPropertyPage2::OnEdited(const GridCell& cell, const QString& text)
{
    __WORKS* work = cell.record->source<__WORKS>();
    if (!work)
        return;
    if (cell.column == Name) {
        const QString userName =
            text == work->NAME ? QString() : text; // the catalogue's name is no name of ours
        // Nothing has changed, so the work is not marked; filling the grid puts the work's own
        // text back in place of what was typed.
        if (userName == work->NAME_USER)
            return fill();
        work->NAME_USER = userName;
    } else if (cell.column == Hours) {
        // An emptied cell goes back to the base norm: with a base of 1.5 and a norm of 2, clearing
        // the cell sets 1.5.
        const double norm = text.trimmed().isEmpty() ? work->NORM_BASE : ParseDouble(text, kHoursDecimals);
        if (norm == work->NORM)
            return fill();
        work->NORM = norm;
    }
    work->MarkChanged();
    fill();
}

void CAktPropertyPage2::OnAdd()
{
    // Works are chosen for the act's modification, so without one the dialog is not opened.
    if (act().MOD_MOD_ID == 0)
        return;
    CWorksSelectDlg dialog(item(), this);
    if (dialog.exec() == QDialog::Accepted)
        fill();
}

void CAktPropertyPage2::OnRemove()
{
    const CListRecord* focused = m_grid->GetFocusedRecord();
    __WORKS* work = focused ? focused->source<__WORKS>() : nullptr;
    if (!work)
        return;
    // Deletion takes place in this selection and reaches the act only through applyTo, so a
    // cancelled question leaves the act as it was.
    WorkSelection selection(item().record);
    // The focused work is a row of the act; its counterpart in the selection is found by position,
    // which relies on both lists having the same order.
    __WORKS& chosen = selection.works[item().record.works.indexOf(work)];
    std::vector<__WORKS*> accompanying;
    bool withAccompanying = false;
    // The question is asked only if there are accompanying operations. Yes deletes them too, No
    // deletes the work without asking for them to go, and any other answer deletes nothing.
    if (CollectAccompanyingOperations(selection.works, chosen, accompanying)) {
        const MessageResult answer = ShowTaskMessage("Удалить все сопутствующие операции для этой работы?",
                                                     {}, MessageButtons::YesNoCancel, MessageIcon::Warning);
        if (answer != MessageResult::Yes && answer != MessageResult::No)
            return;
        withAccompanying = answer == MessageResult::Yes;
    }
    selection.DeleteWork(chosen, withAccompanying);
    selection.applyTo(item().record);
    fill();
}
