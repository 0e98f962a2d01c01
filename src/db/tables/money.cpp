/*
 * Stores currencies, daily exchange rates and the rules for converting prices from other
 * currencies. `LoadConvertRules` joins the last two: it reads the rules of a target currency and
 * replaces the marker for a daily rate by the rate found through `exchangeRate`.
 */
#include "db/tables/money.h"

#include "db/records.h"

#include <QSet>

namespace {

constexpr Column<__MONEY> kMoneyColumns[] = {
    COLUMN(ID).generated(), COLUMN(SHORT_NAME), COLUMN(NAME),  COLUMN(SYMBOL), COLUMN(NAME1),
    COLUMN(NAME2),          COLUMN(NAME5),      COLUMN(COIN1), COLUMN(COIN2),  COLUMN(COIN5),
};

constexpr Column<__CURS_MONEY> kRateColumns[] = {
    COLUMN(MONEY_ID).key(),
    COLUMN(CURS_MONEY_ID).key(),
    COLUMN(CURS_DATE).key(),
    COLUMN(CURS),
};

// POS, the order of the rules, is no member of the row: `Update` numbers it and `Select` sorts by
// it.
constexpr Column<__CONVERT_COST> kRuleColumns[] = {
    COLUMN(DST_MONEY_ID),
    COLUMN(SRC_MONEY_ID),
    COLUMN(PERCENT),
    COLUMN(COEF),
};

constexpr int kFirstStructureWithRules = 2102;

} // namespace

_MONEY::_MONEY(const __MONEY& row) : EditableTable("MONEY", kMoneyColumns, row, "order by ID") {}

_CURS_MONEY::_CURS_MONEY(const __CURS_MONEY& row) : EditableTable("CURS_MONEY", kRateColumns, row) {}

bool _CURS_MONEY::Select(fb::Statement& statement)
{
    if (Mode == RatesMode::OnePair)
        return selectById(statement);
    if (Mode == RatesMode::All)
        return Table::Select(statement);
    // The remaining mode reads the rates of all source currencies into MONEY_ID on one day.
    readAll(statement.run(selectSql() + "where MONEY_ID=? and CURS_DATE=?", MONEY_ID, CURS_DATE));
    return true;
}

double exchangeRate(qint64 fromMoneyId, qint64 toMoneyId, QDate day)
{
    // MONEY_ID is the currency converted into and CURS_MONEY_ID the one converted from; swapping
    // them would ask for the opposite rate.
    _CURS_MONEY rate({.MONEY_ID = toMoneyId, .CURS_MONEY_ID = fromMoneyId, .CURS_DATE = day});
    rate.Mode = RatesMode::OnePair;
    DbSelect(rate);
    return rate.CURS;
}

_CONVERT_COST::_CONVERT_COST() : Table("CONVERT_COST", kRuleColumns) {}

bool _CONVERT_COST::Delete(fb::Statement& statement)
{
    // Removes all rules of the target currency, not a single row.
    return DeleteByKey(statement, TableName, DST_MONEY_ID, "DST_MONEY_ID");
}

bool _CONVERT_COST::Update(fb::Statement& statement)
{
    // A list may hold the rules of several currencies, as when all of them are copied at once.
    QSet<qint64> targets{DST_MONEY_ID};
    // Rows marked as deleted count too, so their currency is cleared even if no other rule names
    // it. DST_MONEY_ID is in the set from the start, so an empty list removes that currency's
    // rules.
    for (const __CONVERT_COST& rule : Rows)
        targets.insert(rule.DST_MONEY_ID);
    // The old rules must go before the first insert, or they would remain beside the new ones.
    for (const qint64 target : targets)
        DeleteByKey(statement, TableName, target, "DST_MONEY_ID");
    // A missing key starts at 0, and deleted rows use up no number: rules for the targets 1, 1 and
    // 2 get the positions 0, 1 and 0.
    QHash<qint64, int> nextPosition; // by target currency
    for (const __CONVERT_COST& rule : Rows) {
        if (!rule.isDeleted()) {
            statement.run(GetInsertPrefix() + '(' + selectList() + ", POS) values(?,?,?,?,?)",
                          rule.DST_MONEY_ID, rule.SRC_MONEY_ID, rule.PERCENT, rule.COEF,
                          nextPosition[rule.DST_MONEY_ID]++);
        }
    }
    Rows.ResetRowStates();
    return true;
}

bool _CONVERT_COST::Select(fb::Statement& statement)
{
    if (Version < kFirstStructureWithRules)
        return false;
    if (Mode == RulesMode::OfTarget)
        statement.run(selectSql() + "where DST_MONEY_ID=? order by POS", DST_MONEY_ID);
    else
        statement.run(selectSql() + "order by DST_MONEY_ID, POS");
    readAll(statement);
    return true;
}

ConvertRuleList LoadConvertRules(qint64 moneyId, QDate date)
{
    _CONVERT_COST table;
    table.Mode = RulesMode::OfTarget;
    table.DST_MONEY_ID = moneyId;
    ConvertRuleList rules = selectRows(table);
    for (__CONVERT_COST& rule : rules) {
        // The marker is resolved only in the returned list; the stored rule keeps it and follows
        // the rate of whatever day is asked for.
        if (rule.COEF == __CONVERT_COST::kRateOfTheDay)
            rule.COEF = exchangeRate(rule.SRC_MONEY_ID, moneyId, date);
    }
    // The currency itself comes first with the factor 1, so the list is never empty, even without
    // stored rules. It is added after the loop and needs no rate.
    rules.insert(0, {.SRC_MONEY_ID = moneyId, .COEF = 1});
    return rules;
}
