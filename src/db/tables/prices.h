#pragma once

#include "db/table.h"

#include <map>
#include <variant>

/// Which of a price row's prices the cells of a price list edit.
enum class PriceKind {
    Catalogue, ///< COST_0 and DATE_0
    User,      ///< a vehicle's COST_USER and DATE_USER
};

/// A price, keyed by currency and item, and by source or profile where the table has one.
struct __ITEM_MONEY : EditedRow {
    double COST_0 = 0;    ///< the catalogue's
    double COST_USER = 0; ///< the user's own, for vehicles only; 0 for none
    QDate DATE_0;
    QDate DATE_USER;
    qint64 MONEY_ID = 0;
    qint64 ITEM_ID = 0;
    qint64 SOURCE_OR_PROFILE_ID = 0; ///< a part's price source, an hour rate's profile

    double GetEffectiveCost() const { return COST_USER != 0 ? COST_USER : COST_0; }
    QDate GetEffectiveDate() const { return COST_USER != 0 ? DATE_USER : DATE_0; }

    double& cost(PriceKind kind) { return kind == PriceKind::User ? COST_USER : COST_0; }
    double cost(PriceKind kind) const { return kind == PriceKind::User ? COST_USER : COST_0; }
    QDate& date(PriceKind kind) { return kind == PriceKind::User ? DATE_USER : DATE_0; }
    QDate date(PriceKind kind) const { return kind == PriceKind::User ? DATE_USER : DATE_0; }
};

/// What was typed into one of a price list's two cells of a price: the cost, or its date.
using PriceInput = std::variant<double, QDate>;

/// The rule of a price list's cells. An item without a price gets one, made from `blank` (currency and item),
/// for a cost other than 0, dated `today`, or for a date, at the cost 0. A new cost of an undated price dates
/// it `today`. `state`, the item's row, becomes New with a first price and else Changed unless it is New; an
/// edit takes back a deletion. Tells whether anything changed.
bool EditPrice(std::optional<__ITEM_MONEY>& price, RowState& state, const PriceInput& input, PriceKind kind,
               const __ITEM_MONEY& blank, QDate today = QDate::currentDate());

/// Writes an edited price in the open transaction: New inserts it, Changed updates it, anything else leaves
/// it. False after a failure, which also keeps the transaction from being committed.
bool SavePrice(const QString& table, RowState state, const __ITEM_MONEY& price);

/// `SavePrice` for every row of a price list that has a price, by the row's state.
template <class Row>
bool SavePrices(const QString& table, const CVectorOfPtr<Row>& rows)
{
    return std::ranges::all_of(
        rows, [&](const Row& row) { return !row.Price || SavePrice(table, row.RowState, *row.Price); });
}

/// By currency, and within one the latest first.
bool PriceOrder(const __ITEM_MONEY& left, const __ITEM_MONEY& right);

inline constexpr auto kPartPricesTable = "PARTS_MONEY";
inline constexpr auto kMaterialPricesTable = "MAT_MONEY";
inline constexpr auto kHourRatesTable = "GROUP_WORKS_MONEY";
inline constexpr auto kVehiclePricesTable = "MOD_MOD_MONEY";

/// In the first two selects a MONEY_ID of 0 means any currency. Selects answer whether a row was found.
enum class PriceMode {
    OneItem = 0,     ///< select: the price of ITEM_ID into the object's row; a source of 0 means any
    ByItem = 1,      ///< select: a price for every item into `PricesByItem`
    ByCondition = 2, ///< select: into `Rows`; `Condition` begins with " where "
    /// Update of a vehicle's price: writes the user's price alone. False when it had to insert the row.
    UserPrice = 3,
};

/// Serves the four price tables.
class _ITEM_MONEY final : public EditableTable<__ITEM_MONEY, PriceMode> {
public:
    explicit _ITEM_MONEY(const QString& table = kPartPricesTable, const __ITEM_MONEY& row = {});
    /// False when there is no such price.
    bool Update(fb::Statement& statement) override;
    bool Select(fb::Statement& statement) override;

    bool IsPartsMoneyTable() const { return TableName == kPartPricesTable; }
    bool IsMatMoneyTable() const { return TableName == kMaterialPricesTable; }
    bool IsGroupWorksMoneyTable() const { return TableName == kHourRatesTable; }
    bool IsModModMoneyTable() const { return TableName == kVehiclePricesTable; }

    std::map<qint64, __ITEM_MONEY> PricesByItem;

private:
    QString itemColumn() const;
    bool updateUserPrice(fb::Statement& statement);
};

/// An item's price in a currency, read without disturbing a statement that is fetching.
std::optional<__ITEM_MONEY> selectPrice(const fb::Statement& beside, const QString& table, qint64 itemId,
                                        qint64 moneyId);

/// Where prices of parts come from.
struct __PRICE_SOURCE {
    static constexpr qint64 kFirstUserId = 10000;

    qint64 ID = 0;
    qint64 MONEY_ID = 0; ///< 0 for any currency
    int SKIP_ROWS = 0;
    QString NAME;
    QString NOTE;
    QString URL;

    bool IsUserSource() const { return ID >= kFirstUserId; }
};

class _PRICE_SOURCE final : public EditableTable<__PRICE_SOURCE> {
public:
    explicit _PRICE_SOURCE(const __PRICE_SOURCE& row = {});
};
