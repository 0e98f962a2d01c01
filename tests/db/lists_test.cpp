/*
 * Checks rows held in memory and the conditions that select them, from the row list's own
 * bookkeeping up to queries a real server must understand. The first tests need no database: a
 * small row type serves the list, and filters are judged by the text they produce. Search then
 * stores part names and looks them up again, running each test with names kept plain and
 * scrambled. The last tests compare caches and work categories with the tables behind them, and a
 * cache is read only while a lease on it is held, except where its emptying is checked.
 */
#include "db/caches.h"
#include "db/filters.h"
#include "db/tables/parts.h"
#include "db/work_category.h"
#include "support/database_test.h"

#include <numeric>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using enum RowState;

struct Letter : EditedRow {
    qint64 ID = 0;
};

CVectorOfPtr<Letter> threeRows()
{
    return {{{Changed}, 1}, {{New}, 2}, {{Deleted}, 3}};
}

TEST(RowList, MovesARowBeforeAnother)
{
    // The target is a position in the list before the move: taking row 0 to 2 puts it in front of
    // the row that stood at 2, giving 2, 1, 3. Moving 0 to 1 changes nothing, and neither does an
    // index outside the rows, such as 3 or -1.
    const std::tuple<int, int, std::vector<qint64>> cases[] = {
        {2, 0, {3, 1, 2}}, {0, 2, {2, 1, 3}}, {0, 1, {1, 2, 3}}, {0, 3, {1, 2, 3}}, {-1, 1, {1, 2, 3}}};
    for (const auto& [from, to, ids] : cases) {
        auto rows = threeRows();
        rows.MoveRow(from, to);
        EXPECT_EQ(valuesOf(rows, &Letter::ID), ids) << from << " to " << to;
    }
}

TEST(RowList, FollowsRowStates)
{
    auto rows = threeRows();
    for (Letter& row : rows)
        row.MarkChanged();
    // A new row must stay New and a deleted one Deleted, or a save would update a row not yet
    // stored or keep one meant to go.
    EXPECT_THAT(valuesOf(rows, &Letter::RowState), ElementsAre(Changed, New, Deleted));
    EXPECT_TRUE(rows.ResetRowStates(true));
    EXPECT_TRUE(rows.size() == 2 && !rows.HasChangedRows());

    rows = threeRows();
    rows.markDeleted(rows[0]);
    rows.markDeleted(rows[1]);
    // Row 1 is stored, so it stays in the list as Deleted; row 2 was New and simply leaves it. The
    // two left are 1 and 3.
    EXPECT_THAT(valuesOf(rows, &Letter::RowState), ElementsAre(Deleted, Deleted));
    EXPECT_FALSE(rows.ResetRowStates(false));
    EXPECT_THAT(valuesOf(rows, &Letter::ID), ElementsAre(1, 3));
}

TEST(RowList, SharesRowsOnlyWhenAsked)
{
    auto rows = threeRows();
    CVectorOfPtr<Letter> copy = rows, shared;
    // Copying the list copies the rows, while CopyPointers shares them: the new ID 20 shows here
    // but not in the copy, and the erased row lives on here.
    shared.CopyPointers(rows);
    rows.GetById(2)->ID = 20;
    rows.EraseRow(rows.FindById(20));
    EXPECT_THAT(valuesOf(rows, &Letter::ID), ElementsAre(1, 3));
    EXPECT_THAT(valuesOf(copy, &Letter::ID), ElementsAre(1, 2, 3));
    EXPECT_THAT(valuesOf(shared, &Letter::ID), ElementsAre(1, 20, 3));
}

TEST(Filters, EmptyFieldsAddNothing)
{
    ListFilter filter("select");
    // The values up to the first check all mean a field left empty: an ID of 0, either flag,
    // midnight, missing dates, -1, or text without a word. An empty ID list therefore restricts
    // nothing instead of matching nothing.
    filter.AddIdCondition("A", 0).addFlagCondition("A", kEither).AddIdListCondition("A", {});
    filter.AddTimeCondition("A", QTime(0, 0))
        .AddDateRangeCondition("A", {}, {})
        .AddNumberCondition("A", -1, 2);
    filter.AddTextCondition("A", "").AddTextCondition("A", " - ", TextMatchMode::EveryWord);
    EXPECT_EQ(filter.text(), "select");
    // A flag of 0 is a real condition, unlike an ID of 0.
    EXPECT_EQ(filter.addFlagCondition("F", 0).AddNumberCondition("N", 1250.5, 2).text(),
              "select where F = 0 and N = 1250.50");
}

TEST(Filters, InMemoryEveryFilledPatternMustMatch)
{
    TextFilter filter;
    filter.AddTextFilterPattern("");
    filter.AddTextFilterPattern("ёЖ");
    EXPECT_FALSE(filter.FailsTextFilter({"any", "xЁжx"}));
    // Patterns go by position: the match in the first text does not help, because the filled
    // pattern is asked of the second.
    EXPECT_TRUE(filter.FailsTextFilter({"ёж", "уж"}));
}

class Search : public DatabaseTest, public testing::WithParamInterface<fb::Names> {
protected:
    Search() : DatabaseTest(Contents::Working)
    {
        if (GetParam() == fb::Names::Scrambled)
            execute("update SETTINGS set BUILD=2111");
    }

    void addPart(const QString& name)
    {
        _PARTS part({.NAME = name});
        ASSERT_TRUE(committed([&] { DbInsert(part); }));
    }

    std::vector<QString> find(const QString& text, TextMatchMode mode,
                              LetterCase letterCase = LetterCase::Keep)
    {
        _PARTS parts;
        // Built without a select, the filter's text is the bare condition that the row set needs.
        parts.Condition =
            ListFilter({}, {}).AddTextCondition("NAME", text, mode, letterCase, parts.storedNames()).text();
        return valuesOf(selected(parts, PartsMode::All).Rows, &__PARTS::NAME);
    }
};

TEST_P(Search, TypedTextIsOnlyEverData)
{
    // Scrambled, "Щ" is an apostrophe and "¤" a backslash.
    const QStringList names{"x' or '1'='1", "конец\\", "\\'; delete from PARTS --",
                            "Щ or Щ",       "¤Щ?",     "втулка h"};
    for (const QString& name : names)
        addPart(name);
    // Raw SQL finds the typed text only if it was stored as typed, so this proves that the second
    // run really scrambles.
    EXPECT_EQ(count("PARTS where NAME='конец\\'"), GetParam() == fb::Names::Plain ? 1 : 0);

    using enum TextMatchMode;
    // Each name must find itself alone; if the first one ran as SQL, its always true condition
    // would return all six.
    for (const QString& name : names) {
        for (const TextMatchMode mode : {StartsWith, Contains, Equals, EveryWord})
            EXPECT_THAT(find(name, mode), ElementsAre(name)) << static_cast<int>(mode);
    }
    EXPECT_THAT(find("h-втул", EveryWord), ElementsAre("втулка h"));
    messages.expect("Символ «₽»");
    EXPECT_THAT(find("₽", Contains), IsEmpty());
}

TEST_P(Search, AWordIsFoundInAnyLetterCaseAndNoLetterForAnother)
{
    addPart("Фара правая");
    addPart("quick");
    EXPECT_THAT(find("фара ПРАВАЯ", TextMatchMode::EveryWord), ElementsAre("Фара правая"));
    EXPECT_THAT(find("Правая", TextMatchMode::Contains), ElementsAre("Фара правая"));
    // Scrambled, "a" and "q" become two forms of one letter.
    EXPECT_THAT(find("a", TextMatchMode::Contains), IsEmpty());
}

TEST_P(Search, AWordIsFoundInWhateverCaseItIsStoredIn)
{
    // Scrambled, "Ш", "Ы", "Б" and "У" are characters that a pattern gives a meaning of its own.
    const QStringList names{"ФАРА ПРАВАЯ", "фара левая", "Фара", "фАРа", "ШАЙБА ЫБУ", "шайба"};
    for (const QString& name : names)
        addPart(name);
    using enum TextMatchMode;
    // Contains disregards case even though find passes LetterCase::Keep by default.
    EXPECT_THAT(find("фара", Contains), UnorderedElementsAre("ФАРА ПРАВАЯ", "фара левая", "Фара", "фАРа"));
    EXPECT_THAT(find("ФаРа", Contains), UnorderedElementsAre("ФАРА ПРАВАЯ", "фара левая", "Фара", "фАРа"));
    EXPECT_THAT(find("правая фара", EveryWord), ElementsAre("ФАРА ПРАВАЯ"));
    EXPECT_THAT(find("йба ыбу", EveryWord), ElementsAre("ШАЙБА ЫБУ"));
    EXPECT_THAT(find("шайба", Contains), UnorderedElementsAre("ШАЙБА ЫБУ", "шайба"));
    EXPECT_THAT(find("ФАРА", StartsWith, LetterCase::Ignore),
                UnorderedElementsAre("ФАРА ПРАВАЯ", "фара левая", "Фара", "фАРа"));
    EXPECT_THAT(find("ШАЙБА", Equals, LetterCase::Ignore), ElementsAre("шайба"));
    EXPECT_THAT(find("Фара", Equals), ElementsAre("Фара")) << "a case kept is kept";
}

INSTANTIATE_TEST_SUITE_P(Names, Search, testing::Values(fb::Names::Plain, fb::Names::Scrambled));

using Lists = DatabaseTest;

TEST_F(Lists, ConditionsAreUnderstoodByTheServer)
{
    execute("update AKTS set AKT_DATE='2001-02-03', AKT_TIME='09:05:07', PLACE='Ёлкино', ACT_PROBEG=1250.5 "
            "where ID=2");
    std::vector<qint64> manyIds(3000);
    // Fills -2997 to 2, so that together with the second list, 2 and 3, only 2 is left. Older
    // Firebird servers take no more than 1500 values in one IN list.
    std::iota(manyIds.begin(), manyIds.end(), -2997);
    const auto ids = [&](auto add) {
        ListFilter filter("select ID from AKTS");
        add(filter);
        return column(filter.text());
    };
    EXPECT_THAT(ids([&](ListFilter& f) {
                    f.AddIdListCondition("ID", manyIds).AddIdListCondition("ID", {2, 3});
                }),
                ElementsAre(2));
    EXPECT_THAT(ids([](ListFilter& f) { f.AddDateRangeCondition("AKT_DATE", {}, QDate(2001, 2, 3)); }),
                ElementsAre(2));
    EXPECT_THAT(ids([](ListFilter& f) { f.AddTimeCondition("AKT_TIME", QTime(9, 5, 7)); }), ElementsAre(2));
    EXPECT_THAT(ids([](ListFilter& f) { f.AddNumberCondition("ACT_PROBEG", 1250.5, 2); }), ElementsAre(2));
    EXPECT_THAT(ids([](ListFilter& f) { f.AddTextCondition("PLACE", "ёЛК", TextMatchMode::StartsWith); }),
                ElementsAre(2));
    EXPECT_THAT(ids([](ListFilter& f) { f.AddTextCondition("PLACE", "ё_К%", TextMatchMode::Like); }),
                ElementsAre(2));
}

TEST_F(Lists, CachesLiveAsLongAsTheirHolders)
{
    CacheLease first = AcquireMoneyCache();
    execute("update MONEY set SYMBOL='' where ID=2");
    // The second lease shares the cache already loaded, so the old symbol is still shown after the
    // first lease ends. When the last one ends the cache is emptied, and the next lease reads the
    // table again.
    CacheLease second = AcquireMoneyCache();
    first.reset();
    EXPECT_EQ(GetMoneyText(2, MoneyText::NameWithSymbol), "Доллар США (USD)");
    EXPECT_EQ(MoneyToWords(2.01, 2, 2), "Два доллара 01 цент");
    EXPECT_EQ(MoneyToWords(2.01, 2, 99), "");
    second.reset();
    EXPECT_EQ(GetMoneyText(2, MoneyText::Name), "");
    first = AcquireMoneyCache();
    EXPECT_EQ(GetMoneyText(2, MoneyText::NameWithSymbol), "Доллар США");

    execute("update WORKS_NUM set NAME=null where ID=1");
    // Kept in an array to the end of the test, since a cache is emptied once it has no holder.
    const CacheLease held[] = {AcquireWorksNumCache(), AcquireUnitCodesCache(), AcquireKoefUtsCache()};
    EXPECT_EQ(GetWorksNumText(6, WorkText::CodeAndName), "05 | Регулировка");
    EXPECT_EQ(GetWorksNumCode(1), "");
    EXPECT_EQ(GetUnitCodeName(2, UnitText::Short), "кг");
    EXPECT_EQ(KoefUtsCache.size(), count("KOEF_UTS"));
}

TEST_F(Lists, WorkCategoriesAgreeBetweenProgramAndServer)
{
    // The pairs stand at the edges of the ranges: 28 ends category 3, 29 alone is 1, and 30 begins
    // 2. The codes -1 and 100, just outside, give 0.
    const std::pair<int, int> categories[] = {{-1, 0}, {0, 4},  {19, 4}, {20, 3}, {28, 3}, {29, 1}, {30, 2},
                                              {65, 2}, {66, 1}, {69, 1}, {70, 5}, {98, 5}, {99, 4}, {100, 0}};
    for (const auto& [code, category] : categories)
        EXPECT_EQ(categoryOfWorkCode(code), static_cast<WorkCategory>(category)) << code;

    const CacheLease works = AcquireWorksNumCache();
    std::size_t found = 0;
    for (const WorkCategory category : kWorkCategories) {
        const auto ids = column("select WORKS_NUM_ID from (select ID as WORKS_NUM_ID from WORKS_NUM) where" +
                                GetWorkCategoryCondition(category));
        EXPECT_THAT(valuesOf(ids, GetWorkCategory), testing::Each(category));
        found += ids.size();
    }
    // The Each matcher also passes for an empty list, so the total must show that no work was left
    // out of every category.
    EXPECT_EQ(found, WorksNumCache.size());
}

} // namespace
