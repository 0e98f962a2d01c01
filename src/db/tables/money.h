#pragma once

#include "db/table.h"

struct __MONEY : EditedRow {
    qint64 ID = 0;
    QString SHORT_NAME;
    QString NAME;
    QString SYMBOL;
    QString NAME1, NAME2, NAME5; ///< the unit after the numbers 1, 2 and 5
    QString COIN1, COIN2, COIN5; ///< its hundredth likewise

    QString GetMoneyDisplayName() const { return SYMBOL.isEmpty() ? NAME : NAME + " (" + SYMBOL + ')'; }
};

class _MONEY final : public EditableTable<__MONEY> {
public:
    explicit _MONEY(const __MONEY& row = {});
};

/// On the day CURS_DATE, and on that day only, one unit of CURS_MONEY_ID is worth CURS units of MONEY_ID.
struct __CURS_MONEY : EditedRow {
    qint64 MONEY_ID = 0;
    qint64 CURS_MONEY_ID = 0;
    double CURS = 0;
    QDate CURS_DATE;
};

enum class RatesMode {
    OfCurrencyAndDay = 0,
    OnePair = 1, ///< into the object's row, which stays as it is when there is no such rate
    All = 3,
};

class _CURS_MONEY final : public EditableTable<__CURS_MONEY, RatesMode> {
public:
    explicit _CURS_MONEY(const __CURS_MONEY& row = {});
    bool Update(fb::Statement& statement) override { return replaceRow(statement); }
    bool Select(fb::Statement& statement) override;
};

/// Units of `toMoneyId` for one unit of `fromMoneyId` on that day; 0 when no rate was entered for it.
double exchangeRate(qint64 fromMoneyId, qint64 toMoneyId, QDate day);

/// How a price in SRC_MONEY_ID becomes one in DST_MONEY_ID: times COEF, plus PERCENT per cent.
struct __CONVERT_COST : EditedRow {
    /// As COEF: use the exchange rate of the calculation's date.
    static constexpr double kRateOfTheDay = -1;

    qint64 DST_MONEY_ID = 0;
    qint64 SRC_MONEY_ID = 0;
    double PERCENT = 0;
    double COEF = 0;
};

using ConvertRuleList = CVectorOfPtr<__CONVERT_COST>;

enum class RulesMode { All = 0, OfTarget = 1 };

class _CONVERT_COST final : public Table<__CONVERT_COST, RulesMode> {
public:
    _CONVERT_COST();
    /// Every rule of DST_MONEY_ID.
    bool Delete(fb::Statement& statement) override;
    /// Replaces the rules of DST_MONEY_ID, and of every currency that `Rows` names, by `Rows`, keeping their
    /// order, and resets the row states.
    bool Update(fb::Statement& statement) override;
    /// False, reading nothing, before structure 2102.
    bool Select(fb::Statement& statement) override;
};

/// The ways to a price in the currency, best first, with the day's rates filled in. The first rule takes
/// prices in the currency itself as they are. Needs an open transaction.
ConvertRuleList LoadConvertRules(qint64 moneyId, QDate date);
