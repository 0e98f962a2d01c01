/*
 * Adds a catalogue work with its accompanying operations, materials and replaced parts to the
 * lists of an act or a calculation, and finds and deletes such groups again. `LoadOperations` and
 * `OfferedOperations` prepare what can be added, `WorkSelection::AddWork` asks, reads and appends,
 * and `applyTo` writes the lists back. Rows of one group are tied to a root row, by its key or by
 * its stored ID. The offered operations point into `found` and into the links of the `__KOMPLEX`,
 * so both must outlive them and stay unmoved.
 */
#include "documents/work_adding.h"

#include "db/database_work.h"
#include "db/records.h"
#include "db/work_category.h"
#include "documents/act_item.h"

namespace {

/// Where a row hangs: the key of its root while that is new, the ID of its root once that was stored.
struct RootRef {
    WorkKey key = WorkKey::None;
    qint64 id = 0;
};

// A row with no PARENT_KOMPLEX_ID is a root and refers to itself; any other passes on the
// reference to its root. The result is thus the same for each row of a group.
RootRef rootOf(const __WORKS& work)
{
    if (work.PARENT_KOMPLEX_ID != 0)
        return {work.ParentWork, work.PARENT_WORK_ID};
    return {work.Key, work.ID};
}

// Either link is enough, as a group may mix new and stored rows. The tests for None and 0 matter:
// without them all rows that lack a root would seem to hang under one another.
bool hangsUnder(const __WORKS& row, const RootRef& root)
{
    return (root.key != WorkKey::None && row.ParentWork == root.key) ||
           (root.id != 0 && row.PARENT_WORK_ID == root.id);
}

bool isPresent(const CVectorOfPtr<__WORKS>& works, qint64 komplexId)
{
    return std::ranges::any_of(
        works, [&](const __WORKS& work) { return work.KOMPLEX_ID == komplexId && !work.isDeleted(); });
}

} // namespace

// Sorts out rows of other groups first. Under a root everything in its group accompanies it; under
// a lower row only its own branch does. With 20 under the root 10, 30 under 20 and 40 under 30,
// the row 40 is found for 20 by climbing over 30, while a row 50 directly under 10 is not.
bool IsAccompanyingOperation(const CVectorOfPtr<__WORKS>& works, const __WORKS& work,
                             const __WORKS& candidate)
{
    const RootRef root = rootOf(work);
    if (!hangsUnder(candidate, root))
        return false;
    if (candidate.PARENT_KOMPLEX_ID == work.KOMPLEX_ID || work.PARENT_KOMPLEX_ID == 0)
        return true;
    // Up the complexes that the candidate is an operation of. A complex may contain itself, so the climb
    // is as long as the list at most.
    const __WORKS* current = &candidate;
    for (int step = 0; step < works.size() && current->PARENT_KOMPLEX_ID != 0; ++step) {
        // The search stays within the group, since the same complex may stand in the list under
        // another root too.
        const auto parent = std::ranges::find_if(works, [&](const __WORKS& row) {
            return hangsUnder(row, root) && row.KOMPLEX_ID == current->PARENT_KOMPLEX_ID;
        });
        if (parent == works.end())
            return false;
        if (parent->PARENT_KOMPLEX_ID == work.KOMPLEX_ID)
            return true;
        current = &*parent;
    }
    return false;
}

// Adds to `found` without clearing it, and the result tells only whether this call added
// something. `work` must be the element of `works` itself, as it is left out by its address.
bool CollectAccompanyingOperations(CVectorOfPtr<__WORKS>& works, const __WORKS& work,
                                   std::vector<__WORKS*>& found)
{
    const std::size_t before = found.size();
    for (__WORKS& row : works) {
        if (&row != &work && IsAccompanyingOperation(works, work, row))
            found.push_back(&row);
    }
    return found.size() > before;
}

void LoadOperations(__KOMPLEX& komplex, CVectorOfPtr<__KOMPLEX>& found, qint64 modModId)
{
    // Links that are already there are not read again, so a repeated call costs nothing and leaves
    // `found` alone.
    if (!komplex.IS_KOMPLEX || !komplex.Links.empty())
        return;
    if (DbRun([&](fb::Statement& statement) { komplex.loadTree(statement, modModId); }))
        komplex.CollectOperations(found);
    // Dropped whether the reading succeeded or not, and only after the operations have been
    // collected.
    komplex.Tree.reset();
}

std::vector<OfferedOperation> OfferedOperations(__KOMPLEX& komplex, CVectorOfPtr<__KOMPLEX>& found,
                                                bool withReplacement)
{
    std::vector<OfferedOperation> operations;
    // A link whose operation is not in `found` is passed over. One that belongs to a replacement
    // is still listed without it, but not visible, so `AddWork` does not choose it by default.
    for (const __KOMP_LIST& link : komplex.Links) {
        if (__KOMPLEX* operation = found.GetById(link.CHILD))
            operations.push_back({operation, &link, !link.REPLACE || withReplacement});
    }
    return operations;
}

WorkSelection::WorkSelection(const ActRecord& act)
    : works(act.works), m_modModId(act.act.MOD_MOD_ID), m_engineId(act.act.ENGINE_ID)
{
}

WorkSelection::WorkSelection(const Calculation& calculation, std::shared_ptr<const ConvertRuleList> rules)
    : works(calculation.works), parts(calculation.parts), materials(calculation.materials),
      m_calculation(true), m_modModId(calculation.act.MOD_MOD_ID), m_engineId(calculation.act.ENGINE_ID),
      m_moneyId(calculation.concl.MONEY_ID), m_rules(std::move(rules))
{
}

// `operations` is matched by index with the answers to the questions. Cancelling either of the
// first two questions returns an empty result with the lists unchanged.
WorkAddingResult WorkSelection::AddWork(__KOMPLEX& komplex, const std::vector<OfferedOperation>& operations,
                                        bool withReplacement, WorkAddingChoices& choices)
{
    // The questions come before the reading, and the choice of parts after it, so that the catalogue is read
    // on the worker while the windows go on painting.
    WorkAddingResult result;
    std::vector<__WORKS*> replaced;
    // A deleted row does not count as a repetition, so the work is added anew without a question.
    const auto existing = works.FindByKomplexId(komplex.ID);
    if (existing != works.end() && !existing->isDeleted()) {
        switch (choices.askRepeated(withReplacement)) {
        case RepeatedWork::Cancel:
            return result;
        case RepeatedWork::OnlyPart:
            if (withReplacement) {
                // No work is added: the row already in the list stands in for the new one and gets
                // the part.
                replaced.push_back(&*existing);
                AddReplacedParts(replaced, choices, result);
            }
            return result;
        case RepeatedWork::AddAgain:
            break;
        }
    }

    std::vector<bool> chosen;
    std::vector<bool> present;
    for (const OfferedOperation& operation : operations) {
        chosen.push_back(operation.visible);
        present.push_back(isPresent(works, operation.komplex->ID));
    }
    // The user is asked only when some operation is in the list already; otherwise the visible
    // ones are taken as they are.
    if (std::ranges::find(present, true) != present.end()) {
        const auto answer = choices.chooseOperations(komplex, operations, present);
        if (!answer)
            return result;
        chosen = *answer;
    }

    std::vector<const __KOMPLEX*> added = {&komplex};
    for (std::size_t i = 0; i < operations.size(); ++i) {
        // An answer shorter than the list leaves the remaining operations out.
        if (i < chosen.size() && chosen[i])
            added.push_back(operations[i].komplex);
    }
    // All reading for the rows is done here, in one transaction, because `AddWorkRow` takes the
    // materials from memory and must find them there.
    runDatabaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        if (!m_workKinds)
            m_workKinds = AcquireWorksNumCache();
        if (m_calculation) {
            for (const __KOMPLEX* work : added)
                readOperationMaterials(work->ID);
        }
    });

    // The root is appended first, and the list keeps its rows in place, so `root` stays valid.
    const __WORKS& root = AddWorkRow(komplex, nullptr, nullptr, withReplacement, replaced, result);
    for (std::size_t i = 0; i < operations.size(); ++i) {
        if (i < chosen.size() && chosen[i])
            AddWorkRow(*operations[i].komplex, operations[i].link, &root, withReplacement, replaced, result);
    }
    if (withReplacement)
        AddReplacedParts(replaced, choices, result);
    return result;
}

// Without a `parent` the row is the root of a new group. Replacement rows are gathered in
// `replaced` for `AddReplacedParts`, which runs once all rows are in.
__WORKS& WorkSelection::AddWorkRow(const __KOMPLEX& komplex, const __KOMP_LIST* link, const __WORKS* parent,
                                   bool withReplacement, std::vector<__WORKS*>& replaced,
                                   WorkAddingResult& result)
{
    __WORKS& work = works.append(__WORKS(komplex, link, 0, parent));
    work.FromAkt = !m_calculation;
    if (withReplacement) {
        // A removal asked for with replacement becomes a replacement. This has to precede the next
        // test, or the root would get no part. Operations under the root keep their own kind.
        if (!parent && GetWorkCategory(work.WORK_NUM_ID) == WorkCategory::Removal)
            work.WORK_NUM_ID = kReplacementWorkNumId;
        if (GetWorkCategory(work.WORK_NUM_ID) == WorkCategory::Replacement)
            replaced.push_back(&work);
    }
    if (m_calculation) {
        for (const __MAT_OPER& material : m_materials[komplex.ID]) {
            materials.append({material, komplex.GetPartLabel(), komplex.CHN});
            result.MaterialsUpdated = true;
        }
    }
    return work;
}

void WorkSelection::readOperationMaterials(qint64 komplexId)
{
    // Materials are kept for each complex, so adding the same work again does not read them a
    // second time.
    if (m_materials.contains(komplexId))
        return;
    _MAT_OPER table({.MOD_MOD_ID = m_modModId, .KOMPLEX_ID = komplexId});
    table.Mode = OperationMaterialsMode::OfOperation;
    table.PriceMoneyId = m_moneyId;
    m_materials[komplexId] = selectRows(table);
}

void WorkSelection::AddReplacedParts(const std::vector<__WORKS*>& replaced, WorkAddingChoices& choices,
                                     WorkAddingResult& result)
{
    if (replaced.empty())
        return;
    // The parts that fit each work, none where it has no number or the reading failed.
    std::vector<QString> numbers;
    // The numbers are copied out so that the reading below does not touch the rows. `numbers`,
    // `fitting` and `replaced` share one index.
    for (const __WORKS* work : replaced)
        numbers.push_back(work->CHN);
    std::vector<CVectorOfPtr<__PARTS>> fitting(numbers.size());
    runDatabaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            _PARTS lookup({.ConvertRules = m_rules});
            lookup.Mode = PartsMode::OfTwoModifications;
            lookup.ID = m_modModId;
            lookup.ExtraModModId = m_engineId;
            lookup.ChnEquals = numbers[i];
            if (!numbers[i].isEmpty() && DbSelect(lookup)) // an error counts as nothing found
                fitting[i] = std::move(lookup.Rows);
        }
    });

    CVectorOfPtr<__PARTS> candidates;
    std::vector<__WORKS*> forWork; // beside each candidate
    QStringList workNames;
    for (std::size_t i = 0; i < replaced.size(); ++i) {
        __WORKS* work = replaced[i];
        if (fitting[i].empty()) {
            // Reported as a work for which no part was found; the work itself stays in the list.
            result.lines.append({work->PART_NAME, false});
            continue;
        }
        for (__PARTS& part : fitting[i]) {
            candidates.append(std::move(part));
            forWork.push_back(work);
            workNames << work->GetDisplayName();
        }
    }
    if (candidates.empty())
        return;
    // A single candidate over all the works is taken without asking. `RowState::New` serves as the
    // mark of a chosen part, here and after `chooseParts`. If that choice is cancelled, the works
    // already added remain, without new parts.
    if (candidates.size() == 1)
        candidates[0].RowState = RowState::New;
    else if (!choices.chooseParts(candidates, workNames))
        return;

    for (int i = 0; i < candidates.size(); ++i) {
        const __PARTS& part = candidates[i];
        if (part.RowState != RowState::New)
            continue;
        // When several parts are chosen for one work, the work keeps the ID of the last, while
        // each of them is reported and, in a calculation, added to its parts.
        __WORKS& work = *forWork[i];
        if (work.PARTS_ID != part.ID) {
            work.PARTS_ID = part.ID;
            work.MarkChanged();
        }
        result.lines.append({part.GetDisplayName(), true});
        if (m_calculation) {
            parts.append(__CONCL_PARTS(part));
            result.PartsAdded = true;
        }
    }
}

void DeleteWork(CVectorOfPtr<__WORKS>& works, __WORKS& work, bool withAccompanying)
{
    // Collected in full before anything is deleted, because the loop below cuts the links that the
    // search relies on.
    std::vector<__WORKS*> doomed;
    if (withAccompanying)
        CollectAccompanyingOperations(works, work, doomed);
    doomed.insert(doomed.begin(), &work);
    for (__WORKS* row : doomed) {
        // A stored row stays in the list, marked as deleted; a row that is still new simply leaves
        // it.
        if (row->RowState != RowState::New) {
            row->RowState = RowState::Deleted;
            continue;
        }
        // Rows that stay behind, as when only the root is deleted, must not keep the key of a row
        // that is gone.
        for (__WORKS& other : works) {
            if (other.ParentWork == row->Key && &other != row)
                other.ParentWork = WorkKey::None;
        }
        // A new row is taken out here, so the caller should not go on using its reference to
        // `work`.
        works.RemoveRow(row);
    }
}

// Touches the works only: parts and materials that came with the work stay in their lists.
void WorkSelection::DeleteWork(__WORKS& work, bool withAccompanying)
{
    ::DeleteWork(works, work, withAccompanying);
}

void WorkSelection::applyTo(ActRecord& act) const
{
    act.works = works;
}

// Replaces the three lists as a whole, so changes made to them in `calculation` since the
// selection was created are lost. The totals are not recalculated here.
void WorkSelection::applyTo(Calculation& calculation) const
{
    calculation.works = works;
    calculation.parts = parts;
    calculation.materials = materials;
}
