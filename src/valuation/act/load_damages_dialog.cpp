/*
 * Proposes damage rows from the act's works, one line for each part, and adds the ticked ones to
 * the act's damages. DamagesFromWorks filters, sorts and groups the works; the constructor shows
 * the result in a grid, and accept reads the parts back from that grid. The damages are held by
 * reference and change only on accept, so cancelling leaves them untouched.
 */
#include "valuation/act/load_damages_dialog.h"

#include "db/caches.h"
#include "db/work_category.h"
#include "reports/dialog_layout.h"
#include "shared/grid/report_control.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

// Work numbers whose own name says what is done to the part.
constexpr qint64 kFirstNamedAction = 62;
constexpr qint64 kLastNamedAction = 65;

constexpr int kCheckWidth = 18;

// The grid's columns in the order in which the constructor adds them. There is no status column
// here, so Check is 0.
enum Column { Check, Number, Name, Action };

} // namespace

QString GetActionText(const __WORKS& work)
{
    // Both ends belong to the range: 62 and 65 give the name of the work number, while 61 and 66
    // go by their category.
    if (work.WORK_NUM_ID >= kFirstNamedAction && work.WORK_NUM_ID <= kLastNamedAction)
        return GetWorksNumText(work.WORK_NUM_ID, WorkText::Name);
    switch (GetWorkCategory(work.WORK_NUM_ID)) {
    case WorkCategory::Replacement:
        return "Замена";
    case WorkCategory::Repair:
        return "Ремонт";
    case WorkCategory::Painting:
        return "Окраска";
    default:
        return {};
    }
}

std::vector<DamageFromWorks> DamagesFromWorks(const CVectorOfPtr<__WORKS>& works,
                                              const CVectorOfPtr<__AKTS_DAMAGES>& damages)
{
    std::vector<const __WORKS*> sorted;
    for (const __WORKS& work : works) {
        // CHN becomes the part number of the line, so a work without one has no part to offer.
        // Works that belong to a complex are left out too.
        if (work.PARENT_KOMPLEX_ID == 0 && !work.CHN.isEmpty())
            sorted.push_back(&work);
    }
    // Byte order, as the catalogue numbers are compared everywhere else.
    std::ranges::stable_sort(sorted, [](const __WORKS* left, const __WORKS* right) {
        // Works on the same part must end up side by side, because the grouping below compares
        // with the last line only. Within a part the work number sets the order of the actions.
        const int order = left->CHN.compare(right->CHN);
        return order != 0 ? order < 0 : left->WORK_NUM_ID < right->WORK_NUM_ID;
    });

    std::vector<DamageFromWorks> lines;
    for (const __WORKS* work : sorted) {
        const QString action = GetActionText(*work);
        if (lines.empty() || lines.back().PART_NUM != work->CHN) {
            const bool listed = std::ranges::any_of(
                damages, [&](const __AKTS_DAMAGES& damage) { return damage.PART_NUM == work->CHN; });
            // The first work on a part gives the line its name, and its action even when that is
            // empty.
            lines.push_back({work->CHN, work->PART_NAME, action, !listed});
        } else if (!action.isEmpty()) {
            // Works with the actions "Замена", none and "Окраска" on one part give "Замена;
            // Окраска". If the first action is empty, the next one is added without a separator.
            QString& joined = lines.back().ACTION;
            joined += (joined.isEmpty() ? "" : "; ") + action;
        }
    }
    return lines;
}

CLoadDamagesDlg::CLoadDamagesDlg(const CVectorOfPtr<__WORKS>& works, CVectorOfPtr<__AKTS_DAMAGES>& damages,
                                 QWidget* parent)
    : CHelpDlg(DialogId::LoadDamages, parent), m_damages(damages), m_grid(new CReportControl)
{
    setObjectName("loadDamages");
    setWindowTitle("Детали из списка работ");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Parts));
    rememberPlacement("CLoadDamagesDlg");
    resize(560, 400);

    m_grid->setObjectName("parts");
    m_grid->AddColumn(
        {.width = kCheckWidth, .alignment = Qt::AlignHCenter, .sortable = false, .icon = GridIcon::Ticked});
    m_grid->AddColumn({.caption = "Номер", .width = 50, .sortable = false});
    m_grid->AddColumn({.caption = "Наименование детали", .width = 150, .autoSize = true, .sortable = false});
    m_grid->AddColumn({.caption = "Действие", .width = 80, .autoSize = true, .sortable = false});
    // With no sort column the lines keep the order by part number.
    m_grid->setSortColumn(-1);
    {
        // Held for the whole loop, since DamagesFromWorks asks for the texts of work numbers.
        const CacheLease workNumbers = AcquireWorksNumCache();
        for (const DamageFromWorks& line : DamagesFromWorks(works, damages)) {
            CListRecord& record = m_grid->AddListRecord();
            // Every line starts ticked, but the tick of a part already among the damages is
            // locked. The lock is also how accept tells the two apart.
            record.AddCheckItem(true).setEditable(line.isNew);
            record.AddTextItem(line.PART_NUM);
            record.AddTextItem(line.PART_NAME);
            record.AddTextItem(line.ACTION);
            record.SetBold(line.isNew); // a part that is not among the damages yet
        }
    }
    m_grid->Populate();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    addDialogButtons(*buttons, *this, helpButton(), {"load", "Загрузить"}, {"cancel", "Отмена"});
    layout->addLayout(buttons);
}

void CLoadDamagesDlg::accept()
{
    for (const auto& record : m_grid->records()) {
        const GridItem& check = *record->item(Check);
        // A tick alone is not enough, as the locked lines carry one too.
        if (!check.isEditable() || !record->isChecked(Check))
            continue;
        __AKTS_DAMAGES& damage = m_damages.append({});
        // Marked as new, so that removing it before the act is saved takes it out of the list.
        // DAMAGE is left for the user to fill in.
        damage.RowState = RowState::New;
        damage.PART_NUM = record->GetItemText(Number);
        damage.PART_NAME = record->GetItemText(Name);
        damage.ACTION = record->GetItemText(Action);
    }
    // Last, so that the rows are in the list before the caller sees the dialog accepted and fills
    // its grid.
    CHelpDlg::accept();
}
