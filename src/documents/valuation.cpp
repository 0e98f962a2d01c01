/*
 * Computes the money side of a calculation: works, parts, materials, loss of value, market value
 * and salvage. Recalculate runs the steps in a fixed order and leaves the results in the
 * conclusion's totals, from which the later steps and the summary functions read them. Single
 * amounts come from small functions that pick a manual figure or a listed price times a
 * coefficient. The remaining functions look up coefficients by age, wear or percentage in fixed
 * tables or caches.
 */
#include "documents/valuation.h"

#include "common/numbers.h"
#include "common/report_fields.h"
#include "db/caches.h"

#include <limits>
#include <numeric>

namespace {

constexpr double kMonthsInYear = 12;
// Both loss limits are inclusive: a car of exactly 5 years with 40 percent wear still gets a loss
// of value.
constexpr double kMaxAgeForLossYears = 5;
constexpr double kMaxWearForLossPercent = 40;
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

/// A row of a table that is entered by a number: it holds up to and including `limit`.
template <class Value>
struct Step {
    double limit;
    Value value;
};

// Steps must ascend by limit. The last one is not tested but serves as the fallback, so a value is
// found for each number: in kWorkKoefByAge 8 gives 1.08 and 8.1 gives 1.2.
template <class Value, std::size_t Size>
const Value& lookUp(const Step<Value> (&steps)[Size], double number)
{
    return std::find_if(steps, steps + Size - 1, [&](const auto& step) { return number <= step.limit; })
        ->value;
}

struct Band {
    double lower;
    double upper;
};

constexpr Step<double> kWorkKoefByAge[] = {{5, 1}, {8, 1.08}, {kUnbounded, 1.2}};
constexpr Step<double> kSalvageFactorByAge[] = {
    {5, 0.85}, {10, 0.7}, {15, 0.55}, {20, 0.4}, {kUnbounded, 0.35}};
constexpr Step<Band> kDamageBandByShares[] = {
    {20, {0.5, 0.6}}, {40, {0.6, 0.7}}, {60, {0.7, 0.8}}, {80, {0.8, 0.9}}, {kUnbounded, {0.9, 1.0}}};

// Rows marked as deleted stay in the list until the save, so they are counted as 0 here. The
// amount may be a callable or a pointer to a member.
template <class Row, class Amount>
double sum(const CVectorOfPtr<Row>& rows, Amount amount)
{
    double total = 0;
    for (const Row& row : rows)
        total += row.isDeleted() ? 0 : std::invoke(amount, row);
    return total;
}

double percentOf(double amount, double percent)
{
    return amount * percent / 100;
}

// A zero or negative percentage adds nothing, so a surcharge never lowers a total.
double surcharge(double amount, double percent)
{
    return percent > 0 ? percentOf(amount, percent) : 0;
}

// Empty when there is no whole to compare with, which lets callers tell that from a true 0
// percent.
std::optional<double> asPercentOf(double amount, double whole)
{
    return whole == 0 ? std::nullopt : std::optional(amount / whole * 100);
}

double valueBeforeAccident(const __CONCLUSIONS& concl)
{
    return concl.MOD_COST_OLD * concl.SHOW_RATE;
}

void totalWorks(Calculation& calculation)
{
    // These totals lie outside CalcTotals, so the reset in Recalculate does not reach them;
    // without this line each run would add to the last.
    calculation.concl.WorkCategoryTotals = {};
    for (const __WORKS& work : calculation.works) {
        if (!work.isDeleted())
            calculation.concl.GetCategoryTotal(GetWorkCategory(work.WORK_NUM_ID)) +=
                workAmount(calculation, work);
    }
}

void totalParts(__CONCLUSIONS& concl, const CVectorOfPtr<__CONCL_PARTS>& parts)
{
    const auto partsAt = [&](PartWear wear) {
        return sum(parts,
                   [&](const auto& part) { return CalcPartCost(concl, part, PartQuantity::Line, wear); });
    };
    CalculationTotals& totals = concl.CalcTotals;
    // With parts of 1000, a 2 percent surcharge and a common wear of 30, small parts come to 20,
    // or 14 with wear. SUM_PARTS is then 1020 and, if no part has its own wear, SUM_PARTS_WEAR is
    // 714.
    totals.SUM_SMALL_PARTS = surcharge(partsAt(PartWear::Without), concl.K_SMALL_PARTS);
    totals.SUM_SMALL_PARTS_WEAR =
        totals.SUM_SMALL_PARTS - percentOf(totals.SUM_SMALL_PARTS, concl.WearBlock.Wear);
    totals.SUM_PARTS = partsAt(PartWear::Without) + totals.SUM_SMALL_PARTS;
    totals.SUM_PARTS_WEAR = partsAt(PartWear::With) + totals.SUM_SMALL_PARTS_WEAR;
}

void totalMaterials(__CONCLUSIONS& concl, const CVectorOfPtr<__CONCL_MATS>& materials)
{
    const double listed =
        sum(materials, [&](const auto& material) { return materialAmount(concl, material); });
    // The surcharge is taken on the listed materials only: 500 at 10 percent adds 50, and SUM_MATS
    // becomes 550.
    concl.CalcTotals.SUM_DOP_MATS = surcharge(listed, concl.K_DOP_MATS);
    concl.CalcTotals.SUM_MATS = listed + concl.CalcTotals.SUM_DOP_MATS;
}

double lossOfValue(const __CONCLUSIONS& concl, const __AKTS& act)
{
    if (CalcAutoAge(act) > kMaxAgeForLossYears || wearAbove(concl.WearBlock.Wear, kMaxWearForLossPercent))
        return kNotCalculated;
    return CalcUts(concl, act);
}

double meanOfAnalogues(const __CONCLUSIONS& concl, const CVectorOfPtr<__CONCL_MOD_COST>& analogues)
{
    // Counts the rows not marked as deleted, so the divisor matches the rows that enter the sum.
    const double count = sum(analogues, [](const auto&) { return 1; });
    return count == 0
               ? 0
               : sum(analogues, [&](const auto& offer) { return offer.COST * concl.SHOW_RATE; }) / count;
}

/// Цоа + Cоб + Cком − Cфиз − Cдеф − Cф − Cэ − УТС
double valueByCostApproach(const __CONCLUSIONS& concl)
{
    const double physicalWear = percentOf(concl.MOD_MOD_COST, concl.WearBlock.Wear);
    const double undamaged = concl.MOD_MOD_COST + concl.COST_DOP_OBORUD + concl.COST_DOP_KOMPL -
                             physicalWear - concl.COST_FUNK_USTAR - concl.COST_ECON_USTAR;
    // The marker for a loss that does not apply must not enter the arithmetic as a number.
    const double loss = concl.CalcTotals.UTS == kNotCalculated ? 0 : concl.CalcTotals.UTS;
    // Only the undamaged value is multiplied by SHOW_RATE; the repair cost and the loss already
    // contain it.
    return undamaged * concl.SHOW_RATE - repairCost(concl) - loss;
}

/// Сго = Ц × Кз × Кв × Коп × ΣCi / 100
void valueSalvage(__CONCLUSIONS& concl, const __AKTS& act, const CVectorOfPtr<__CONCL_GODN_OSTAT>& items)
{
    CalculationTotals& totals = concl.CalcTotals;
    totals.SUM_CI = sum(items, &__CONCL_GODN_OSTAT::PROCENT);
    // The adjusted coefficient is written back into the conclusion, not just used here. With
    // shares of 30 the band is 0.6 to 0.7, so 0.9 is replaced by 0.65.
    concl.GO_K_OP = AdjustGoKOp(totals.SUM_CI, concl.GO_K_OP, OutOfBand::TakeMiddle);
    // A value of 10000, GO_K_Z of 1, an age of 5 years, a coefficient of 0.65 and shares of 30
    // give 10000 × 0.85 × 0.65 × 30 / 100 = 1657.5.
    totals.GODN_OSTAT_VALUE = percentOf(
        valueBeforeAccident(concl) * concl.GO_K_Z * GetSalvageAgeFactor(act) * concl.GO_K_OP, totals.SUM_CI);
}

} // namespace

std::optional<double> repairAsPercentOfValue(const __CONCLUSIONS& concl)
{
    return asPercentOf(repairCost(concl), valueBeforeAccident(concl));
}

std::optional<double> worksAsPercentOfGoods(const __CONCLUSIONS& concl)
{
    return asPercentOf(worksTotal(concl), concl.CalcTotals.SUM_PARTS + concl.CalcTotals.SUM_MATS);
}

// The order matters: the loss of value needs the totals of works, parts and materials, and the
// cost approach needs the loss as well.
void Recalculate(Calculation& calculation)
{
    __CONCLUSIONS& concl = calculation.concl;
    concl.CalcTotals = {};
    totalWorks(calculation);
    totalParts(concl, calculation.parts);
    totalMaterials(concl, calculation.materials);
    concl.CalcTotals.UTS = lossOfValue(concl, calculation.act);
    // The approaches are separate bits, so one calculation may use both; the value of an approach
    // not chosen stays as the reset left it.
    if (concl.MODE_MOD_COST & kComparativeApproach)
        concl.CalcTotals.MARKET_VALUE_CMP = meanOfAnalogues(concl, calculation.analogues);
    if (concl.MODE_MOD_COST & kCostApproach)
        concl.CalcTotals.MARKET_VALUE_COST = valueByCostApproach(concl);
    if (concl.CALC_GODN_OSTAT)
        valueSalvage(concl, calculation.act, calculation.salvage);
}

// Age in years at the accident, by whole months and without days: produced in November 2015 and
// damaged in February 2020 gives 5 - 9 / 12 = 4.25. With either date missing it is 0, which the
// age tables treat as a new car.
double CalcAutoAge(const __AKTS& act)
{
    if (IsEmptyDate(act.DTP_DATE) || IsEmptyDate(act.PRODUCE_DATE))
        return 0;
    return act.DTP_DATE.year() - act.PRODUCE_DATE.year() +
           (act.DTP_DATE.month() - act.PRODUCE_DATE.month()) / kMonthsInYear;
}

bool IsPaintingWork(qint64 worksNumId)
{
    return GetWorkCategory(worksNumId) == WorkCategory::Painting;
}

// A norm that differs from its base is taken as final. An unchanged norm of 2 hours with K_WORK
// 1.2 and K_METAL 1.1 gives 2.64 for painting and 2.4 for other work; changed to 3, it stays 3.
double GetWorkNormHours(const __CONCLUSIONS& concl, const __WORKS& work)
{
    if (work.NORM != work.NORM_BASE)
        return work.NORM;
    return work.NORM * concl.K_WORK * (IsPaintingWork(work.WORK_NUM_ID) ? concl.K_METAL : 1);
}

// The price of one norm hour, which workAmount multiplies by the hours. The work's own price wins
// over the hour rate of its group; an unknown kind of work or a group without a rate gives 0.
double GetWorkCost(const Calculation& calculation, const __WORKS& work, double factor)
{
    if (work.COST_WORK != 0)
        return work.COST_WORK * factor;
    const __WORKS_NUM* kind = WorksNumCache.GetById(work.WORK_NUM_ID);
    if (!kind)
        return 0;
    const auto rate = std::ranges::find(calculation.hourRates, kind->GROUP_WORKS_ID,
                                        &__GROUP_WORKS_CONCL_MONEY::GROUP_WORKS_ID);
    return rate == calculation.hourRates.end() ? 0 : rate->COST * factor;
}

double workAmount(const Calculation& calculation, const __WORKS& work)
{
    return GetWorkCost(calculation, work, calculation.concl.SHOW_RATE) *
           GetWorkNormHours(calculation.concl, work);
}

double workKoefForAge(double age)
{
    return lookUp(kWorkKoefByAge, age);
}

double GetPartWear(const __CONCLUSIONS& concl, const __CONCL_PARTS& part)
{
    return part.WearBlock.IZNOS_CALCTYPE == IZNOS_PARAMS::kNoOwnWear ? concl.WearBlock.Wear
                                                                     : part.WearBlock.Wear;
}

// A manual price replaces the listed one together with K_UNITS. A part at 100 with K_UNITS 1.5,
// quantity 2 and SHOW_RATE 1 costs 300 as a line, or 180 at 40 percent wear. Other than for a
// line, neither the quantity nor SHOW_RATE is applied.
double CalcPartCost(const __CONCLUSIONS& concl, const __CONCL_PARTS& part, PartQuantity quantity,
                    PartWear wear)
{
    double cost = part.COST_MANUAL != 0 ? part.COST_MANUAL : part.COST * concl.K_UNITS;
    if (quantity == PartQuantity::Line)
        cost = cost * part.KOL * concl.SHOW_RATE;
    return wear == PartWear::With ? cost - percentOf(cost, GetPartWear(concl, part)) : cost;
}

double CalcItemCost(const __CONCL_MATS& material, double koef, double factor)
{
    // A manual price of 0 counts as not given, and koef applies only to the listed price.
    return (material.COST_MANUAL != 0 ? material.COST_MANUAL : material.COST * koef) * factor;
}

double materialAmount(const __CONCLUSIONS& concl, const __CONCL_MATS& material)
{
    return CalcItemCost(material, concl.K_MATS, concl.SHOW_RATE) * material.QUANTITY;
}

double worksTotal(const __CONCLUSIONS& concl)
{
    return std::accumulate(concl.WorkCategoryTotals.begin(), concl.WorkCategoryTotals.end(), 0.0);
}

double repairCost(const __CONCLUSIONS& concl)
{
    return concl.CalcTotals.SUM_MATS + worksTotal(concl) + concl.CalcTotals.SUM_PARTS;
}

double repairCostWithWear(const __CONCLUSIONS& concl)
{
    return concl.CalcTotals.SUM_MATS + worksTotal(concl) + concl.CalcTotals.SUM_PARTS_WEAR;
}

double GetSummaryValue(const __CONCLUSIONS& concl, int code)
{
    // clang-format off
    switch (fieldNumber(code)) {
    case 420: case 421: case 422: return worksTotal(concl);
    case 430: case 433: case 434: return concl.CalcTotals.SUM_PARTS;
    case 431: case 432:           return concl.CalcTotals.SUM_PARTS_WEAR;
    case 440: case 441: case 442: return concl.CalcTotals.SUM_MATS;
    case 450: case 453: case 454: return repairCost(concl);
    case 451: case 452:           return repairCostWithWear(concl);
    // A percentage that cannot be computed is reported as 0.
    case 531:                     return repairAsPercentOfValue(concl).value_or(0);
    case 532:                     return worksAsPercentOfGoods(concl).value_or(0);
    default:                      return 0;
    }
    // clang-format on
}

bool wearAbove(double wear, double bound)
{
    // Rounded first, so that digits beyond kWearDecimals cannot push the wear over the bound.
    return RoundNumber(wear, kWearDecimals) > bound;
}

bool wearBelow(double wear, double bound)
{
    return RoundNumber(wear, kWearDecimals) < bound;
}

// The percentages include the lower bound and the age includes the upper one, so adjoining ranges
// do not overlap: an age of exactly 3 belongs to the range that ends at 3, not to the one that
// begins there.
bool IsInUtsRange(const __KOEF_UTS& range, double repairPercent, double worksPercent, double age)
{
    return range.A_BEG <= repairPercent && repairPercent < range.A_END && range.B_BEG <= worksPercent &&
           worksPercent < range.B_END && range.Y_BEG < age && age <= range.Y_END;
}

double GetUtsCoefficient(const __CONCLUSIONS& concl, const __AKTS& act)
{
    const auto repairPercent = repairAsPercentOfValue(concl);
    const auto worksPercent = worksAsPercentOfGoods(concl);
    if (!repairPercent || !worksPercent)
        return 0;
    const auto range = std::ranges::find_if(KoefUtsCache, [&](const __KOEF_UTS& candidate) {
        return IsInUtsRange(candidate, *repairPercent, *worksPercent, CalcAutoAge(act));
    });
    // The first matching range wins, and with none the coefficient is 0, and so is the loss.
    return range == KoefUtsCache.end() ? 0 : range->KOEF;
}

double CalcUts(const __CONCLUSIONS& concl, const __AKTS& act)
{
    // A value of 10000, a repair of 2000 and a coefficient of 1.5 give a loss of 180.
    return percentOf(valueBeforeAccident(concl) + repairCost(concl), GetUtsCoefficient(concl, act));
}

double GetSalvageAgeFactor(const __AKTS& act)
{
    return lookUp(kSalvageFactorByAge, CalcAutoAge(act));
}

// A coefficient within the band is kept. For shares of 20 the band is 0.5 to 0.6, so 0.75 becomes
// 0.6 with Clamp and 0.55 with TakeMiddle.
double AdjustGoKOp(double sumOfShares, double koef, OutOfBand rule)
{
    // Shares that add up to a band's limit on paper must not pass it by a binary rounding error.
    constexpr double kSummingError = 1e-9;
    const auto [lower, upper] = lookUp(kDamageBandByShares, sumOfShares - kSummingError);
    const double clamped = std::clamp(koef, lower, upper);
    return clamped == koef || rule == OutOfBand::Clamp ? clamped : (lower + upper) / 2;
}
