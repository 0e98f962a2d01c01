/*
 * Works out wear in per cent from a block that holds a kind and four parameters, together with
 * figures taken from the calculation, its act and the catalogue. `readWearFigures` gathers the
 * figures, `startWearKind` fills a block for a kind, `wearParameters` lists its rows for editing,
 * and `CalcWear` turns the block into a percentage or an error. IZNOS_P1 to IZNOS_P4 change their
 * meaning with the kind, so the functions that fill, list and compute them must agree on which is
 * which. A change of methodology drops the wear figures and kinds that were set under the old one.
 */
#include "documents/wear.h"

#include "db/session.h"

#include <cmath>

namespace {

using enum WearKind;
using Editing = WearParameter::Editing;
using Cell = WearParameter::Cell;

// The act's odometer reading is divided by this, since the norm and the formulas count in
// thousands of km.
constexpr double kKmPerThousand = 1000;
/// И1: mileage above the norm wears faster than mileage below it.
constexpr double kWearAboveNorm = 0.25;
constexpr double kWearBelowNorm = 0.1;
/// Тн, years, of a vehicle that runs up to the mileage and of one that runs more.
constexpr double kBatteryLifeMileage = 40;
constexpr double kBatteryLifeLow = 4;
constexpr double kBatteryLifeHigh = 3;
/// Of kind 5: the years of a body that corrosion adds to those of the guarantee, and their weight.
constexpr double kBodyYears = 20;
// Weighs the age and the guarantee alike in the formula of kind 5: it stands in both the numerator
// and the denominator.
constexpr double kBodyAgeWeight = 4;
constexpr double kPlasticRate = 0.1;

// IZNOS_P3 of kind 2 holds an index into this table, so reordering the rows would change the
// region of blocks already filled. Row 0 means that nothing is chosen, and `computed` refuses it.
constexpr RegionType kRegionTypes[] = {
    {"Не определено", 0.0},
    {"Населенные пункты не имеющие городского статуса", 1.0},
    {"Регионы с населенными пунктами до 50 тыс. человек", 1.025},
    {"Города с населением от 50 до 200 тыс. человек", 1.05},
    {"Города с населением от 200 тыс. до 1 млн. человек", 1.075},
    {"Города с населением от 1 до 4 млн. человек", 1.1},
    {"Мегаполисы с населением свыше 4 млн. человек", 1.2},
};

// IZNOS_P3 of kind 6 holds the index. Unlike the regions, row 0 is a real choice here, and its
// wear is 0 percentage points.
constexpr TyreAge kTyreAges[] = {
    {"0-3 года (0%)", 0},
    {"3-5 лет (15%)", 15},
    {"свыше 5 лет (25%)", 25},
};

/// 1 − e^(−x), in per cent.
double saturating(double exponent)
{
    // An exponent of 0 gives 0 and 1 gives about 63.2; large ones approach 100. A negative
    // exponent gives negative wear, which `CalcWear` reports.
    return (1 - std::exp(-exponent)) * 100;
}

double mileageWearRate(const IZNOS_PARAMS& block, const WearFigures& figures)
{
    // With a norm of 15 and an age of 4 years the expected mileage is 60: 70 takes 0.25, and 50
    // takes 0.1. At exactly 60 the choice does not matter to the wear, because the surplus it
    // multiplies is 0.
    return block.IZNOS_P2 - figures.mileageNorm * block.IZNOS_P1 > 0 ? kWearAboveNorm : kWearBelowNorm;
}

/// Each check that fails replaces the message of the one before.
class Checks {
public:
    void require(bool given, const char* message)
    {
        if (!given)
            m_error = message;
    }
    const QString& error() const { return m_error; }

private:
    QString m_error;
};

// Expects a block that has been through `settleWearParameters`. Neither the sign nor the
// finiteness of the result is checked here; `CalcWear` does that. A kind outside the enumeration
// gives 0 without an error.
WearResult computed(const IZNOS_PARAMS& block, const WearFigures& f)
{
    const double P1 = block.IZNOS_P1, P2 = block.IZNOS_P2, P3 = block.IZNOS_P3, P4 = block.IZNOS_P4;
    Checks checks;
    double wear = 0;
    // The argument is evaluated before the checks are looked at, so a zero divisor may already
    // have made it infinite or NaN. That is harmless in floating point, as the value is then
    // dropped for 0.
    const auto unless = [&](double value) { return checks.error().isEmpty() ? value : 0; };
    switch (static_cast<WearKind>(block.IZNOS_CALCTYPE)) {
    case Own:
        return {block.Wear, {}};
    case ByValue:
        checks.require(f.newCost > 0, "Укажите стоимость нового аналогичного АМТС.");
        checks.require(f.costBefore > 0, "Укажите доаварийную стоимость АМТС.");
        // A new cost of 1,000,000 and a cost before the accident of 600,000 give 40. A vehicle
        // worth more than a new one comes out negative.
        wear = unless((f.newCost - f.costBefore) / f.newCost * 100);
        break;
    case ByMileage: {
        // Both -1, for an index outside the table, and 0, for no region, must fail before the
        // table is indexed.
        const int region = choiceIndex(P3, regionTypes().size());
        checks.require(region > 0, "Укажите тип региона эксплуатации.");
        if (region > 0) {
            const double koef = kRegionTypes[region].koef;
            // Negative when the vehicle ran less than the norm, which lowers the wear. With 5 per
            // cent a year, 4 years, a norm of 15 and a koef of 1.1, a mileage of 70 gives (20 + 10
            // × 0.25) × 1.1 = 24.75, and 50 gives (20 − 10 × 0.1) × 1.1 = 20.9. With an untrusted
            // odometer the mileage is left out altogether: 20 × 1.1 = 22.
            const double surplus = P2 - f.mileageNorm * P1;
            wear = f.odometerTrusted ? (f.annualWear * P1 + surplus * mileageWearRate(block, f)) * koef
                                     : f.annualWear * P1 * koef;
        }
        break;
    }
    case ByNorms:
        // Years times the yearly norm, plus the norm per thousand km times the mileage. Nothing is
        // required here: norms left at 0 give a wear of 0 and no error.
        wear = P3 * P2 + P1 * P4;
        break;
    case Components:
        wear = saturating(f.ageKoef * P1 + f.mileageKoef * P2);
        break;
    case Body:
        checks.require(P1 > 0, "Укажите возраст кузова.");
        checks.require(P2 > 0, "Укажите срок гарантии от сквозной коррозии кузова производителя.");
        // A body of 5 years with a guarantee of 10 has the exponent 4 × 5 / (4 × 10 + 20) = 0.333,
        // a wear of about 28.3.
        wear = unless(saturating(kBodyAgeWeight * P1 / (kBodyAgeWeight * P2 + kBodyYears)));
        break;
    case Tyres: {
        checks.require(P1 > 0, "Укажите высоту протектора новой шины.");
        checks.require(P2 > 0, "Укажите фактическую высоту протектора шины.");
        // Wear is measured down to the minimum depth; a new tyre no deeper than that has none to lose.
        if (checks.error().isEmpty())
            checks.require(P1 > f.minimumTread, "Высота протектора новой шины должна быть больше минимально "
                                                "допустимой.");
        // An index outside the table is no error here: it adds no wear for age.
        const int age = choiceIndex(P3, tyreAges().size());
        // A tyre of 8 mm worn to 5 mm, with a minimum of 1.6, has lost 3 / 6.4 = 46.875 per cent;
        // an age of 3 to 5 years adds 15 points, which makes 61.875.
        wear = unless((P1 - P2) / (P1 - f.minimumTread) * 100 + (age < 0 ? 0 : kTyreAges[age].wear));
        break;
    }
    case Battery:
        // Only the age is checked: the service life in P2 was set by `settleWearParameters` and is
        // 4 or 3, so the division has no zero to meet.
        checks.require(P1 > 0, "Укажите возраст АКБ.");
        wear = unless(P1 / P2 * 100);
        break;
    case Plastic:
        checks.require(P1 > 0, "Укажите возраст изделия из пластмассы.");
        wear = unless(saturating(kPlasticRate * P1));
        break;
    }
    return {wear, checks.error()};
}

} // namespace

QString wearKindText(WearKind kind)
{
    switch (kind) {
    case Own:
        return "Самостоятельный расчет";
    case ByValue:
        return "По стоимости на момент оценки";
    case ByMileage:
        return "По пробегу";
    case ByNorms:
        return "АМТС принадлежит хозяйствующему субъекту";
    case Components:
        return "Общий износ комплектующих изделий";
    case Body:
        return "Износ кузова";
    case Tyres:
        return "Износ шин";
    case Battery:
        return "Износ аккумуляторной батареи";
    case Plastic:
        return "Износ изделий из пластмассы";
    }
    return {};
}

// Methodology 0 has one set of kinds and every other value the second. The expert's own figure
// closes both lists. `ByValue` is kept from a part with its own wear, as the two costs it compares
// are those of the whole vehicle.
QList<WearKind> offeredWearKinds(short metodik, WearSubject subject)
{
    const bool ownPartWear = subject == WearSubject::OwnPartWear;
    QList<WearKind> kinds;
    if (metodik != 0) {
        kinds = {Components};
        if (ownPartWear)
            kinds += {Body, Tyres, Battery, Plastic};
    } else {
        kinds = {ByMileage};
        if (!ownPartWear)
            kinds += ByValue;
        kinds += ByNorms;
    }
    return kinds << Own;
}

// Must stay the same as the first entry of `offeredWearKinds`.
WearKind firstWearKind(short metodik)
{
    return metodik != 0 ? Components : ByMileage;
}

WearFigures wearFiguresOf(const Calculation& calculation, const __CLASS& reference)
{
    const __AKTS& act = calculation.act;
    WearFigures figures{
        .annualWear = reference.K_WEAR,
        .mileageNorm = reference.PROB,
        .ageKoef = reference.DT,
        .mileageKoef = reference.DL,
        .age = CalcAutoAge(act),
        .odometerTrusted = act.PROBEG_OK != 0,
        .minimumTread = minimumTreadDepth(calculation.modification.VEH_TYPE_ID),
        .newCost = calculation.concl.MOD_MOD_COST,
        .costBefore = calculation.concl.MOD_COST_OLD,
    };
    // Set after the initializer because it needs the norm and the age already in `figures`. A
    // trusted reading of 85,000 km gives 85; otherwise a norm of 15 over 4 years gives 60.
    figures.mileage =
        figures.odometerTrusted ? act.ACT_PROBEG / kKmPerThousand : figures.mileageNorm * figures.age;
    return figures;
}

WearFigures readWearFigures(const Calculation& calculation)
{
    _CLASS reference;
    reference.ID = calculation.act.MOD_MOD_ID;
    // The methodology decides which catalogue figures are asked for: those of the class for 0, the
    // coefficients of age and mileage for the others.
    reference.Mode = calculation.concl.METODIK == 0 ? WearFiguresMode::Class : WearFiguresMode::Coefficients;
    reference.UseKind = calculation.act.USE_AUTO;
    // Without a modification there is nothing to look up, so no transaction is opened. The result
    // of the select is not tested either: the figures are built from whatever `reference` then
    // holds.
    if (reference.ID != 0) {
        const CTransactionGuard guard(fb::Access::Read);
        DbSelect(reference);
    }
    return wearFiguresOf(calculation, reference);
}

std::span<const RegionType> regionTypes()
{
    return kRegionTypes;
}

std::span<const TyreAge> tyreAges()
{
    return kTyreAges;
}

// The range is tested before the cast, since casting a double that an int cannot hold is
// undefined. NaN fails both comparisons and gives -1. 2.9 gives 2, and -0.5 truncates to 0.
int choiceIndex(double parameter, size_t tableSize)
{
    const double index = std::trunc(parameter);
    return index >= 0 && index < static_cast<double>(tableSize) ? static_cast<int>(index) : -1;
}

// With 0 the wear of a tyre is measured down to a tread with no depth left.
double minimumTreadDepth(qint64 vehicleTypeId)
{
    switch (vehicleTypeId) {
    case 1: // cars
        return 1.6;
    case 3: // lorries
        return 1.0;
    case 4: // buses
        return 2.0;
    default:
        return 0;
    }
}

// A norm of exactly 40 still has the longer life of 4 years, and so has a norm of 0, when the
// catalogue gave none.
double batteryServiceLife(double mileageNorm)
{
    return mileageNorm <= kBatteryLifeMileage ? kBatteryLifeLow : kBatteryLifeHigh;
}

void startWearKind(IZNOS_PARAMS& block, WearKind kind, const WearFigures& figures,
                   const IZNOS_PARAMS* calculationBlock)
{
    block.IZNOS_CALCTYPE = static_cast<short>(kind);
    // Cleared first, as the old values mean something else under the new kind. What is not filled
    // below stays 0, and `computed` asks for many of those.
    block.IZNOS_P1 = block.IZNOS_P2 = block.IZNOS_P3 = block.IZNOS_P4 = 0;
    // Parameters can be carried over only between blocks of the same kind. `Wear` itself is not
    // copied.
    if (calculationBlock && calculationBlock->IZNOS_CALCTYPE == block.IZNOS_CALCTYPE) {
        block.IZNOS_P1 = calculationBlock->IZNOS_P1;
        block.IZNOS_P2 = calculationBlock->IZNOS_P2;
        block.IZNOS_P3 = calculationBlock->IZNOS_P3;
        block.IZNOS_P4 = calculationBlock->IZNOS_P4;
    } else if (kind == ByNorms) {
        // This kind keeps its two norms in P1 and P2, so the age and the mileage go to P3 and P4.
        block.IZNOS_P3 = figures.age;
        block.IZNOS_P4 = figures.mileage;
    } else if (kind != Own && kind != ByValue && kind != Tyres) {
        // Tyres are left out because their P1 is a tread depth and not an age; kinds 0 and 1 use
        // no parameters. Body, battery and plastic take the age alone.
        block.IZNOS_P1 = figures.age;
        if (kind == ByMileage || kind == Components)
            block.IZNOS_P2 = figures.mileage;
    }
    // Comes last, so that a service life copied from the calculation's block gives way to the one
    // by the current norm.
    settleWearParameters(block, figures);
}

void settleWearParameters(IZNOS_PARAMS& block, const WearFigures& figures)
{
    if (block.IZNOS_CALCTYPE == static_cast<short>(Battery))
        block.IZNOS_P2 = batteryServiceLife(figures.mileageNorm);
}

WearResult CalcWear(const IZNOS_PARAMS& block, const WearFigures& figures)
{
    // A copy is settled, so the caller's block keeps the service life it had.
    IZNOS_PARAMS settled = block;
    settleWearParameters(settled, figures);
    WearResult result = computed(settled, figures);
    // Tested before the sign, because NaN would pass any comparison with a bound. A figure that is
    // not finite is replaced by 0, while a negative one is kept beside its error. Wear over 100
    // passes through unchanged: a battery of 5 years with a life of 4 gives 125.
    if (!std::isfinite(result.wear))
        result = {0, "Износ не может быть рассчитан по этим данным."};
    else if (wearBelow(result.wear, 0))
        result.error = "Износ не может быть отрицательным.";
    return result;
}

// The rows carry copies of the values. An edit goes into the block through `field`, after which
// the rows have to be built again, since one parameter can change another row.
QList<WearParameter> wearParameters(const IZNOS_PARAMS& block, const WearFigures& f, const QString& currency)
{
    using P = IZNOS_PARAMS;
    const auto age = [&](double P::*field, Editing editing = Editing::ForPart) {
        return WearParameter{"Фактический срок службы, лет", "Д", "ф", block.*field, field, editing, 2};
    };
    const auto mileage = [&](double P::*field) {
        return WearParameter{
            "Фактический пробег, тыс. км", "П", "ф", block.*field, field, Editing::ForPart, 3};
    };
    switch (static_cast<WearKind>(block.IZNOS_CALCTYPE)) {
    case Own:
        return {};
    case ByValue: {
        const QString fromCalculation = "Данные берутся из параметров расчета калькуляции";
        // The first letter is a Latin C, as it always was.
        return {{"Cтоимость нового АМТС, " + currency, "C", "0", f.newCost, nullptr, Editing::Never, 2,
                 Cell::Number, false, fromCalculation},
                {"Доаварийная стоимость АМТС, " + currency, "C", "t", f.costBefore, nullptr, Editing::Never,
                 2, Cell::Number, false, fromCalculation}};
    }
    case ByMileage:
        // The second row is derived from the age and the mileage below it, so an edit of either
        // can turn 0.1 into 0.25.
        return {{"Величина износа за год эксплуатации", "И", "2", f.annualWear, nullptr, Editing::Never, 2},
                {"Коэф. отклонения фактического пробега от среднегодового", "И", "1",
                 mileageWearRate(block, f), nullptr, Editing::Never, 2},
                age(&P::IZNOS_P1),
                mileage(&P::IZNOS_P2),
                {"Среднегодовой пробег, тыс. км", "П", "с", f.mileageNorm, nullptr, Editing::Never, 3},
                {"Коэф., учитывающий тип региона эксплуатации", "А", "3", block.IZNOS_P3, &P::IZNOS_P3,
                 Editing::Always, 3, Cell::Region}};
    case ByNorms:
        return {{"Годовая норма амортизационных отчислений", "И", "2а", block.IZNOS_P2, &P::IZNOS_P2,
                 Editing::Always, 2, Cell::Number, true},
                {"Покилометровая норма амортизационных отчислений", "И", "1а", block.IZNOS_P1, &P::IZNOS_P1,
                 Editing::Always, 2, Cell::Number, true},
                age(&P::IZNOS_P3),
                mileage(&P::IZNOS_P4)};
    case Components:
        return {{"Коэф., учитывающий влияние возраста", "ΔТ", {}, f.ageKoef, nullptr, Editing::Never, 4},
                {"Коэф., учитывающий влияние пробега", "ΔL", {}, f.mileageKoef, nullptr, Editing::Never, 4},
                {"Возраст комплектующего изделия, лет", "Т", "ки", block.IZNOS_P1, &P::IZNOS_P1,
                 Editing::ForPart, 2},
                {"Пробег комплектующего изделия, тыс. км", "L", "ки", block.IZNOS_P2, &P::IZNOS_P2,
                 Editing::ForPart, 3}};
    case Body:
        return {{"Возраст кузова, лет", "Т", "куз", block.IZNOS_P1, &P::IZNOS_P1, Editing::ForPart, 2},
                {"Гарантия производителя от сквозной коррозии кузова, лет", "Т", "ск", block.IZNOS_P2,
                 &P::IZNOS_P2, Editing::Always, 0}};
    case Tyres:
        return {{"Высота рисунка протектора новой шины, мм", "Н", "н", block.IZNOS_P1, &P::IZNOS_P1,
                 Editing::Always, 1},
                {"Фактическая высота рисунка протектора шины, мм", "Н", "ф", block.IZNOS_P2, &P::IZNOS_P2,
                 Editing::Always, 1},
                {"Минимально допустимая высота рисунка протектора шины, мм", "Н", "доп", f.minimumTread,
                 nullptr, Editing::Never, 1},
                {"Дополнительный износ в зависимости от возраста шины",
                 "-",
                 {},
                 block.IZNOS_P3,
                 &P::IZNOS_P3,
                 Editing::Always,
                 0,
                 Cell::TyreAge}};
    case Battery:
        // The service life is shown from the block as it stands, so the block must have been
        // settled before, which `startWearKind` does.
        return {{"Возраст АКБ, лет", "Т", "ак", block.IZNOS_P1, &P::IZNOS_P1, Editing::Always, 2},
                {"Нормативный срок службы АКБ до замены, лет", "Т", "н", block.IZNOS_P2, &P::IZNOS_P2,
                 Editing::Never, 0}};
    case Plastic:
        return {{"Возраст изделия, лет", "Т", "пл", block.IZNOS_P1, &P::IZNOS_P1, Editing::Always, 2}};
    }
    return {};
}

bool storePartWear(__CONCL_PARTS& part, const IZNOS_PARAMS& block)
{
    if (part.WearBlock == block)
        return false;
    part.WearBlock = block;
    part.MarkChanged();
    return true;
}

void ChangeMethodology(Calculation& calculation, short metodik)
{
    // Choosing the methodology already in use must not wipe the wear that was entered.
    if (calculation.concl.METODIK == metodik)
        return;
    calculation.concl.METODIK = metodik;
    ResetWearForMethodology(calculation);
}

// Only the figure and the kind are cleared. The four parameters keep their old values until
// `startWearKind` sets them for a new kind.
void ResetWearForMethodology(Calculation& calculation)
{
    __CONCLUSIONS& concl = calculation.concl;
    concl.WearBlock.Wear = 0;
    concl.WearBlock.IZNOS_CALCTYPE = IZNOS_PARAMS::kNoOwnWear;
    for (__CONCL_PARTS& part : calculation.parts) {
        // Parts without wear of their own have nothing to lose and are not marked as changed.
        if (part.WearBlock.IZNOS_CALCTYPE == IZNOS_PARAMS::kNoOwnWear)
            continue;
        part.WearBlock.Wear = 0;
        part.WearBlock.IZNOS_CALCTYPE = IZNOS_PARAMS::kNoOwnWear;
        part.MarkChanged();
    }
}
