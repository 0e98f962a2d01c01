/*
 * Shows the works of a calculation with their hours, rates and costs, grouped by category or as
 * one flat list, and lets the user edit or remove them. Rows are built by fill(), which
 * recalculates, adds the works and then the sum rows. A work's row keeps a pointer to its record,
 * and styling, editing and removal find the work through it. Edits and removals change the record
 * first and then call fill() again, so the totals and groups follow. The two display options live
 * in their checkboxes while the page is open and go into the calculation when it is left.
 */
#include "valuation/calculation/works_page.h"

#include "common/messages.h"
#include "common/report_fields.h"
#include "db/caches.h"
#include "documents/work_adding.h"
#include "refdata/catalogue/works_selection.h"
#include "shared/grid/report_control.h"
#include "valuation/calculation/calculation_rules.h"

#include <QCheckBox>
#include <QGridLayout>

namespace {

// These are bits of HIDE_INCL and can be combined: a value of 3 ticks both boxes.
constexpr short kHideZeroHours = 1;
constexpr short kWithoutGroups = 2;
constexpr int kCountDecimals = 1;
constexpr auto kSumCaption = "Cумма:"; // the first letter is Latin, as it always was

/// Works without a category are paid as replacements.
WorkCategory shownCategory(qint64 worksNumId)
{
    const WorkCategory category = GetWorkCategory(worksNumId);
    return category >= WorkCategory::Replacement && category <= WorkCategory::Painting
               ? category
               : WorkCategory::Replacement;
}

QString groupCaption(WorkCategory category)
{
    // Captions lie ten field numbers apart, so the category with the value 2 takes its caption
    // from field 470.
    constexpr int kFirstCategoryField = 450;
    return GetFieldCaption(
        fieldCode(FieldKind::Works, kFirstCategoryField + 10 * static_cast<int>(category)));
}

} // namespace

CConclPropertyPage2::CConclPropertyPage2(ConclSheet& sheet)
    : CConclListPage(DialogId::CalculationWorksPage, sheet),
      m_hideZero(new QCheckBox("Не показывать работы с нулевым нормативом")),
      m_ungrouped(new QCheckBox("Не объединять работы в группы"))
{
    CReportControl& works = grid();
    works.AddColumn({.caption = "Номер", .width = 80});
    works.AddColumn({.caption = "Код", .width = 20, .alignment = Qt::AlignCenter});
    works.AddColumn({.caption = "Наименование работы",
                     .width = 340,
                     .autoSize = true,
                     .editable = true,
                     .maxLength = 4099});
    works.AddColumn({.caption = "Кол. опер.", .width = 25, .alignment = Qt::AlignRight});
    works.AddColumn({.caption = "Н/ч*K", .width = 40, .alignment = Qt::AlignRight, .editable = true});
    works.AddColumn({.caption = "Стоим. н/ч", .width = 80, .alignment = Qt::AlignRight, .editable = true});
    works.AddColumn({.caption = "Стоимость", .width = 80, .alignment = Qt::AlignRight});
    // Hidden because it only carries the caption and sort key by which fill() groups the rows.
    works.AddColumn({.caption = "Группа", .width = 10, .visible = false});
    works.setCellStyler([this](const GridCell& cell, CellStyle& style) { styleCell(cell, style); });
    connect(&works, &CReportControl::valueChanged, this, &CConclPropertyPage2::OnValueChanged);
    connect(&works, &CReportControl::focusChanged, this, [this] { updateRemove(); });

    m_hideZero->setObjectName("hideZeroHours");
    m_ungrouped->setObjectName("ungrouped");
    // A click only refills the grid; the choice reaches HIDE_INCL in OnKillActive.
    for (QCheckBox* box : {m_hideZero, m_ungrouped})
        connect(box, &QCheckBox::clicked, this, [this] { fill(); });

    auto* coefficients = form().grid({
        {coefficient("paintingKoef", "Коэф. для окрасочных работ", concl().K_METAL, 2), m_hideZero},
        {coefficient("worksKoef", "Коэф. для всех работ", concl().K_WORK, 2), m_ungrouped},
    });
    build(coefficients);
}

void CConclPropertyPage2::OnSetActive()
{
    const QString symbol = showMoneySymbol();
    grid().changeColumn(Rate, &CReportColumn::caption, "Стоим. н/ч, " + symbol);
    grid().changeColumn(Cost, &CReportColumn::caption, "Стоимость, " + symbol);
    // The boxes are restored before the base class activates the page, because fill() reads them
    // and not HIDE_INCL.
    m_hideZero->setChecked(concl().HIDE_INCL & kHideZeroHours);
    m_ungrouped->setChecked(concl().HIDE_INCL & kWithoutGroups);
    CConclListPage::OnSetActive();
}

void CConclPropertyPage2::UpdateControlsState()
{
    CConclListPage::UpdateControlsState();
    m_hideZero->setEnabled(editing());
    m_ungrouped->setEnabled(editing());
}

// The options are stored only once the base class agrees to leave the page, and only during
// editing, so viewing does not alter the calculation.
bool CConclPropertyPage2::OnKillActive()
{
    if (!CConclListPage::OnKillActive())
        return false;
    if (editing())
        concl().HIDE_INCL = displayOptions();
    return true;
}

short CConclPropertyPage2::displayOptions() const
{
    return static_cast<short>((m_hideZero->isChecked() ? kHideZeroHours : 0) |
                              (m_ungrouped->isChecked() ? kWithoutGroups : 0));
}

// Rebuilds the rows from the calculation. The sums come from the recalculated conclusion and are
// not added up from the visible rows. A grouped list gets a sum row for each category in
// kWorkCategories, even one without works.
void CConclPropertyPage2::fill()
{
    CReportControl& works = grid();
    works.ClearRecords(GridPosition::Keep);
    item().Recalculate();
    const bool grouped = !m_ungrouped->isChecked();
    std::map<WorkCategory, int> shown;
    for (__WORKS& work : calculation().works) {
        // A work skipped here is not counted in shown either, so a category whose works are all
        // hidden counts as empty and its group is collapsed.
        if (m_hideZero->isChecked() && GetWorkNormHours(concl(), work) == 0)
            continue;
        addWork(work);
        ++shown[shownCategory(work.WORK_NUM_ID)];
    }

    if (!grouped) {
        addSumRow({}, 0, worksTotal(concl()));
        works.setGrouping({});
        works.Populate();
        return;
    }
    for (const WorkCategory category : kWorkCategories) {
        const QString caption = groupCaption(category);
        addSumRow(caption, static_cast<int>(category), concl().GetCategoryTotal(category));
        // Only a group that the page collapsed is opened again: one that the user closed stays closed.
        if (shown[category] == 0) {
            // insert reports true only if the caption was not in the set yet, so an empty group is
            // collapsed once and later refills leave it as the user set it.
            if (m_collapsedGroups.insert(caption).second)
                works.setGroupExpanded({caption}, false);
        } else if (m_collapsedGroups.erase(caption) > 0) {
            works.setGroupExpanded({caption}, true);
        }
    }
    works.setGrouping({Group});
    works.Populate();
}

void CConclPropertyPage2::addWork(__WORKS& work)
{
    const __CONCLUSIONS& row = concl();
    const double hours = GetWorkNormHours(row, work);
    const double rate = GetWorkCost(calculation(), work, row.SHOW_RATE);
    const WorkCategory category = shownCategory(work.WORK_NUM_ID);

    CListRecord& record = grid().AddListRecord();
    // The row only refers to the work and does not own it, so the work must outlive the row or the
    // grid must be refilled, as OnRemove does.
    record.setSource(&work);
    record.SetRecordID(work.ID);
    record.AddStatusItem(static_cast<GridIcon>(work.GetDisplayState()));
    record.AddPlainItem(work.NUM_OP)
        .setIcon(work.PARENT_KOMPLEX_ID != 0 ? GridIcon::Operation : GridIcon::Work);
    record.AddPlainItem(GetWorksNumCode(work.WORK_NUM_ID))
        .setToolTip(GetWorksNumText(work.WORK_NUM_ID, WorkText::Name));
    // The user's own name is highlighted. Works that come from the act keep their name and hours
    // locked, while their rate can still be edited.
    record.AddTextItem(work.GetDisplayName())
        .setColor(work.NAME_USER.isEmpty() ? QColor() : kUserValueColor)
        .setEditable(!work.FromAkt);
    record.AddNumberItem(work.OP_CNT * work.PROCENT, {.decimals = kCountDecimals}).setEditable(false);
    record.AddNumberItem(hours)
        .setColor(work.NORM != work.NORM_BASE ? kUserValueColor : QColor())
        .setEditable(!work.FromAkt);
    record.AddNumberItem(rate).setColor(work.COST_WORK != 0 ? kUserValueColor : QColor());
    // The cost is derived and cannot be typed: a rate of 1000 and 2.5 hours give 2500.
    record.AddNumberItem(rate * hours).setEditable(false);
    // The sort key puts the groups in the order of the category values and not of their captions.
    // The caption comes from groupCaption, as it does for the sum rows, so both land in the same
    // group.
    record.AddPlainItem(groupCaption(category)).setSortKey(static_cast<int>(category));
}

// Items are added by position, so the empty ones are needed to bring the caption under Name, the
// amount under Cost and the group under Group. No source is set, as the row stands for no single
// work.
void CConclPropertyPage2::addSumRow(const QString& group, double sortKey, double amount)
{
    CListRecord& sum = grid().AddListRecord();
    sum.AddPlainItem();
    sum.AddPlainItem();
    sum.AddPlainItem();
    sum.AddPlainItem(kSumCaption);
    sum.AddPlainItem();
    sum.AddPlainItem();
    sum.AddPlainItem();
    sum.AddNumberItem(amount);
    sum.AddPlainItem(group).setSortKey(sortKey);
    sum.makeSumRow();
}

__WORKS* CConclPropertyPage2::focusedWork() const
{
    const CListRecord* record = grid().GetFocusedRecord();
    return record ? record->source<__WORKS>() : nullptr;
}

void CConclPropertyPage2::styleCell(const GridCell& cell, CellStyle& style) const
{
    const __WORKS* work = cell.record ? cell.record->source<__WORKS>() : nullptr;
    if (!work)
        return;
    // The heading work of a complex is shown in bold and returns early, so it does not get the
    // background of related operations.
    if (work->PARENT_KOMPLEX_ID == 0 && work->IS_KOMPLEX) {
        style.bold = true;
        return;
    }
    const __WORKS* focused = focusedWork();
    if (focused && focused != work && IsAccompanyingOperation(calculation().works, *focused, *work))
        style.background = CReportControl::relatedRowColor();
}

bool CConclPropertyPage2::canRemove() const
{
    // The base class's conditions still apply; on top of them, a work that comes from the act
    // cannot be removed here.
    const __WORKS* work = focusedWork();
    return CConclListPage::canRemove() && work && !work->FromAkt;
}

void CConclPropertyPage2::OnValueChanged(const GridCell& cell, const QString& text)
{
    __WORKS* work = cell.record ? cell.record->source<__WORKS>() : nullptr;
    if (!work || !editing())
        return;
    // Each setter reports whether it changed the work, and only then is the record marked as
    // changed. An edit in another column counts as no change.
    const bool changed = cell.column == Name    ? setWorkName(*work, text)
                         : cell.column == Hours ? setWorkHours(*work, text)
                         : cell.column == Rate  ? setWorkRate(*work, text, concl().SHOW_RATE)
                                                : false;
    if (changed)
        work->MarkChanged();
    // Refilled even if nothing changed, so that the cell returns to the stored value.
    fill();
}

bool CConclPropertyPage2::OnSelect()
{
    return CWorksSelectDlg(item(), this).exec() == QDialog::Accepted;
}

// Asks about accompanying operations only if there are some. Yes deletes them with the work, No
// deletes the work alone, and Cancel or closing the question leaves everything as it was.
void CConclPropertyPage2::OnRemove()
{
    __WORKS* work = focusedWork();
    if (!work || work->FromAkt)
        return;
    std::vector<__WORKS*> accompanying;
    bool withAccompanying = false;
    if (CollectAccompanyingOperations(calculation().works, *work, accompanying)) {
        const MessageResult answer = ShowTaskMessage("Удалить все сопутствующие операции для этой работы?",
                                                     {}, MessageButtons::YesNoCancel);
        if (answer == MessageResult::Cancel || answer == MessageResult::None)
            return;
        withAccompanying = answer == MessageResult::Yes;
    }
    DeleteWork(calculation().works, *work, withAccompanying);
    fill();
}
