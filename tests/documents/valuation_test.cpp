/*
 * Runs Recalculate over a calculation held in memory and checks the money figures it leaves in the
 * conclusion. The fixture fills two global caches with a few rows, and its tests change
 * coefficients, rows or dates and call totals(), which recalculates on every call. The helpers for
 * wear bounds, age steps and the salvage band are also called directly, at the edges of their
 * ranges.
 */
#include "db/caches.h"
#include "documents/valuation.h"
#include "support/testing.h"

namespace {

constexpr qint64 kReplacement = 1, kPainting = 2, kWithoutRate = 3;

/// No database: a new vehicle worth 10,000 with one part of 1,000, and every coefficient 1.
class Valuation : public testing::Test {
protected:
    Valuation()
    {
        // The group of kWithoutRate, 9, has no entry in hourRates below, so its hours cost
        // nothing.
        WorksNumCache = {{kReplacement, 1, 29}, {kPainting, 1, 70}, {kWithoutRate, 9, 40}};
        // The closing 2 is the percentage behind the loss of 220 expected below: 2 percent of the
        // value of 10,000 plus the part of 1,000.
        KoefUtsCache = {{0, 1000, 0, 1000, 0, 5, 2}};
        concl.SHOW_RATE = concl.K_WORK = concl.K_METAL = concl.K_UNITS = concl.K_MATS = 1;
        concl.MOD_COST_OLD = 10'000;
        calculation.hourRates = {{.GROUP_WORKS_ID = 1, .COST = 100}};
        calculation.parts.append({}).COST = 1000;
        setAge(12);
    }
    ~Valuation() override
    {
        // The caches outlive the fixture, so rows left here would reach whatever test runs next.
        WorksNumCache.Clear();
        KoefUtsCache.Clear();
    }

    // The accident falls on the 1st and the production on the 30th, so the age must be counted in
    // calendar months. Counting full months would turn 61 into 60 and pick the wrong step.
    void setAge(int months)
    {
        calculation.act.PRODUCE_DATE = QDate(2000, 11, 30);
        calculation.act.DTP_DATE = QDate(2000, 11, 1).addMonths(months);
    }
    __WORKS& addWork(qint64 kind, double norm)
    {
        __WORKS& work = calculation.works.append({});
        work.WORK_NUM_ID = kind;
        work.NORM = work.NORM_BASE = norm;
        return work;
    }
    // The reference points into concl, so the next call overwrites what an earlier one returned.
    const CalculationTotals& totals()
    {
        Recalculate(calculation);
        return concl.CalcTotals;
    }

    Calculation calculation;
    __CONCLUSIONS& concl = calculation.concl;
};

TEST_F(Valuation, CoefficientsApplyOnlyToTheCataloguesHours)
{
    concl.K_WORK = 2;
    concl.K_METAL = 1.5;
    addWork(kPainting, 1);
    addWork(kPainting, 1).NORM = 5;
    addWork(kReplacement, 1);
    addWork(kWithoutRate, 7);
    addWork(0, 1).COST_WORK = 4; // no category: counts among the replacements
    totals();
    // Painting: 1 h * 2 gives 200, and the row raised from 1 to 5 h gives (1 * 2 + 4) * 100 = 600,
    // since the 4 added hours take no coefficient. Replacement: 1 * 2 * 100 = 200, plus the row
    // priced at 4, doubled to 8. K_METAL touches neither.
    EXPECT_THAT(concl.WorkCategoryTotals, testing::ElementsAre(208, 0, 0, 0, 800));
}

TEST_F(Valuation, DeletedRowsNeverCount)
{
    concl.K_SMALL_PARTS = concl.K_DOP_MATS = 5;
    concl.MODE_MOD_COST = kComparativeApproach;
    concl.CALC_GODN_OSTAT = 1;
    addWork(kReplacement, 1).RowState = calculation.parts[0].RowState = RowState::Deleted;
    __CONCL_MATS& material = calculation.materials.append({});
    material.COST = material.QUANTITY = 1;
    material.RowState = RowState::Deleted;
    calculation.analogues = {{{RowState::Deleted}, 1, 1, 500}};
    calculation.salvage = {{{RowState::Deleted}, 1, 30}};
    EXPECT_EQ(totals().MARKET_VALUE_CMP + totals().SUM_CI + repairCost(concl), 0);
}

TEST_F(Valuation, OnlyAYoungAndLittleWornVehicleLosesValue)
{
    concl.MODE_MOD_COST = kCostApproach;
    concl.MOD_MOD_COST = 20'000;
    // Wear is tested against its bound as it is shown, with two decimals.
    const std::tuple<int, double, double, double> cases[] = {
        {60, 40, 220, 10'780},
        {61, 40, kNotCalculated, 11'000},
        {60, 39.99, 220, 10'782},
        {60, 1 * 1.2 + 0.4 * 97, 220, 10'780}, // by the norms: 40.00000000000001
        {60, 40.004, 220, 10'779.2},
        {60, 40.005, kNotCalculated, 10'999},
        {60, 40.01, kNotCalculated, 10'998},
        {0, 0, 0, 19'000}, // the age ranges are open below
    };
    for (const auto& [months, wear, loss, marketValue] : cases) {
        setAge(months);
        concl.WearBlock.Wear = wear;
        EXPECT_NEAR(totals().UTS, loss, 1e-9) << months << ' ' << wear;
        EXPECT_NEAR(totals().MARKET_VALUE_COST, marketValue, 1e-9) << months << ' ' << wear;
    }
}

TEST(WearBounds, AreTestedAsTheWearIsShown)
{
    // Both sides of the bound depend on rounding: 99.994 becomes 99.99 and is below 100, while
    // -0.004 becomes zero and is not below 0.
    const std::tuple<double, double, bool, bool> cases[] = {
        {99.994, 100, false, true},  {100, 100, false, false},  {100.00000000000001, 100, false, false},
        {100.005, 100, true, false}, {-0.004, 0, false, false}, {-1e-15, 0, false, false},
        {-0.005, 0, false, true},    {0.004, 0, false, false},
    };
    for (const auto& [wear, bound, above, below] : cases) {
        EXPECT_EQ(wearAbove(wear, bound), above) << wear;
        EXPECT_EQ(wearBelow(wear, bound), below) << wear;
    }
}

TEST_F(Valuation, AZeroDivisorGivesZeroAndMatchesNoRange)
{
    addWork(kReplacement, 1);
    concl.MOD_COST_OLD = 0;
    EXPECT_EQ(totals().UTS, 0);
    EXPECT_EQ(GetSummaryValue(concl, 531), 0);
    // One hour at 100 against a part of 1,000 makes 10.
    EXPECT_EQ(GetSummaryValue(concl, 532 | 0x400), 10);

    concl.MOD_COST_OLD = 10'000;
    calculation.parts.Clear();
    EXPECT_EQ(totals().UTS, 0);
    EXPECT_EQ(GetSummaryValue(concl, 532), 0);
}

TEST_F(Valuation, StepsIncludeTheirUpperLimit)
{
    const std::tuple<int, double, double> ages[] = {{60, 0.85, 1},   {61, 0.7, 1.08},  {96, 0.7, 1.08},
                                                    {120, 0.7, 1.2}, {121, 0.55, 1.2}, {240, 0.4, 1.2},
                                                    {241, 0.35, 1.2}};
    for (const auto& [months, salvageFactor, workKoef] : ages) {
        setAge(months);
        EXPECT_EQ(GetSalvageAgeFactor(calculation.act), salvageFactor) << months;
        EXPECT_EQ(workKoefForAge(CalcAutoAge(calculation.act)), workKoef) << months;
    }

    // At 20 the band is 0.5 to 0.6, so 0.7 is clamped to 0.6 or moved to the middle, 0.55. At 20.1
    // it is already 0.6 to 0.7. A share between the two belongs to no band and leaves the
    // coefficient as it was.
    const std::tuple<double, double, double, double> bands[] = {{85, 0.5, 0.95, 0.9},
                                                                {30, 0.65, 0.65, 0.65},
                                                                {20, 0.7, 0.55, 0.6},
                                                                {20.000000000000004, 0.5, 0.5, 0.5},
                                                                {20.1, 0.5, 0.65, 0.6}};
    for (const auto& [shares, koef, recalculated, clamped] : bands) {
        EXPECT_DOUBLE_EQ(AdjustGoKOp(shares, koef, OutOfBand::TakeMiddle), recalculated) << shares;
        EXPECT_DOUBLE_EQ(AdjustGoKOp(shares, koef, OutOfBand::Clamp), clamped) << shares;
    }
    totals();
    EXPECT_EQ(concl.GO_K_OP, 0); // salvage is off
}

} // namespace
