/*
 * Shows the act's damage rows in a grid and writes each edit straight back into them. The fill
 * method rebuilds the grid and ties every record to its row, and the handlers find the row again
 * through that tie. New rows come from the parts selection or from the dialog that reads the act's
 * works; after either one, and after a removal, the grid is filled anew.
 */
#include "valuation/act/damages_page.h"

#include "db/records.h"
#include "db/tables/part_groups.h"
#include "refdata/catalogue/choice_dialogs.h"
#include "valuation/act/linked_windows.h"
#include "valuation/act/load_damages_dialog.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

constexpr int kGroupNumberLength = 4; ///< a part's number begins with its subgroup's

} // namespace

CAktPropertyPage5::CAktPropertyPage5(ActSheet& sheet)
    : ActListPage(DialogId::ActDamagesPage, sheet), m_grid(makeGrid("damages")),
      m_fromWorks(makeButton("fromWorks", "Загурзить детали из списка работ", Command::Works,
                             [this] { OnLoadFromWorks(); }))
{
    // The status column from makeGrid is number 0, so the columns added here become 1 to 3, the
    // values of Part, Damage and Action. Their order must follow the enum.
    m_grid->AddColumn(
        {.caption = "Деталь", .width = 130, .autoSize = true, .editable = true, .maxLength = 2048});
    m_grid->AddColumn({.caption = "Повреждение",
                       .width = 350,
                       .autoSize = true,
                       .editable = true,
                       .maxLength = 2048,
                       .button = true});
    m_grid->AddColumn(
        {.caption = "Действие", .width = 100, .autoSize = true, .editable = true, .maxLength = 2048});
    m_grid->setSortable(false);
    connect(m_grid, &CReportControl::valueChanged, this, &CAktPropertyPage5::OnEdited);
    connect(m_grid, &CReportControl::buttonClicked, this, &CAktPropertyPage5::OnChooseDamage);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttonRow({m_fromWorks}));
}

// One mapping serves both directions: fill reads and OnEdited writes through it, so column 2 means
// DAMAGE in both.
QString __AKTS_DAMAGES::*CAktPropertyPage5::fieldOf(int column)
{
    switch (column) {
    case Part:
        return &__AKTS_DAMAGES::PART_NAME;
    case Damage:
        return &__AKTS_DAMAGES::DAMAGE;
    case Action:
        return &__AKTS_DAMAGES::ACTION;
    default:
        return nullptr;
    }
}

void CAktPropertyPage5::UpdateControlsState()
{
    ActListPage::UpdateControlsState();
    // Unlike the add and remove buttons, this one does not ask canChangeList; it needs works to
    // read from.
    m_fromWorks->setEnabled(item().isBeingEdited() && !item().record.works.empty());
}

void CAktPropertyPage5::fill()
{
    m_grid->ClearRecords(GridPosition::Keep);
    for (__AKTS_DAMAGES& damage : item().record.damages) {
        CListRecord& record = m_grid->AddListRecord();
        record.setSource(&damage);
        record.AddStatusItem(damage.RowState);
        // The status item is already in place, so each text lands at the index of its column. The
        // loop relies on Part, Damage and Action being consecutive.
        for (int column = Part; column <= Action; ++column)
            record.AddTextItem(damage.*fieldOf(column));
    }
    m_grid->Populate();
}

void CAktPropertyPage5::OnEdited(const GridCell& cell, const QString& text)
{
    __AKTS_DAMAGES* damage = cell.record->source<__AKTS_DAMAGES>();
    QString __AKTS_DAMAGES::*field = fieldOf(cell.column);
    // An edit that leaves the text as it was must not mark the row as changed.
    if (!damage || !field || damage->*field == text)
        return;
    damage->*field = text;
    markChanged(*damage, *cell.record);
    m_grid->redraw();
}

void CAktPropertyPage5::OnChooseDamage(const GridCell& cell)
{
    __AKTS_DAMAGES* damage = cell.record->source<__AKTS_DAMAGES>();
    if (!damage)
        return;
    _GROUPS_SUB group;
    group.Mode = GroupsMode::ByNumber;
    CVectorOfPtr<__DAMAGES> texts;
    // A part number "1234567" leads to the group "1234". A number of fewer than four characters
    // skips the database and ends at the message below, as does an unknown group or one without
    // texts.
    if (damage->PART_NUM.size() >= kGroupNumberLength) {
        group.NUM_GR = damage->PART_NUM.left(kGroupNumberLength);
        // The guard ends with this block, so the transaction is not held while a message or the
        // dialog waits for the user.
        const CTransactionGuard guard(fb::Access::Read);
        if (DbSelect(group) && group.ID != 0)
            texts = selectRows(_DAMAGES(group.ID));
    }
    if (texts.empty()) {
        ShowTaskMessage("Для данной детали список повреждений пуст.",
                        "Пожалуйста, опишите повреждение самостоятельно.");
        return;
    }
    CDamageSelectDlg dialog(texts, group.GetDisplayName(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    damage->DAMAGE = dialog.chosenText();
    markChanged(*damage, *cell.record);
    // Only this cell and the row's state have changed, so the record is updated in place instead
    // of filling the grid again.
    cell.record->SetItemText(Damage, damage->DAMAGE);
    m_grid->redraw();
}

void CAktPropertyPage5::OnAdd()
{
    if (SelectDamagedParts(item(), this))
        fill();
}

void CAktPropertyPage5::OnLoadFromWorks()
{
    CLoadDamagesDlg dialog(item().record.works, item().record.damages, this);
    if (dialog.exec() == QDialog::Accepted)
        fill();
}

void CAktPropertyPage5::OnRemove()
{
    // New rows leave the list here while their grid records still point at them, so the fill must
    // follow at once. Stored rows come back marked as deleted.
    removeRows(item().record.damages, selectedRows<__AKTS_DAMAGES>(*m_grid));
    fill();
}
