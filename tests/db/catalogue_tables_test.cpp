/*
 * Checks the table records of the catalogue against a real database: which rows a mode selects,
 * what insert, update and delete leave behind, and how prices, conversion rules and complexes of
 * works are worked out. Rows are written by plain SQL or by DbInsert() and DbUpdate() inside
 * committed(), and read back through selected(), which gives the record filled with what was
 * found. Most of the tests share the tiny catalogue of the fixture and count on its identifiers;
 * the last one reads the demonstration data and compares the records with plain queries.
 */
#include "db/settings.h"
#include "db/tables/calculations.h"
#include "db/tables/part_groups.h"
#include "db/tables/people.h"
#include "db/tables/vehicles.h"
#include "db/tables/work_rates.h"
#include "db/tables/works.h"
#include "support/database_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

// The SQL in the tests writes these identifiers as bare 1, 2 and 3, so the numbers must stay as
// they are.
constexpr qint64 kRouble = 1, kDollar = 2, kEuro = 3;
const QDate kDay(2011, 9, 20);

/// A tiny catalogue of its own, written as an ordinary user.
class Catalogue : public DatabaseTest {
protected:
    Catalogue() : DatabaseTest(Contents::Working)
    {
        // The gaps are deliberate test data: modification 1 has no engine volume but names
        // modification 9 as its engine, part 3 has no prefix, and part 1 fits two modifications. A
        // row added here changes the expected lists of several tests.
        execute(
            "insert into FIRMS (ID, NAME, IS_IMPORT) values (1, 'Завод', 1), (10000, 'Свой', 0);"
            "insert into MODELS (ID, FIRMS_ID, NAME) values (1, 1, 'Первая'), (10000, 1, 'Своя');"
            "insert into MOD_MOD (ID, MODELS_ID, NAME, ENG_VOL, ENGINE_ID) values"
            " (9, 10000, '  Мотор', 1600, null), (1, 1, 'Седан', 0, 9), (2, 1, 'Универсал', 0, null);"
            "insert into PARTS (ID, CHNMOD, CHN, CHNSYF, NAME) values (1, 'AB120', '2803015', '', 'бампер'),"
            " (2, 'O''K1', '8402010', '01', 'капот'), (3, '', '1000260', '', 'двигатель');"
            "insert into PARTS_MOD (PARTS_ID, MOD_MOD_ID) values (1, 1), (1, 9), (2, 2), (3, 9);"
            "insert into MATERIALS (ID, NAME, UNIT_CODES_ID) values (1, 'Эмаль', 2);"
            "insert into GROUP_WORKS_PROFILES (ID, NAME) values (1, 'a'), (2, 'b')");
        connectAs(AccessMode::User);
    }

    static std::vector<qint64> partIds(const _PARTS& parts) { return valuesOf(parts.Rows, &__PARTS::ID); }
};

TEST_F(Catalogue, PartsAreSelectedInEveryWay)
{
    execute(
        "insert into FIGURES (ID) values (4); insert into PARTS_FIG (FIGURES_ID, PARTS_ID) values (4, 2)");
    // The second modification and the condition are properties of the record and have to be set
    // before it is selected.
    const auto select = [](PartsMode mode, qint64 id, qint64 extra = 0, const QString& condition = {}) {
        _PARTS parts({.ID = id});
        parts.ExtraModModId = extra;
        parts.Condition = condition;
        return selected(parts, mode);
    };
    using enum PartsMode;
    EXPECT_THAT(partIds(select(OfModification, 9)), ElementsAre(1, 3));
    EXPECT_THAT(partIds(select(OfFigure, 4)), ElementsAre(2));
    // Part 1 fits both modifications and is still listed once; part 3 comes from modification 9.
    EXPECT_THAT(partIds(select(OfTwoModifications, 1, 9)), ElementsAre(1, 3));
    // Part 2 meets the condition but fits neither modification, so part 3 alone is left.
    EXPECT_THAT(partIds(select(OfTwoModifications, 1, 9, "ID=2 or ID=3")), ElementsAre(3));
    EXPECT_THAT(partIds(select(OfModel, 1)), ElementsAre(1, 2));
    // Model 1 brings parts 1 and 2 and the extra modification 9 adds part 3; the condition then
    // drops part 2, whose number begins with 8.
    EXPECT_THAT(partIds(select(OfModel, 1, 9, "CHN < '8'")), ElementsAre(1, 3));
    // In this mode the condition is a join on the table's alias A. Part 1 has two links and yet
    // appears once.
    EXPECT_THAT(partIds(select(Joined, 0, 0, "join PARTS_MOD on PARTS_ID=A.ID")), ElementsAre(1, 2, 3));
    // This mode fills FoundIds with bare identifiers.
    EXPECT_THAT(select(Ids, 0, 0, "where ID>1").FoundIds, ElementsAre(2, 3));
    // The pieces of the number are joined by hyphens, and empty ones leave no hyphen behind, as
    // part 3 shows.
    EXPECT_EQ(select(One, 2).GetFullNumber(), "O'K1-8402010-01");
    EXPECT_EQ(select(One, 3).GetFullNumber(), "1000260");
    EXPECT_EQ(select(One, 1).GetDisplayName(), "Бампер");
    // Selecting one part fills the record itself and leaves its rows empty.
    EXPECT_THAT(partIds(select(One, 1)), IsEmpty());
}

TEST_F(Catalogue, APartNumberExistsOnlyOnce)
{
    // Equal to the stored AB120-2803015 although written differently: case does not count, nor do
    // zeros at the end of the prefix, nor a suffix made of zeros.
    _PARTS twin({.CHNMOD = "ab12", .CHN = "2803015", .CHNSYF = "00"});
    twin.Mode = PartsMode::UnlessNumberExists;
    _PARTS own({.CHNMOD = "1234", .CHN = "2803015", .FULL_NUM = "№ 1", .NAME = "щётка"});
    own.Mode = PartsMode::UnlessNumberExists;
    ASSERT_TRUE(committed([&] {
        // The insert is refused without an error, and the record takes the identifier of the part
        // that has the number, which is checked below as 1.
        EXPECT_FALSE(DbInsert(twin));
        EXPECT_TRUE(DbInsert(own));
        _PARTS_MOD link({own.ID, 2});
        EXPECT_TRUE(DbInsert(link));
        // Repeating a link is refused too, and the transaction still commits.
        EXPECT_FALSE(DbInsert(link));
        EXPECT_EQ(FindPartIdByNumber("12340", "2803015", "0"), own.ID);
        EXPECT_EQ(FindPartIdByNumber("o'k1", "8402010", "01"), 2);
        // The suffix 01 is part of the number, so leaving it out finds nothing; 0 stands for not
        // found.
        EXPECT_EQ(FindPartIdByNumber("o'k1", "8402010", ""), 0);
        EXPECT_EQ(FindPartIdByNumber("", "", ""), 0);
    }));
    EXPECT_EQ(twin.ID, 1);
    // A user's parts are numbered from ten million, apart from the small identifiers of the
    // fixture.
    EXPECT_EQ(own.ID, 10'000'000);
    EXPECT_THAT(selected(_PARTS_MOD({own.ID})).ModModIds, ElementsAre(2));

    own.NAME = "ёрш";
    // With the part alone given, the deletion takes both links of part 1.
    _PARTS_MOD links({1});
    ASSERT_TRUE(committed([&] { DbUpdate(own) && DbDelete(links); }));
    EXPECT_EQ(selected(_PARTS({.ID = own.ID}), PartsMode::One).NAME, "ёрш");
    // Deleting the part also removes its link to modification 2, so the links of parts 2 and 3 are
    // what remains.
    ASSERT_TRUE(committed([&] { DbDelete(own); }));
    EXPECT_THAT(column("select PARTS_ID from PARTS_MOD"), UnorderedElementsAre(2, 3));
}

TEST_F(Catalogue, PricesAreConvertedByTheRulesOfTheDay)
{
    // Part 1 has rouble prices from two sources and one in dollars, part 2 a rouble price of zero
    // and ten dollars, and part 3 euros alone.
    execute("insert into PARTS_MONEY (PARTS_ID, MONEY_ID, SOURCE_ID, COST_0, DATE_0) values"
            " (1, 1, 1, 500, '2010-01-01'), (1, 1, 10000, 600, '2011-01-01'), (1, 2, 1, 1, null),"
            " (2, 1, 1, 0, null), (2, 2, 1, 10, '2009-01-01'), (3, 3, 1, 7, null)");
    _CURS_MONEY rate({.MONEY_ID = kRouble, .CURS_MONEY_ID = kDollar, .CURS = 70, .CURS_DATE = kDay});
    _CONVERT_COST rules;
    rules.DST_MONEY_ID = kRouble;
    // The rule for euros is marked as deleted and must not be applied. The one for dollars adds 10
    // percent and takes its rate from the table of rates instead of a fixed coefficient.
    rules.Rows = {{{RowState::Deleted}, kRouble, kEuro, 0, 80},
                  {{RowState::New}, kRouble, kDollar, 10, __CONVERT_COST::kRateOfTheDay}};
    ASSERT_TRUE(committed([&] {
        DbInsert(rate);
        rate.CURS = 75;
        // Saving the rules a second time must work with the row states that the first saving left.
        DbUpdate(rate) && DbUpdate(rules) && DbUpdate(rules);
    }));
    EXPECT_THAT(valuesOf(selected(rate).Rows, &__CURS_MONEY::CURS), ElementsAre(75));
    EXPECT_EQ(selected(rate, RatesMode::All).Rows.size(), 1);

    const auto partsOn = [](QDate day) {
        // The rules are loaded for the given day and handed over before the selection, as the rows
        // need them to work out their prices.
        const CTransactionGuard guard(fb::Access::Read);
        _PARTS parts;
        parts.ConvertRules = std::make_shared<const ConvertRuleList>(LoadConvertRules(kRouble, day));
        return selected(parts, PartsMode::All).Rows;
    };
    const auto parts = partsOn(kDay);
    ASSERT_EQ(parts.size(), 3);
    // The rouble prices come first, the newer before the older, and the dollar price follows.
    EXPECT_THAT(valuesOf(parts[0].PriceList, &__ITEM_MONEY::COST_0), ElementsAre(600, 500, 1));
    EXPECT_TRUE(parts[0].GetPrice().amount == 600 && !parts[0].GetPrice().converted);
    const PartPrice converted = parts[1].GetPrice();
    // A stored price of zero does not count as a price, so the ten dollars are converted: 10 × 75
    // = 750, and 10 percent more makes 825.
    EXPECT_DOUBLE_EQ(converted.amount, 825);
    EXPECT_TRUE(converted.converted && converted.moneyId == kDollar && converted.date == QDate(2009, 1, 1));
    EXPECT_DOUBLE_EQ(__CONCL_PARTS(parts[1]).COST, 825);
    // Part 3 is priced in euros only, and without a rule for them its list stays empty.
    EXPECT_TRUE(parts[2].PriceList.empty());
    // No rate is stored for the next day, so the same rule gives no price.
    EXPECT_EQ(partsOn(kDay.addDays(1))[1].GetPrice().amount, 0);

    // The switch is global and is read when GetPrice() is called: the rows loaded before change
    // their answer. It is turned on again for the tests that follow.
    ConvertFromOtherCurrencies = false;
    EXPECT_EQ(parts[1].GetPrice().moneyId, 0);
    ConvertFromOtherCurrencies = true;

    _PARTS one({.ID = 3});
    // Asking for euros directly gives the stored price without any rule.
    one.PriceMoneyId = kEuro;
    EXPECT_EQ(selected(one, PartsMode::OneWithPrice).Rows[0].GetPrice().amount, 7);
}

TEST_F(Catalogue, ConversionRulesOfSeveralCurrenciesAreReplacedTogether)
{
    execute("insert into CONVERT_COST (DST_MONEY_ID, SRC_MONEY_ID, PERCENT, COEF, POS) values"
            " (1, 2, 0, 70, 0), (1, 3, 0, 80, 1), (2, 1, 0, 0.01, 0), (3, 1, 0, 0.02, 0)");
    // As a whole table is copied: the row part names none of the currencies.
    _CONVERT_COST rules;
    // Roubles and dollars appear here as target currencies, so their old rules give way to these
    // three; the rule for euros is not mentioned and must stay.
    rules.Rows = {{{}, kRouble, kEuro, 5, 90}, {{}, kDollar, kEuro, 0, 1.1}, {{}, kRouble, kDollar, 0, 75}};
    ASSERT_TRUE(committed([&] { DbUpdate(rules); }));
    const auto stored = selected(_CONVERT_COST()).Rows;
    EXPECT_THAT(valuesOf(stored, &__CONVERT_COST::DST_MONEY_ID),
                ElementsAre(kRouble, kRouble, kDollar, kEuro));
    // The order within a currency is that of the given rows, 90 before 75, and 0.02 is the
    // untouched rule for euros.
    EXPECT_THAT(valuesOf(stored, &__CONVERT_COST::COEF), ElementsAre(90, 75, 1.1, 0.02));
}

TEST_F(Catalogue, EveryPriceTableKeepsItsOwnKey)
{
    // The two numbers are a source or a profile. Zeros mark tables without such a key, where the
    // neighbouring row differs by currency instead.
    const std::tuple<QString, qint64, qint64> tables[] = {{kPartPricesTable, 1, 10000},
                                                          {kHourRatesTable, 1, 2},
                                                          {kMaterialPricesTable, 0, 0},
                                                          {kVehiclePricesTable, 0, 0}};
    for (const auto& [table, first, second] : tables) {
        SCOPED_TRACE(table.toStdString());
        _ITEM_MONEY price(table,
                          {.COST_0 = 5, .MONEY_ID = kRouble, .ITEM_ID = 1, .SOURCE_OR_PROFILE_ID = first});
        _ITEM_MONEY neighbour = price; // of another source or profile, or else of another currency
        (second ? neighbour.SOURCE_OR_PROFILE_ID : neighbour.MONEY_ID) = second ? second : kEuro;
        ASSERT_TRUE(committed([&] {
            DbInsert(price) && DbInsert(neighbour);
            // Changes one of two rows that differ in a single key column. An update with too short
            // a key would also change the neighbour's cost of 5.
            price.COST_0 = 6;
            price.DATE_0 = kDay;
            DbUpdate(price);
        }));
        EXPECT_EQ(
            selected(_ITEM_MONEY(table, {.MONEY_ID = kRouble, .ITEM_ID = 1, .SOURCE_OR_PROFILE_ID = first}))
                .DATE_0,
            kDay);
        // Both rows belong to item 1, so grouping by item gives one entry.
        EXPECT_EQ(selected(price, PriceMode::ByItem).PricesByItem.size(), 1u);
        ASSERT_TRUE(committed([&] { DbDelete(price); }));
        price.Condition = " where COST_0>0";
        // The neighbour must have survived the deletion with its cost unchanged.
        EXPECT_THAT(valuesOf(selected(price, PriceMode::ByCondition).Rows, &__ITEM_MONEY::COST_0),
                    ElementsAre(5));
    }
}

TEST_F(Catalogue, AUsersVehiclePriceLeavesTheCataloguesAlone)
{
    _ITEM_MONEY price(kVehiclePricesTable,
                      {.COST_0 = 100, .DATE_0 = kDay, .MONEY_ID = kRouble, .ITEM_ID = 1});
    price.Mode = PriceMode::UserPrice;
    ASSERT_TRUE(committed([&] {
        // The first call returns false, and yet its cost of 100 is what is read back below.
        EXPECT_FALSE(DbUpdate(price));
        // In this mode a changed catalogue price must not be stored: the 1 is lost, and just the
        // user's 150 arrives.
        price.COST_0 = 1;
        price.COST_USER = 150;
        EXPECT_TRUE(DbUpdate(price));
    }));
    const auto stored = selected(price, PriceMode::OneItem);
    EXPECT_EQ(stored.COST_0, 100);
    EXPECT_EQ(stored.GetEffectiveCost(), 150);
    // The user's price counts before the catalogue's and has no date, so the date of the catalogue
    // price must not be shown beside it.
    EXPECT_EQ(stored.GetEffectiveDate(), QDate());
}

TEST_F(Catalogue, UsersOwnRowsStartAboveTheSuppliedOnes)
{
    _PRICE_SOURCE source({.NAME = "Магазин № 1"});
    _MONEY money({.NAME = "Юань"});
    _MATERIALS material({.IS_USER = 1, .NAME = "Клей"});
    ASSERT_TRUE(committed([&] {
        // Own rows start at a different number in each table, here 10001, 10 and 41, and an insert
        // writes the new number back into its record.
        DbInsert(source) && DbInsert(money) && DbInsert(material);
        source.URL = material.NAME = "ё";
        // An update must not turn a user's material into a supplied one; the stored mark is still
        // 1 at the end.
        material.IS_USER = 0;
        DbUpdate(source) && DbUpdate(material);
    }));
    EXPECT_EQ(count("PRICE_SOURCE where ID=10001 and MONEY_ID is null and URL='ё'"), 1);
    EXPECT_EQ(selected(source).Rows.GetById(10001)->NAME, "Магазин № 1");
    EXPECT_EQ(money.ID, 10);
    const auto stored = selected(_MATERIALS({.ID = 41}), SelectMode::ById);
    EXPECT_TRUE(stored.NAME == "ё" && stored.IS_USER == 1 && stored.Rows.empty());
}

TEST_F(Catalogue, WorksAreScrambledByBuildAndStructure)
{
    execute("update SETTINGS set BUILD=2111");
    // The build has been changed by plain SQL behind the back of the loaded settings, which have
    // to be read again before a name is scrambled with it.
    invalidateSettings();
    _KOMPLEX work({.MODELS_ID = 1, .PARTS_ID = 1, .CHN = "abc", .NAME = "AB", .NOTE = "ё рама"});
    ASSERT_TRUE(committed([&] {
        DbInsert(work);
        _KOMP_MOD norm({.KOMPLEX_ID = work.ID, .MOD_MOD_ID = 2, .NORM = 3});
        // Inserting after a deletion proves that the norm can be stored again under the same key.
        DbInsert(norm) && DbDelete(norm) && DbInsert(norm);
        // The part of an operation is fixed when it is created: the update leaves PARTS_ID at 1,
        // as the count below requires.
        work.PARTS_ID = 2;
        DbUpdate(work);
    }));
    // Compares the stored bytes, because reading through the record would give back the plain
    // name.
    EXPECT_EQ(count("KOMPLEX where NAME=_win1251 x'BFBE' and PARTS_NAME is null and PARTS_ID=1"), 1);

    // When searching, MODELS_ID holds a modification: 2 finds the norm stored for modification 2,
    // and 1 finds nothing further down, although the operation belongs to model 1.
    _KOMPLEX search({.MODELS_ID = 2});
    search.Condition = " and CHN='abc'";
    const auto found = selected(search).Rows;
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].GetDisplayName(), "Abc - AB");
    EXPECT_EQ(found[0].NOTE, "ё рама");
    EXPECT_EQ(found[0].NORM, 3);
    EXPECT_TRUE(selected(_KOMPLEX({.ID = work.ID, .MODELS_ID = 1})).Rows.empty());
    // For this older structure the names are taken as they are.
    search.Version = 2101;
    EXPECT_FALSE(search.UseScrambledNames());
}

TEST_F(Catalogue, AComplexIsFlattenedIntoDistinctOperations)
{
    // 1 holds 2 and 3; 2 holds 3 (included) and 1 again; 4 has no hours; 5 is linked for another
    // modification.
    execute(
        "insert into KOMPLEX (ID, MODELS_ID, IS_KOMPLEX, NAME) values"
        " (1, 1, 1, 'a'), (2, 1, 1, 'b'), (3, 1, 0, 'c'), (4, 1, 0, 'd'), (5, 1, 0, 'e');"
        "insert into KOMP_MOD (KOMPLEX_ID, MOD_MOD_ID, NORM) select ID, 1, iif(ID=4, 0, 3) from KOMPLEX;"
        "insert into KOMP_LIST (ID, PARENT, CHILD, OP_CNT, PROCENT, INCL) values (1, 1, 2, 2, 0.5, 0),"
        " (2, 2, 3, 1, 1, 1), (3, 2, 1, 1, 1, 0), (4, 1, 3, 1, 1, 0), (5, 1, 4, 1, 1, 0), (6, 1, 5, 1, 1, 0);"
        "insert into KOMP_LIST_MOD (KOMP_LIST_ID, MOD_MOD_ID) select ID, iif(ID=6, 2, 1) from KOMP_LIST");
    // The root's norm is set by hand to 4, apart from the 3 in the table, so a work made from it
    // shows where its hours came from.
    __KOMPLEX root{.ID = 1, .NORM = 4};
    CVectorOfPtr<__KOMPLEX> operations;
    const CTransactionGuard guard(fb::Access::Read);
    ASSERT_TRUE(DbRun([&](fb::Statement& statement) { root.loadTree(statement, 1); }));
    // Operation 3 is reached by two ways and listed once, and the link from 2 back to 1 must not
    // lead round in a circle. Operation 4 drops out for its zero hours and 5 because its link is
    // for modification 2.
    root.CollectOperations(operations);

    // The tree is only a means: it is gone once the operations are collected, while the links stay
    // in the root.
    EXPECT_FALSE(root.Tree);
    EXPECT_THAT(valuesOf(operations, &__KOMPLEX::NAME), ElementsAre("b", "c"));
    ASSERT_THAT(valuesOf(root.Links, &__KOMP_LIST::PARENT), ElementsAre(1, 1));
    EXPECT_THAT(valuesOf(root.Links, &__KOMP_LIST::Count), ElementsAre(0, 1));

    // Without a link the count and the share are both 1, and the hours are the root's own 4.
    const __WORKS parent(root, nullptr, 0, nullptr);
    const __WORKS child(operations[0], &root.Links[0], 0, &parent);
    EXPECT_TRUE(parent.NORM == 4 && parent.OP_CNT == 1 && parent.PROCENT == 1);
    // The child keeps the key of its parent work, which is how the two rows are tied together.
    EXPECT_TRUE(child.NORM == 3 && child.PARENT_KOMPLEX_ID == 1 && child.ParentWork == parent.Key);
    EXPECT_NE(child.Key, parent.Key);
    // The table gives this operation 3 hours, but the first one already includes it, so its work
    // gets 0.
    EXPECT_EQ(__WORKS(operations[1], &root.Links[1], 0, &parent).NORM, 0);
}

TEST_F(Catalogue, MaterialsOfOperationsCarryTheirPrice)
{
    execute("insert into KOMPLEX (ID, MODELS_ID) values (1, 1), (2, 1);"
            "insert into KOMP_LIST (ID, PARENT, CHILD) values (1, 1, 2);"
            "insert into MAT_MONEY (MATERIALS_ID, MONEY_ID, COST_0) values (1, 1, 400), (1, 2, 5)");
    _MAT_OPER use({.MATERIALS_ID = 1, .MOD_MOD_ID = 2, .KOMPLEX_ID = 2});
    ASSERT_TRUE(committed([&] {
        DbInsert(use);
        use.QUANTITY = 1.5;
        DbUpdate(use);
    }));
    // The material costs 400 in roubles and 5 in dollars; the currency set here decides which of
    // them the row brings.
    use.PriceMoneyId = kDollar;
    const __CONCL_MATS material(selected(use, OperationMaterialsMode::OfOperation).Rows[0], "капот",
                                "8402010");
    EXPECT_TRUE(material.NAME == "Эмаль" && material.UNIT_CODES_ID == 2 && material.QUANTITY == 1.5 &&
                material.COST == 5);

    _MAT_OPER ofComplex({.MOD_MOD_ID = 2, .KOMPLEX_ID = 1});
    // The complex has no materials of its own, and they appear only when its child, operation 2,
    // is asked as well.
    EXPECT_EQ(selected(ofComplex, OperationMaterialsMode::OfOperation).Rows.size(), 0);
    EXPECT_EQ(selected(ofComplex, OperationMaterialsMode::OfChildren).Rows.size(), 1);
    // The use is stored for modification 2. Asking from modification 1 still finds it, because
    // both belong to model 1.
    ofComplex.MOD_MOD_ID = 1;
    EXPECT_EQ(selected(ofComplex, OperationMaterialsMode::OfModel).Rows.size(), 1);
    ASSERT_TRUE(committed([&] { DbDelete(use); }));
    EXPECT_EQ(count("MAT_OPER"), 0);
}

TEST_F(Catalogue, VehiclesTakeTheirEnginesAndWearFigures)
{
    EXPECT_THAT(valuesOf(selected(_MODELS(ModelsMode::Listed)).Rows, &__MODELS::ID), ElementsAre(1));
    EXPECT_EQ(selected(_FIRMS(kMakersTable), FirmsMode::Listed).Rows.size(), 1);
    EXPECT_EQ(selected(_FIRMS(kMakersTable), FirmsMode::AllWithOrigin).Rows.GetById(1)->IS_IMPORT, 1);

    const auto all = selected(_MOD_MOD()).Rows;
    // Only modification 1 names an engine, and the spaces before the engine's name are gone.
    EXPECT_THAT(valuesOf(all, &__MOD_MOD::ENGINE), ElementsAre("", "", "Мотор"));
    // Its own volume is 0, so the 1600 comes from the engine.
    EXPECT_EQ(all[2].ENG_VOL, 1600);
    _MOD_MOD one;
    one.ID = one.MODELS_ID = 1;
    EXPECT_EQ(selected(one, ModificationsMode::ById).NAME, "Седан");
    EXPECT_EQ(selected(one, ModificationsMode::OfModel).Rows.size(), 2);
    // The fixture stores no norms, so no modification of the model qualifies.
    EXPECT_EQ(selected(one, ModificationsMode::WithNorms).Rows.size(), 0);

    execute("insert into CLASS (ID, K_WEAR_IND, K_WEAR_COM) values (2, 5, 8);"
            "insert into PROBEG (ID, PROB_IND, PROB_COM) values (3, 15, 40);"
            "insert into IZNOS_KOEFS (ID, DT, DL) values (4, 0.05, 0.0025);"
            "update MOD_MOD set CLASS_ID=2, PROBEG_ID=3, IZNOS_KOEF_ID=4 where ID=1");
    _CLASS figures;
    // The identifier is that of the modification, which leads to the class and mileage rows.
    // UseKind 1 takes the columns ending in COM, 8 and 40, and 0 those ending in IND, here 15.
    figures.ID = figures.UseKind = 1;
    EXPECT_TRUE(selected(figures).K_WEAR == 8 && selected(figures).PROB == 40);
    figures.UseKind = 0;
    figures.Mode = WearFiguresMode::Coefficients;
    EXPECT_TRUE(selected(figures).DL == 0.0025 && selected(figures).PROB == 15);
}

using Demonstration = DatabaseTest;

TEST_F(Demonstration, ReadOnlyTablesGiveWhatIsStored)
{
    // Order counts in this comparison, so the record has to read its rows by ID, as the query
    // does.
    EXPECT_EQ(valuesOf(selected(_NORMA({.AFTER_2002 = 1})).Rows, &__NORMA::NORMA),
              column<double>("select NORMA from NORMA where AFTER_2002=1 order by ID"));
    EXPECT_EQ(valuesOf(selected(_GROUP_WORKS()).Rows, &__GROUP_WORKS::NAME),
              column<QString>("select NAME from GROUP_WORKS order by ID"));
    _COLORS color;
    color.ID = 5;
    EXPECT_EQ(selected(color, SelectMode::ById).Rows[0].KOEFF,
              value<double>("select KOEFF from COLORS where ID=5"));
    EXPECT_EQ(
        valuesOf(selected(_GROUPS_SUB(1)).Rows, &__GROUPS_SUB::NUM_GR),
        column<QString>(
            "select NUM_GR from GROUPS_SUB join GR_SUB_MOD on GR_SUB_ID=ID where MODELS_ID=1 order by 1"));

    _GROUPS_SUB group;
    group.NUM_GR = "2803";
    const auto texts =
        valuesOf(selected(_DAMAGES(selected(group, GroupsMode::ByNumber).ID)).Rows, &__DAMAGES::TEXT);
    // More than one text is required, since a shorter list would be sorted in any case.
    EXPECT_TRUE(texts.size() > 1 && std::ranges::is_sorted(texts));

    const auto areas = [](const QString& number, std::vector<qint64> modifications) {
        return valuesOf(selected(_AREAS({.PART_NUM = number, .ModModIds = std::move(modifications)})).Rows,
                        &__AREAS::FULL);
    };
    // The number is matched anywhere inside the stored one, and the order of the areas is left
    // open.
    EXPECT_THAT(areas("840201", {1}), UnorderedElementsAreArray(column<double>(
                                          "select \"FULL\" from AREAS join AREAS_MOD on AREAS_ID=ID where "
                                          "MOD_MOD_ID=1 and PART_NUM containing '840201'")));
    // An empty number and no modifications mean no restriction, so the whole table comes back.
    EXPECT_EQ(areas("", {}).size(), count("AREAS"));
    // A percent sign is searched for as a character and not as a wildcard, and the quotes in the
    // next case are plain text as well.
    EXPECT_THAT(areas("%", {}), IsEmpty());
    EXPECT_THAT(areas("' or ''='", {1, 2}), IsEmpty());
}

} // namespace
