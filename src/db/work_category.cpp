/*
 * Sorts works into categories by their numeric code. One list of code ranges serves both the
 * lookup in memory and the SQL condition, so a change to it reaches both.
 */
#include "db/work_category.h"

#include "db/caches.h"

namespace {

struct CodeRange {
    int first;
    int last;
    WorkCategory category;
};

// Both ends are inclusive, and the ranges cover 0 to 99 without gap or overlap. A category may own
// several: 29 and 66 to 69 are both Replacement. Code 100 matches none and gives None.
constexpr CodeRange kCodeRanges[] = {
    {0, 19, WorkCategory::Inspection},   {20, 28, WorkCategory::Removal},
    {29, 29, WorkCategory::Replacement}, {30, 65, WorkCategory::Repair},
    {66, 69, WorkCategory::Replacement}, {70, 98, WorkCategory::Painting},
    {99, 99, WorkCategory::Inspection},
};

} // namespace

QString workCategoryName(WorkCategory category)
{
    // Indexed by the value of the category, so the order must follow the enum and a new category
    // needs its name here.
    constexpr const char* kNames[] = {"",
                                      "Замена",
                                      "Ремонт, устранение перекоса",
                                      "Снятие и установка (замена)",
                                      "Контроль и диагностика (техобслуживание)",
                                      "Окраска"};
    return kNames[static_cast<int>(category)];
}

WorkCategory categoryOfWorkCode(int code)
{
    for (const CodeRange& range : kCodeRanges) {
        if (code >= range.first && code <= range.last)
            return range.category;
    }
    return WorkCategory::None;
}

WorkCategory GetWorkCategory(qint64 worksNumId)
{
    const __WORKS_NUM* work = worksNumId == 0 ? nullptr : WorksNumCache.GetById(worksNumId);
    return work ? categoryOfWorkCode(work->CODE_WORK) : WorkCategory::None;
}

QString GetWorkCategoryCondition(WorkCategory category)
{
    QStringList ranges;
    for (const CodeRange& range : kCodeRanges) {
        if (range.category == category)
            ranges << QString("CODE_WORK between %1 and %2").arg(range.first).arg(range.last);
    }
    // Replacement gives "CODE_WORK between 29 and 29 or CODE_WORK between 66 and 69". The category
    // must own at least one range.
    return " WORKS_NUM_ID in(select ID from WORKS_NUM where " + ranges.join(" or ") + ')';
}
