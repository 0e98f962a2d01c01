#pragma once

// The valuation arithmetic. Nothing here rounds, shows or reads the database: the kinds of work and the
// ranges of the loss of value come from `WorksNumCache` and `KoefUtsCache`, which the caller holds. Amounts
// are in the display currency unless a comment says otherwise; deleted rows never count.

#include "db/tables/acts.h"
#include "db/tables/calculation_details.h"
#include "db/tables/calculations.h"
#include "db/tables/vehicles.h"
#include "db/tables/work_rates.h"
#include "db/tables/works.h"

/// A calculation with everything that its figures come from.
struct Calculation {
    __CONCLUSIONS concl;
    __AKTS act;
    __MOD_MOD modification;
    CVectorOfPtr<__WORKS> works; ///< the act's, then the calculation's own
    CVectorOfPtr<__GROUP_WORKS_CONCL_MONEY> hourRates;
    CVectorOfPtr<__CONCL_PARTS> parts;
    CVectorOfPtr<__CONCL_MATS> materials;
    CVectorOfPtr<__CONCL_MOD_COST> analogues;
    CVectorOfPtr<__CONCL_GODN_OSTAT> salvage;

    qint64 id() const { return concl.ID; }
    /// Edits of the lists show in their row states.
    bool operator==(const Calculation& other) const { return concl == other.concl; }
};

/// Bits of MODE_MOD_COST.
inline constexpr short kComparativeApproach = 1;
inline constexpr short kCostApproach = 2;

/// Wear is shown, typed and stored with this many decimals, and tested against its bounds as it is shown: by
/// the norms 1.2 + 0.4 × 97 is a hair over 40 in binary, and exactly 40,00 to the expert.
inline constexpr int kWearDecimals = 2;
/// Per cent against per cent.
bool wearAbove(double wear, double bound);
bool wearBelow(double wear, double bound);

/// As the loss of marketable value: the vehicle is too old or too worn to have any.
inline constexpr double kNotCalculated = -1;

/// Fills every total of `calculation.concl`, and brings GO_K_OP into its band.
void Recalculate(Calculation& calculation);

/// Years from production to the accident, by whole months; 0 when either date is missing.
double CalcAutoAge(const __AKTS& act);

// Works
bool IsPaintingWork(qint64 worksNumId);
/// The hours that are paid for. Those that the user has set stand as they are.
double GetWorkNormHours(const __CONCLUSIONS& concl, const __WORKS& work);
/// The price of one hour of the work, times `factor`; 0 when its group has no rate.
double GetWorkCost(const Calculation& calculation, const __WORKS& work, double factor);
double workAmount(const Calculation& calculation, const __WORKS& work);
/// K_WORK of a new calculation, when the settings ask for one by age.
double workKoefForAge(double age);

// Parts
enum class PartQuantity {
    One,  ///< in the calculation's currency
    Line, ///< all KOL of them, in the display currency
};
enum class PartWear { Without, With };

/// Per cent.
double GetPartWear(const __CONCLUSIONS& concl, const __CONCL_PARTS& part);
double CalcPartCost(const __CONCLUSIONS& concl, const __CONCL_PARTS& part, PartQuantity quantity,
                    PartWear wear);

// Materials
/// The price of one unit times `factor`; `koef` applies to the catalogue's price only.
double CalcItemCost(const __CONCL_MATS& material, double koef, double factor);
double materialAmount(const __CONCLUSIONS& concl, const __CONCL_MATS& material);

// Results, from the totals of the last `Recalculate`
double worksTotal(const __CONCLUSIONS& concl);
double repairCost(const __CONCLUSIONS& concl);
double repairCostWithWear(const __CONCLUSIONS& concl);
/// The result that a report field number stands for, 420 to 532; 0 for any other. Kind flags are ignored.
double GetSummaryValue(const __CONCLUSIONS& concl, int code);
/// The repair cost as a percentage of the value before the accident (A of the loss of value); none without
/// that value.
std::optional<double> repairAsPercentOfValue(const __CONCLUSIONS& concl);
/// The works as a percentage of parts and materials (B of the loss of value); none without those.
std::optional<double> worksAsPercentOfGoods(const __CONCLUSIONS& concl);

// Loss of marketable value
bool IsInUtsRange(const __KOEF_UTS& range, double repairPercent, double worksPercent, double age);
/// 0 when no range holds the calculation.
double GetUtsCoefficient(const __CONCLUSIONS& concl, const __AKTS& act);
double CalcUts(const __CONCLUSIONS& concl, const __AKTS& act);

// Salvage value
/// Кв.
double GetSalvageAgeFactor(const __AKTS& act);

enum class OutOfBand { TakeMiddle, Clamp };
/// Коп, brought into the band that the sum of the salvage shares allows.
double AdjustGoKOp(double sumOfShares, double koef, OutOfBand rule);
