#pragma once

// The wear of a vehicle or of one of its parts, in per cent, by the kinds of calculation that the
// methodologies give. Nothing here shows anything; only `readWearFigures` reads the database.

#include "documents/valuation.h"

#include <span>

/// The values of IZNOS_CALCTYPE.
enum class WearKind : short {
    Own = 0,        ///< the expert's own figure
    ByValue = 1,    ///< by the value now against a new vehicle's
    ByMileage = 2,  ///< by age and mileage
    ByNorms = 3,    ///< by the depreciation norms of a business's vehicle
    Components = 4, ///< components in general
    Body = 5,
    Tyres = 6,
    Battery = 7,
    Plastic = 8,
};

QString wearKindText(WearKind kind);

/// In the order they are offered. A part with its own wear has the kinds of parts; the vehicle, and a part
/// that takes the vehicle's wear, those of the vehicle.
enum class WearSubject { Vehicle, OwnPartWear };
QList<WearKind> offeredWearKinds(short metodik, WearSubject subject);
/// What a calculation that has none yet starts with.
WearKind firstWearKind(short metodik);

/// What the formulas take from the calculation, its act and the vehicle's catalogue rows.
struct WearFigures {
    double annualWear = 0;  ///< И2, per cent a year
    double mileageNorm = 0; ///< Пс, thousand km a year
    double ageKoef = 0;     ///< ΔТ
    double mileageKoef = 0; ///< ΔL
    double age = 0;         ///< Дф, years
    double mileage = 0;     ///< Пф, thousand km; by the norm when the odometer cannot be trusted
    bool odometerTrusted = true;
    double minimumTread = 0; ///< Ндоп, mm
    double newCost = 0;      ///< C0, in the calculation's currency
    double costBefore = 0;   ///< Ct, the same
};

/// `reference` holds the figures of the catalogue that the methodology uses; those it lacks are 0.
WearFigures wearFiguresOf(const Calculation& calculation, const __CLASS& reference);
/// Reads the catalogue in a transaction of its own. A figure that is not found is 0.
WearFigures readWearFigures(const Calculation& calculation);

/// The regions that А3 tells apart, by index; 0 is none.
struct RegionType {
    const char* text;
    double koef;
};
std::span<const RegionType> regionTypes();

/// The tyre ages of kind 6, by index, with the wear they add.
struct TyreAge {
    const char* text;
    double wear; ///< per cent
};
std::span<const TyreAge> tyreAges();

/// Of a parameter that names an entry of one of these tables by its index, truncated; -1 outside the table.
int choiceIndex(double parameter, size_t tableSize);

/// Ндоп, mm, of the vehicle type; 0 for a type without one.
double minimumTreadDepth(qint64 vehicleTypeId);
/// Тн, years.
double batteryServiceLife(double mileageNorm);

/// Makes the block one of `kind`, with the parameters that it starts from. A part that is rated by the
/// calculation's kind starts from the calculation's parameters.
void startWearKind(IZNOS_PARAMS& block, WearKind kind, const WearFigures& figures,
                   const IZNOS_PARAMS* calculationBlock = nullptr);
/// Sets the parameters that the kind takes from the vehicle rather than from the user.
void settleWearParameters(IZNOS_PARAMS& block, const WearFigures& figures);

struct WearResult {
    double wear = 0; ///< per cent, unrounded; 0 when something is missing
    QString error;   ///< what keeps the figure from being stored; empty for none
};
/// The block's wear by its kind. The expert's own figure is the block's, and is checked as it stands.
WearResult CalcWear(const IZNOS_PARAMS& block, const WearFigures& figures);

/// No more can be charged.
inline constexpr double kMaxWearPercent = 100;

/// A row of a kind's parameters.
struct WearParameter {
    enum class Editing { Never, ForPart, Always };
    enum class Cell { Number, Region, TyreAge };

    QString description;
    QString letter;
    QString index; ///< of the letter, as a subscript
    double value = 0;
    double IZNOS_PARAMS::*field = nullptr; ///< the parameter that an edit goes into; none for a figure
    Editing editing = Editing::Never;
    int decimals = 0;
    Cell cell = Cell::Number;
    bool choosesNorm = false; ///< the cell can take a depreciation norm
    QString toolTip;
};

/// `currency` is the symbol of the calculation's currency.
QList<WearParameter> wearParameters(const IZNOS_PARAMS& block, const WearFigures& figures,
                                    const QString& currency);

/// Puts the block into the part. The part is changed only when the block differs from what it has, and a
/// deleted part stays deleted. False when nothing changed.
bool storePartWear(__CONCL_PARTS& part, const IZNOS_PARAMS& block);

/// Another methodology has other kinds: the wear of the vehicle and every part's own wear start again.
void ChangeMethodology(Calculation& calculation, short metodik);
/// What `ChangeMethodology` does once the methodology is in the calculation: no wear of its own is left.
void ResetWearForMethodology(Calculation& calculation);
