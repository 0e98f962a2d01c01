/*
 * Edits two lists of the act: the extra equipment, as ticks in a list of the whole catalogue, and
 * the parts replaced earlier, as a grid in which the date can be changed. OnSetActive sets the
 * ticks from the act's rows and OnKillActive turns them back into row states, so a tick reaches
 * the act when the page is left. A changed date goes into its row at once.
 */
#include "valuation/act/equipment_page.h"

#include "db/records.h"
#include "valuation/act/linked_windows.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kExtrasColumnWidth = 250; // the longest names of the catalogue fit

} // namespace

CAktPropertyPage3::CAktPropertyPage3(ActSheet& sheet)
    : ActListPage(DialogId::ActEquipmentPage, sheet), m_extras(new QListWidget),
      m_grid(makeGrid("replacedParts"))
{
    m_extras->setObjectName("extras");
    m_extras->setFlow(QListView::TopToBottom);
    // Entries run downwards and go on in a further column when the height is used up; the fixed
    // cell size keeps those columns even.
    m_extras->setWrapping(true);
    m_extras->setResizeMode(QListView::Adjust);
    m_extras->setGridSize({kExtrasColumnWidth, m_extras->fontMetrics().height() + 6});
    m_extras->setSortingEnabled(true);
    // Clear of the frame: the first box would otherwise touch its top edge.
    m_extras->setStyleSheet("QListWidget { padding: 3px; background: palette(base); }");

    m_grid->AddColumn({.caption = "Номер детали", .width = 80});
    m_grid->AddColumn({.caption = "Наименование детали", .width = 200, .autoSize = true});
    m_grid->AddColumn({.caption = "Дата замены", .width = 80, .editable = true});
    connect(m_grid, &CReportControl::valueChanged, this, &CAktPropertyPage3::OnDateEdited);

    auto* extras = new QGroupBox("Дополнительоне оборудование");
    (new QVBoxLayout(extras))->addWidget(m_extras);
    auto* parts = new QGroupBox("Замененные детали");
    auto* partsLayout = new QVBoxLayout(parts);
    partsLayout->addWidget(m_grid, 1);
    partsLayout->addLayout(buttonRow());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(extras, 1);
    layout->addWidget(parts, 1);
    SetFirstControl(m_extras);
}

void CAktPropertyPage3::ReadLists(bool first)
{
    // The catalogue is read on the first call only; later calls keep the rows already held.
    if (first) {
        const CTransactionGuard guard(fb::Access::Read);
        m_catalogue = selectRows(_EXTRAS());
    }
}

// Makes its entries from m_catalogue, so ReadLists must have run before; otherwise the list stays
// empty.
void CAktPropertyPage3::OnInitDialog()
{
    for (const __EXTRAS& extra : m_catalogue) {
        auto* entry = new QListWidgetItem(extra.NAME, m_extras);
        // The list sorts its entries by name, so an entry's position says nothing about its place
        // in the catalogue. The ID kept here is what ties it to the act's rows.
        entry->setData(Qt::UserRole, extra.ID);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
}

void CAktPropertyPage3::OnSetActive()
{
    const CVectorOfPtr<__EXTRAS>& chosen = item().record.extras;
    for (int i = 0; i < m_extras->count(); ++i) {
        QListWidgetItem& entry = *m_extras->item(i);
        const __EXTRAS* row = chosen.GetById(entry.data(Qt::UserRole).toLongLong());
        // A row marked as deleted is still in the act's list but counts as not ticked.
        entry.setCheckState(row && !row->isDeleted() ? Qt::Checked : Qt::Unchecked);
    }
    ActListPage::OnSetActive();
}

bool CAktPropertyPage3::OnKillActive()
{
    // Outside editing the ticks only mirror the act, so there is nothing to take over. True lets
    // the page be left.
    if (!item().isBeingEdited())
        return true;
    CVectorOfPtr<__EXTRAS>& chosen = item().record.extras;
    for (int i = 0; i < m_extras->count(); ++i) {
        const QListWidgetItem& entry = *m_extras->item(i);
        const qint64 id = entry.data(Qt::UserRole).toLongLong();
        // Ticking an entry adds a new row, and unticking it before the act is saved takes that row
        // out again. Unticking a stored one marks it as deleted, and ticking it once more restores
        // it. Rows that already agree with their tick stay as they are, so leaving the page twice
        // gives the same result as leaving it once.
        const bool ticked = entry.checkState() == Qt::Checked;
        __EXTRAS* row = chosen.GetById(id);
        if (!row) {
            if (ticked)
                chosen.append({{RowState::New}, id, entry.text()});
        } else if (!ticked && row->RowState == RowState::New) {
            // Never stored, so there is nothing to delete later and the row can simply go.
            chosen.RemoveRow(row);
        } else if (!ticked) {
            row->RowState = RowState::Deleted;
        } else if (row->isDeleted()) {
            row->RowState = RowState::Unchanged; // the link is still stored
        }
    }
    return true;
}

void CAktPropertyPage3::UpdateControlsState()
{
    // The base switches the grid and the buttons. The ticks depend on editing alone, whereas
    // adding and removing parts also asks canChangeList.
    ActListPage::UpdateControlsState();
    // Ticking needs the list enabled, and a list that is only looked at keeps its scroll bars.
    const bool editing = item().isBeingEdited();
    for (int i = 0; i < m_extras->count(); ++i) {
        QListWidgetItem& entry = *m_extras->item(i);
        entry.setFlags(editing ? entry.flags() | Qt::ItemIsUserCheckable
                               : entry.flags() & ~Qt::ItemIsUserCheckable);
    }
}

void CAktPropertyPage3::fill()
{
    m_grid->ClearRecords(GridPosition::Keep);
    for (__REPLACE_PARTS& part : item().record.replacedParts) {
        CListRecord& record = m_grid->AddListRecord();
        record.setSource(&part);
        record.AddStatusItem(part.RowState);
        // The number and the name are locked cell by cell, which leaves the date as the one value
        // to edit.
        record.AddTextItem(part.PartNumber).setEditable(false);
        record.AddTextItem(part.PartName).setEditable(false);
        record.AddDateItem(part.REPLACE_DATE);
    }
    m_grid->Populate();
}

void CAktPropertyPage3::OnDateEdited(const GridCell& cell)
{
    __REPLACE_PARTS* part = cell.record->source<__REPLACE_PARTS>();
    // Setting the same date again does not mark the row as changed.
    if (!part || cell.column != Date || cell.date() == part->REPLACE_DATE)
        return;
    part->REPLACE_DATE = cell.date();
    markChanged(*part, *cell.record);
    m_grid->redraw();
}

void CAktPropertyPage3::OnAdd()
{
    if (SelectReplacedParts(item(), this))
        fill();
}

void CAktPropertyPage3::OnRemove()
{
    // The removed new rows are still referred to by grid records until fill has rebuilt them.
    removeRows(item().record.replacedParts, selectedRows<__REPLACE_PARTS>(*m_grid));
    fill();
}
