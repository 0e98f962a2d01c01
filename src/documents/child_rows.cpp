#include "documents/child_rows.h"

namespace {

/// 0 when the parent is about to be deleted or lives in the other table, where no link can reach it.
qint64 parentIdOf(const __WORKS& work, const CVectorOfPtr<__WORKS>& works)
{
    const auto parent = std::ranges::find_if(works, [&](const __WORKS& other) {
        return other.FromAkt == work.FromAkt && !other.isDeleted() &&
               (work.ParentWork != WorkKey::None ? other.Key == work.ParentWork
                                                 : other.ID == work.PARENT_WORK_ID);
    });
    return parent == works.end() ? 0 : parent->ID;
}

} // namespace

void saveWorks(CVectorOfPtr<__WORKS>& works, qint64 actId, qint64 calculationId)
{
    // In list order: a complex stands before its operations, and so has its ID by then.
    for (__WORKS& work : works) {
        work.DocumentId = work.FromAkt ? actId : calculationId;
        if (work.ParentWork != WorkKey::None || work.PARENT_WORK_ID != 0)
            work.PARENT_WORK_ID = parentIdOf(work, works);
        work.ParentWork = WorkKey::None;
        _WORKS table(work);
        if (!saveRow(table, work))
            return;
    }
    works.ResetRowStates();
}
