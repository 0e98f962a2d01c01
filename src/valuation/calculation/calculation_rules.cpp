/*
 * Works out what the pages of a calculation show and stores what is typed into their cells,
 * leaving the grids to the callers. The cost approach runs on rows: costApproachRows builds them
 * with pointers into the calculation, costApproachSum adds them up, and setCostAmount and
 * setCostSign write through those pointers. Rows must therefore not outlive their calculation, and
 * they have to be built again after an edit. The setters of a work only report a change, while
 * those of hour rates and salvage items mark the row themselves.
 */
#include "valuation/calculation/calculation_rules.h"

#include "common/numbers.h"
#include "db/session.h"
#include "db/tables/money.h"
#include "shared/formula.h"

#include <limits>

namespace {

constexpr double kMaxSalvageKoef = 1;
constexpr double kSalvageThreshold = 0.85;

QString money(double value)
{
    return FormatNumber(value, kMoneyDecimals);
}

} // namespace

double displayRateOn(qint64 moneyId, qint64 showMoneyId, QDate day)
{
    // Equal ids need no database, so this comes before the transaction.
    if (moneyId == showMoneyId)
        return 1;
    const CTransactionGuard guard(fb::Access::Read);
    // A rate of 0 counts as none entered and sends the search the other way round.
    if (const double rate = exchangeRate(moneyId, showMoneyId, day); rate != 0)
        return rate;
    // The test for 0 also guards the division: a reverse rate of 0.0125 gives 80.
    if (const double reverse = exchangeRate(showMoneyId, moneyId, day); reverse != 0)
        return 1 / reverse;
    return 0;
}

void takeHourRates(Calculation& calculation, const std::function<double(qint64)>& costOf)
{
    for (__GROUP_WORKS_CONCL_MONEY& rate : calculation.hourRates) {
        rate.COST = costOf(rate.GROUP_WORKS_ID);
        // The row is marked even when its cost comes out the same.
        rate.MarkChanged();
    }
}

QList<ResultLine> resultLines(const __CONCLUSIONS& concl)
{
    const CalculationTotals& totals = concl.CalcTotals;
    QList<ResultLine> lines{{"Стоимость работ", money(GetSummaryValue(concl, 420))}};
    // The order here is the order of the child lines in the results.
    const std::pair<WorkCategory, const char*> categories[] = {
        {WorkCategory::Replacement, "Работы по замене"},
        {WorkCategory::Repair, "Работы по ремонту"},
        {WorkCategory::Removal, "Работы по снятию и установке"},
        {WorkCategory::Inspection, "Работы по контролю и диагностике (техобслуживанию)"},
        {WorkCategory::Painting, "Работы по окраске"},
    };
    // These must follow the cost of works directly, because a child belongs to the nearest line
    // above it that is no child.
    for (const auto& [category, caption] : categories)
        lines.append({caption, money(concl.GetCategoryTotal(category)), true});
    // UTS may hold kNotCalculated, a marker and no sum, so it is put into words before it can be
    // formatted as money.
    lines += QList<ResultLine>{
        {"Стоимость деталей без износа", money(GetSummaryValue(concl, 433))},
        {"Стоимость деталей с износом", money(GetSummaryValue(concl, 431))},
        {"Стоимость материалов", money(GetSummaryValue(concl, 440))},
        {"Стоимость восстановительного ремонта (без износа)", money(GetSummaryValue(concl, 453))},
        {"Стоимость материального ущерба (с износом)", money(GetSummaryValue(concl, 451))},
        {"Утрата товарной стоимости (УТС)",
         totals.UTS == kNotCalculated ? "Не считается" : money(totals.UTS)},
    };
    // MODE_MOD_COST is a set of flags, so both approaches can add their line.
    if (concl.MODE_MOD_COST & kComparativeApproach)
        lines.append({"Рыночная стоимость АМТС (сравнительный подход)", money(totals.MARKET_VALUE_CMP)});
    if (concl.MODE_MOD_COST & kCostApproach)
        lines.append({"Рыночная стоимость АМТС (затратный подход)", money(totals.MARKET_VALUE_COST)});
    if (concl.CALC_GODN_OSTAT != 0)
        lines.append({"Стоимость годных остатков", money(totals.GODN_OSTAT_VALUE)});
    return lines;
}

bool setWorkName(__WORKS& work, const QString& text)
{
    if (text == work.NAME_USER)
        return false;
    // An empty NAME_USER means that the catalogue's name applies. Typing that name while NAME_USER
    // is already empty passes the test above, but stores empty over empty and so reports no
    // change.
    const QString own = text == work.NAME ? QString() : text;
    return std::exchange(work.NAME_USER, own) != own;
}

bool setWorkHours(__WORKS& work, const QString& text)
{
    // Only blank text brings NORM_BASE back; a typed 0 is kept as 0 hours.
    const double hours = text.trimmed().isEmpty() ? work.NORM_BASE : ParseDouble(text, kMoneyDecimals);
    return std::exchange(work.NORM, hours) != hours;
}

bool setWorkRate(__WORKS& work, const QString& text, double showRate)
{
    // With a showRate of 90, a typed 1800 is stored as 20. Without a rate the figure is stored as
    // typed.
    const double rate = ParseDouble(text, kMoneyDecimals) / (showRate != 0 ? showRate : 1);
    return std::exchange(work.COST_WORK, rate) != rate;
}

std::optional<short> partQuantity(const QString& text)
{
    // The fraction goes before the range is tested, so 2.9 gives 2, while 0.9 becomes 0 and is
    // refused.
    const double typed = std::trunc(ParseDouble(text, kMoneyDecimals));
    // The range is tested on the double, since converting a value that does not fit into a short
    // is undefined.
    if (typed < 1 || typed > std::numeric_limits<short>::max())
        return std::nullopt;
    return static_cast<short>(typed);
}

std::vector<CostApproachRow> costApproachRows(Calculation& calculation)
{
    using markup::symbol;
    __CONCLUSIONS& concl = calculation.concl;
    const double rate = concl.SHOW_RATE;
    // The marker kNotCalculated must not get into the sum as an amount.
    const double uts = concl.CalcTotals.UTS == kNotCalculated ? 0 : concl.CalcTotals.UTS;
    const double repair = GetSummaryValue(concl, 453);
    // The repair and the UTS come in the display currency, unlike the fields of the calculation.
    // At a rate of 90 a shown 9000 counts as 100; without a rate it counts as 0.
    const auto inOwnCurrency = [rate](double shown) { return rate != 0 ? shown / rate : 0; };
    const auto signOf = [](double amount) { return amount < 0 ? -1 : 1; };

    // A signed field is split for display: −500 becomes the sign −1 and the amount 500. Rows
    // without a field are derived and cannot be edited, such as the wear: 35 % of 10000 gives
    // 3500.
    std::vector<CostApproachRow> rows{
        {"Рыночная стоимость нового аналогичного объекта", symbol("Ц", "оа"), 1, concl.MOD_MOD_COST},
        {"Стоимость дополнительного оборудования", symbol("C", "об"), signOf(concl.COST_DOP_OBORUD),
         std::abs(concl.COST_DOP_OBORUD), 0, &concl.COST_DOP_OBORUD, CostApproachRow::SignAndAmount},
        {"Стоимость дополнительной комплектации", symbol("C", "ком"), signOf(concl.COST_DOP_KOMPL),
         std::abs(concl.COST_DOP_KOMPL), 0, &concl.COST_DOP_KOMPL, CostApproachRow::SignAndAmount},
        {"Утрата стоимости из-за естественного физического износа", symbol("C", "физ"), -1,
         concl.MOD_MOD_COST * concl.WearBlock.Wear / 100},
        {"Стоимость устранения аварийных дефектов", symbol("C", "деф"), -1, inOwnCurrency(repair), repair},
        {"Потеря стоимости из-за функционального устаревания", symbol("C", "ф"), -1, concl.COST_FUNK_USTAR, 0,
         &concl.COST_FUNK_USTAR, CostApproachRow::Amount},
        {"Потеря стоимости из-за экономического устаревания", symbol("C", "э"), -1, concl.COST_ECON_USTAR, 0,
         &concl.COST_ECON_USTAR, CostApproachRow::Amount},
        {"Дополнительная утрата товарной стоимости", markup::text("УТС"), -1, inOwnCurrency(uts), uts},
    };
    for (CostApproachRow& row : rows) {
        // Rows that brought their own display amount keep it, which spares them a division and a
        // multiplication by the same rate.
        if (row.shownAmount == 0)
            row.shownAmount = row.amount * rate;
    }
    return rows;
}

double costApproachSum(const std::vector<CostApproachRow>& rows)
{
    double sum = 0;
    // Amounts of 10000, +500 and −3500 add up to 7000.
    for (const CostApproachRow& row : rows)
        sum += row.sign * row.amount;
    return sum;
}

void setCostAmount(CostApproachRow& row, double typed)
{
    // Only the calculation changes; the row keeps its old sign and amount.
    if (row.field && row.edit != CostApproachRow::Nothing)
        *row.field = typed;
}

void setCostSign(CostApproachRow& row, int sign)
{
    // Taking the absolute value first makes the choice repeatable: minus chosen twice leaves −500.
    if (row.field && row.edit == CostApproachRow::SignAndAmount)
        *row.field = std::abs(*row.field) * (sign < 0 ? -1 : 1);
}

double analogueMean(const CVectorOfPtr<__CONCL_MOD_COST>& analogues)
{
    double sum = 0;
    int counted = 0;
    for (const __CONCL_MOD_COST& analogue : analogues) {
        // Deleted analogues are still in the list, so the divisor is counted here and not taken
        // from its size: 100, 200 and a deleted 600 give 150.
        if (!analogue.isDeleted()) {
            sum += analogue.COST;
            ++counted;
        }
    }
    return counted > 0 ? sum / counted : 0;
}

void checkSalvageUnit(CVectorOfPtr<__CONCL_GODN_OSTAT>& items, int unitId, double base, bool checked)
{
    __CONCL_GODN_OSTAT* item = items.GetByGodnOstatId(unitId);
    if (!checked) {
        if (item)
            items.markDeleted(*item);
        return;
    }
    // The lookup can also find a deleted item, which is revived below, so a unit does not get a
    // second row.
    if (!item) {
        items.append({{RowState::New}, unitId, base, 1});
        return;
    }
    // A unit ticked again counts as it did before.
    item->RowState = item->isDeleted() ? RowState::Changed : afterEdit(item->RowState);
}

void setSalvageKoef(__CONCL_GODN_OSTAT& item, double base, double koef)
{
    item.KOEF = std::min(koef, kMaxSalvageKoef);
    // Computed from the limited coefficient so that both fields agree: a base of 12 and a
    // coefficient of 1.4 store 1 and 12.
    item.PROCENT = base * item.KOEF;
    item.MarkChanged();
}

void setSalvageShare(__CONCL_GODN_OSTAT& item, double base, double share)
{
    item.PROCENT = std::min(share, base);
    // The reverse of setSalvageKoef: a share of 3 on a base of 12 gives 0.25. A base of 0 gives 0,
    // as there is nothing to divide by.
    item.KOEF = base != 0 ? item.PROCENT / base : 0;
    item.MarkChanged();
}

bool repairBelowSalvageThreshold(const __CONCLUSIONS& concl)
{
    // The value is stored in the calculation's currency and has to be converted before it is
    // compared with the summary figure.
    const double value = concl.MOD_COST_OLD * concl.SHOW_RATE;
    const double withWear = GetSummaryValue(concl, 451);
    // For a value of 1000000, a repair of 840000 answers true and one of 860000 false. A value or
    // repair of 0 gives no warning.
    return concl.CALC_GODN_OSTAT != 0 && value > 0 && withWear > 0 && withWear < kSalvageThreshold * value;
}
