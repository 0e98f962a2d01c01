/*
 * Drives the adding and deleting of works through WorkSelection, with a scripted Answers object in
 * place of the user's dialogs. The fixture loads a complex with its operations, turns them into
 * offered operations and hands both to AddWork, which may ask about a repeated work, about
 * operations and about parts. The selection gathers works, parts and materials, and applyTo()
 * writes them to a record when a test wants them saved. The remaining tests cover how operations
 * are tied to their root, a complex that holds itself, and the search for works by name.
 */
#include "db/settings.h"
#include "db/tables/catalogue_search.h"
#include "documents/act_item.h"
#include "documents/work_adding.h"
#include "support/database_test.h"

namespace {

using testing::ElementsAre;

constexpr qint64 kEngineRemoval = 1013; // holds 1037 (3 h, twice at half), 1054 (included), 1005, 1006, 1014
constexpr qint64 kRadiatorRemoval = 1020;    // holds 1021 (included) and 1006
constexpr qint64 kSpoilerReplacement = 1029; // a replacement of its own, no part of its number fits
constexpr qint64 kGeometryCheck = 1002;      // contains itself

/// Answers as a test tells it to, and counts what was asked.
struct Answers final : WorkAddingChoices {
    RepeatedWork repeated = RepeatedWork::Cancel;
    // Empty stands for a cancelled choice, which differs from a list of false values.
    std::optional<std::vector<bool>> operations;
    int partToTake = -1; ///< -1 takes none
    int askedRepeated = 0;
    std::vector<bool> present;
    QStringList workNames;

    // The comma operator counts the question before the prepared answer is returned.
    RepeatedWork askRepeated(bool) override { return ++askedRepeated, repeated; }
    std::optional<std::vector<bool>> chooseOperations(const __KOMPLEX&, const std::vector<OfferedOperation>&,
                                                      const std::vector<bool>& presentOnes) override
    {
        // What was already present is kept for the test to inspect, whatever the answer is.
        present = presentOnes;
        return operations;
    }
    bool chooseParts(CVectorOfPtr<__PARTS>& candidates, const QStringList& names) override
    {
        workNames = names;
        if (partToTake < 0)
            return false;
        // A part is chosen by marking its row as New in the list passed in. The index is not
        // checked, so a test must set partToTake within the candidates it expects.
        candidates[partToTake].RowState = RowState::New;
        return true;
    }
};

class WorkAdding : public DatabaseTest {
protected:
    // Some of these tests save records and rows, so they connect as a user and not as a viewer.
    WorkAdding() { connectAs(AccessMode::User); }

    /// The found complex, as the works dialog has it after a search.
    __KOMPLEX& find(qint64 id)
    {
        _KOMPLEX table({.ID = id, .MODELS_ID = 1});
        // One read transaction covers both the select and the loading of operations, and ends when
        // the function returns.
        const CTransactionGuard guard(fb::Access::Read);
        // The first row is taken unchecked, so the ID must exist in the test database.
        DbSelect(table);
        __KOMPLEX& komplex = found.append(table.Rows[0]);
        // The whole list is passed along with the complex because OfferedOperations later looks up
        // the operations in it.
        LoadOperations(komplex, found, 1);
        return komplex;
    }
    WorkAddingResult add(WorkSelection& selection, qint64 id, bool replacement)
    {
        __KOMPLEX& komplex = find(id);
        return selection.AddWork(komplex, OfferedOperations(komplex, found, replacement), replacement,
                                 answers);
    }
    Calculation calculation()
    {
        Calculation calculation;
        calculation.concl.MONEY_ID = 1;
        calculation.concl.CONCL_DATE = QDate::currentDate();
        calculation.act.MOD_MOD_ID = 1;
        return calculation;
    }
    // The rules are loaded for today, the date calculation() gives the conclusion. They are shared
    // as const, so a selection can hold them without being able to change them.
    std::shared_ptr<const ConvertRuleList> rules()
    {
        const CTransactionGuard guard(fb::Access::Read);
        return std::make_shared<const ConvertRuleList>(LoadConvertRules(1, QDate::currentDate()));
    }

    CVectorOfPtr<__KOMPLEX> found;
    Answers answers;
};

TEST_F(WorkAdding, AReplacementBringsItsOperationsPartsAndMaterials)
{
    WorkSelection selection(calculation(), rules());
    // The second of the two candidates is taken, so a match with 1002 cannot come from simply
    // using the first one.
    answers.partToTake = 1;
    const WorkAddingResult result = add(selection, kEngineRemoval, true);

    // The root becomes a replacement; the operations keep their hours through the composition line.
    ASSERT_EQ(selection.works.size(), 6);
    const __WORKS& root = selection.works[0];
    EXPECT_EQ(root.WORK_NUM_ID, kReplacementWorkNumId);
    EXPECT_EQ(root.PARENT_KOMPLEX_ID, 0);
    EXPECT_THAT(valuesOf(selection.works, &__WORKS::KOMPLEX_ID),
                ElementsAre(1013, 1037, 1054, 1005, 1006, 1014));
    // 1037 takes 3 h, twice at half: 3 * 2 * 0.5 = 3. The included 1054 costs no time of its own.
    EXPECT_THAT(valuesOf(selection.works, &__WORKS::NORM), ElementsAre(5.2, 3, 0, 0.3, 0.4, 2.4));
    for (int i = 1; i < selection.works.size(); ++i) {
        EXPECT_EQ(selection.works[i].ParentWork, root.Key);
        EXPECT_TRUE(IsAccompanyingOperation(selection.works, root, selection.works[i]));
    }

    // Two parts of the engine's number fit: the chosen one is linked and priced.
    EXPECT_EQ(answers.workNames, QStringList(2, root.GetDisplayName()));
    // Only the chosen candidate reaches the selection, and the same ID must appear on the root,
    // because that is what ties the part to its work.
    ASSERT_EQ(selection.parts.size(), 1);
    EXPECT_EQ(selection.parts[0].PARTS_ID, 1002);
    EXPECT_EQ(selection.parts[0].COST, 124000);
    EXPECT_EQ(root.PARTS_ID, 1002);
    EXPECT_TRUE(result.PartsAdded);
    EXPECT_THAT(result.lines, ElementsAre(ReplacedPartLine{"Двигатель без навесного оборудования", true}));

    // The oil and the coolant of the operations.
    EXPECT_TRUE(result.MaterialsUpdated);
    EXPECT_THAT(valuesOf(selection.materials, &__CONCL_MATS::MATERIALS_ID), ElementsAre(17, 16));
    EXPECT_THAT(valuesOf(selection.materials, &__CONCL_MATS::COST), ElementsAre(620, 260));
    EXPECT_EQ(selection.materials[0].PART_NAME, "Масло моторное");
}

TEST_F(WorkAdding, WithoutReplacementNothingIsLookedUpAndOperationsOfTheReplacementStayOut)
{
    WorkSelection selection(calculation(), rules());
    const WorkAddingResult result = add(selection, kEngineRemoval, false);
    // 1014 is missing here although the complex holds it: it belongs to the replacement alone. The
    // root keeps its own kind of work, 22, for the same reason.
    EXPECT_THAT(valuesOf(selection.works, &__WORKS::KOMPLEX_ID), ElementsAre(1013, 1037, 1054, 1005, 1006));
    EXPECT_EQ(selection.works[0].WORK_NUM_ID, 22);
    EXPECT_TRUE(selection.parts.empty());
    EXPECT_TRUE(result.lines.isEmpty());

    // A replacement without a fitting part is told, and an act gets no parts or materials at all.
    ActRecord act;
    act.act.MOD_MOD_ID = 1;
    // Built from an act, the selection is given no conversion rules, and its works carry the
    // FromAkt mark.
    WorkSelection inAct(act);
    const WorkAddingResult told = add(inAct, kSpoilerReplacement, true);
    EXPECT_THAT(told.lines, ElementsAre(ReplacedPartLine{"Спойлер переднего бампера", false}));
    EXPECT_FALSE(told.PartsAdded || told.MaterialsUpdated);
    EXPECT_TRUE(inAct.works[0].FromAkt);
}

TEST_F(WorkAdding, AWorkAddedAgainAsksAndPresentOperationsAreOffered)
{
    WorkSelection selection(calculation(), rules());
    // The choice of operations is still empty, yet all of them are added: with none of them
    // present beforehand, there is nothing to ask.
    add(selection, kEngineRemoval, false);
    const auto before = selection.works;

    answers.repeated = RepeatedWork::Cancel;
    add(selection, kEngineRemoval, false);
    EXPECT_EQ(answers.askedRepeated, 1);
    EXPECT_EQ(selection.works.size(), before.size());

    // The radiator's coolant is already there: the choice starts from it, and cancelling adds nothing.
    add(selection, kRadiatorRemoval, false);
    // The flags follow the order of the radiator's operations, 1021 and 1006. The second is set
    // because the engine removal has already brought 1006.
    EXPECT_THAT(answers.present, ElementsAre(false, true));
    EXPECT_EQ(selection.works.size(), before.size());
    // Only the missing operation is accepted, so the last work becomes 1021 and the coolant is not
    // entered twice.
    answers.operations = {{true, false}};
    add(selection, kRadiatorRemoval, false);
    EXPECT_THAT(valuesOf(selection.works, &__WORKS::KOMPLEX_ID).back(), 1021);
    EXPECT_EQ(answers.askedRepeated, 1); // the radiator was not there before

    // A deleted copy does not count.
    selection.works[0].RowState = RowState::Deleted;
    // Only the root was marked as deleted. Its operations are still there, so the choice comes up
    // and needs an answer, while the question about a repeated work must not.
    answers.operations = {{true, true, true, true, true}};
    add(selection, kEngineRemoval, false);
    EXPECT_EQ(answers.askedRepeated, 1);
}

TEST_F(WorkAdding, OnlyThePartOfASavedWorkIsStored)
{
    CAktCardItem item;
    ASSERT_TRUE(item.LoadRecord(1));
    {
        WorkSelection selection(item.record);
        add(selection, kEngineRemoval, false);
        selection.applyTo(item.record);
    }
    item.setMode(CardItemMode::Edit);
    ASSERT_TRUE(item.UpdateRecord());
    // The ID of the stored row is remembered to prove later that the part was put on this very row
    // and not on a second copy of the work.
    const qint64 root = value("select ID from AKTS_WORKS where AKTS_ID=1 and KOMPLEX_ID=1013");

    // A fresh selection is made from the saved record, so that its works are the stored rows.
    WorkSelection selection(item.record);
    answers.repeated = RepeatedWork::OnlyPart;
    answers.partToTake = 0;
    const WorkAddingResult result = add(selection, kEngineRemoval, true);
    EXPECT_THAT(result.lines, ElementsAre(ReplacedPartLine{"Двигатель в сборе", true}));
    // With OnlyPart a replacement adds no work, not even 1014, which a replacement would otherwise
    // bring.
    EXPECT_EQ(selection.works.size(), item.record.works.size());
    selection.applyTo(item.record);
    item.setMode(CardItemMode::Edit);
    ASSERT_TRUE(item.UpdateRecord());
    EXPECT_EQ(value("select PARTS_ID from AKTS_WORKS where ID=" + QString::number(root)), 1001);
}

TEST_F(WorkAdding, DeletingANewRootKeepsOrTakesItsOperations)
{
    WorkSelection selection(calculation(), rules());
    add(selection, kEngineRemoval, false);
    answers.operations = {{true, true}};
    add(selection, kRadiatorRemoval, false);
    // Five works of the engine and three of the radiator. 1006 is now there twice, once under each
    // root.
    ASSERT_EQ(selection.works.size(), 8);

    // These pointers lead to rows of the selection, so they are read before any row is deleted.
    std::vector<__WORKS*> accompanying;
    ASSERT_TRUE(CollectAccompanyingOperations(selection.works, selection.works[5], accompanying));
    // Just one 1006 is collected: the copy that came with the engine is not taken for the
    // radiator's.
    EXPECT_THAT(valuesOf(accompanying, [](const __WORKS* work) { return work->KOMPLEX_ID; }),
                ElementsAre(1021, 1006));

    selection.DeleteWork(selection.works[5], true);
    // New rows have nothing in the database to delete, so the root and its two operations vanish
    // from the list and 8 becomes 5.
    EXPECT_EQ(selection.works.size(), 5);
    selection.DeleteWork(selection.works[0], false);
    // With false the operations survive their root, but their link to it has to be cleared, or
    // they would point to a work that no longer exists.
    ASSERT_EQ(selection.works.size(), 4);
    for (const __WORKS& orphan : selection.works)
        EXPECT_EQ(orphan.ParentWork, WorkKey::None);

    // A stored row stays, marked.
    selection.works[0].RowState = RowState::Unchanged;
    // A row that came from the database must remain in the list as Deleted, otherwise the save
    // could not know what to remove.
    selection.DeleteWork(selection.works[0], false);
    EXPECT_EQ(selection.works[0].RowState, RowState::Deleted);
}

TEST_F(WorkAdding, AChainOfComplexesAccompaniesItsTop)
{
    // Root 1 holds 2, which holds 3: 3 comes with 2 and with 1, and 2 does not come with 3.
    CVectorOfPtr<__WORKS> works;
    const __WORKS& root = works.append({__KOMPLEX{.ID = 1, .IS_KOMPLEX = 1}, nullptr, 0, nullptr});
    const __KOMP_LIST first{.CHILD = 2, .PARENT = 1};
    const __KOMP_LIST second{.CHILD = 3, .PARENT = 2};
    const __WORKS& middle = works.append({__KOMPLEX{.ID = 2, .IS_KOMPLEX = 1}, &first, 0, &root});
    // Both operations name the root as their parent work, so the tie between 3 and 2 can only be
    // found through the composition line.
    const __WORKS& leaf = works.append({__KOMPLEX{.ID = 3}, &second, 0, &root});
    // The same complex as the leaf, but entered by itself: without a line and a parent it
    // accompanies nothing.
    const __WORKS& stranger = works.append({__KOMPLEX{.ID = 3}, nullptr, 0, nullptr});
    EXPECT_TRUE(IsAccompanyingOperation(works, root, leaf));
    EXPECT_TRUE(IsAccompanyingOperation(works, middle, leaf));
    EXPECT_FALSE(IsAccompanyingOperation(works, leaf, middle));
    EXPECT_FALSE(IsAccompanyingOperation(works, root, stranger));
}

TEST_F(WorkAdding, AComplexThatContainsItselfLoads)
{
    __KOMPLEX& geometry = find(kGeometryCheck);
    // The line leading back to the complex is dropped on loading, and the other operation stays.
    EXPECT_THAT(valuesOf(geometry.Links, &__KOMP_LIST::CHILD), ElementsAre(1001));
}

/// The search by name, plain and scrambled.
class WorksByName : public WorkAdding, public testing::WithParamInterface<int> {};

TEST_P(WorksByName, EveryWordIsFoundInAnyLetterCaseAndWithoutAPartName)
{
    // The demonstration's names are stored plain, so only rows stored now count.
    execute("update SETTINGS set BUILD=" + QString::number(GetParam()));
    // The settings are cached, so without this the new BUILD would not be seen and both runs would
    // test the same form of names.
    invalidateSettings();
    const auto store = [&](const QString& partName, const QString& name, qint64 kind) {
        _KOMPLEX own({.WORKS_NUM_ID = kind, .MODELS_ID = 1, .NAME = name, .PARTS_NAME = partName});
        // Both inserts share one transaction, and the first has to run before the second because
        // the hours refer to the ID it assigns.
        EXPECT_TRUE(committed([&] {
            DbInsert(own);
            _KOMP_MOD hours({.KOMPLEX_ID = own.ID, .MOD_MOD_ID = 1, .NORM = 1});
            DbInsert(hours);
        }));
        return own.ID;
    };
    const qint64 polishing = store("", "Полировка фар", 86);
    const qint64 painting = store("Дверь задняя", "окраска", 71);
    const qint64 preparing = store("Дверь задняя", "подготовка к окраске", 76);
    const qint64 repair = store("Дверь задняя", "ремонт", 41);

    const auto search = [&](const QString& name, WorkCategory category = WorkCategory::None) {
        _KOMPLEX works;
        works.MODELS_ID = 1;
        // The condition depends on how the names are stored, so it takes storedNames() from the
        // very table it will filter.
        works.Condition = WorksSearchCondition({.name = name, .category = category}, works.storedNames());
        std::vector<qint64> own;
        for (const __KOMPLEX& work : selected(works).Rows) {
            // Polishing is stored first, so the test's own rows are those from its ID upwards, and
            // the demonstration's works are left out.
            if (work.ID >= polishing)
                own.push_back(work.ID);
        }
        return own;
    };
    using testing::UnorderedElementsAre;
    EXPECT_THAT(search("фар полировка"), ElementsAre(polishing));
    EXPECT_THAT(search("ПОЛИРОВКА"), ElementsAre(polishing));
    // The hyphen separates words, and they are matched across the part name and the work name
    // together.
    EXPECT_THAT(search("дверь-задняя окраска"), ElementsAre(painting));
    EXPECT_THAT(search("Дверь"), UnorderedElementsAre(painting, preparing, repair));
    // Words match as pieces of the stored text: "окраске" occurs in the preparing work but not in
    // "окраска".
    EXPECT_THAT(search("окраске"), ElementsAre(preparing));
    EXPECT_THAT(search("двери кабриолет"), ElementsAre());
    // A quote in the input must give an empty result and not a broken query.
    EXPECT_THAT(search("дверь'"), ElementsAre());
    // The category admits kinds 71 and 76 and drops the repair, 41.
    EXPECT_THAT(search("дверь", WorkCategory::Painting), UnorderedElementsAre(painting, preparing));
}

// Each value is written to BUILD before anything is stored, so the same searches run once for each
// form of names.
INSTANTIATE_TEST_SUITE_P(Names, WorksByName, testing::Values(2110, 2111));

} // namespace
