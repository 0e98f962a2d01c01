/*
 * Edits prices in memory and moves them between rows and the four price tables. One column list
 * serves all four: the table name given at construction decides which columns apply and which of
 * them ITEM_ID stands for. A typed cost or date goes through EditPrice, which leaves a row state
 * behind, and SavePrice later turns that state into an insert, an update or nothing. Reading
 * builds its where clause from the keys that are set.
 */
#include "db/tables/prices.h"

#include "db/session.h"

namespace {

// Several entries share a field, and the table limits choose between them: ITEM_ID is PARTS_ID in
// PARTS_MONEY but MATERIALS_ID in MAT_MONEY. A new price table needs its own entry here and a
// branch in itemColumn.
constexpr Column<__ITEM_MONEY> kPriceColumns[] = {
    COLUMN(MONEY_ID).key().required(),
    COLUMN_AS("PARTS_ID", ITEM_ID).key().required().onlyIn(kPartPricesTable),
    COLUMN_AS("MATERIALS_ID", ITEM_ID).key().required().onlyIn(kMaterialPricesTable),
    COLUMN_AS("GROUP_WORKS_ID", ITEM_ID).key().required().onlyIn(kHourRatesTable),
    COLUMN_AS("MOD_MOD_ID", ITEM_ID).key().required().onlyIn(kVehiclePricesTable),
    COLUMN_AS("SOURCE_ID", SOURCE_OR_PROFILE_ID).key().onlyIn(kPartPricesTable).since(2102),
    COLUMN_AS("PROFILE_ID", SOURCE_OR_PROFILE_ID).key().onlyIn(kHourRatesTable),
    COLUMN(COST_0),
    COLUMN(DATE_0).notIn(kVehiclePricesTable),
    COLUMN_AS("DATE_O", DATE_0).onlyIn(kVehiclePricesTable), // with the letter O
    COLUMN(COST_USER).onlyIn(kVehiclePricesTable),
    COLUMN(DATE_USER).onlyIn(kVehiclePricesTable),
};

constexpr Column<__PRICE_SOURCE> kSourceColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(NAME),
    COLUMN(URL),
    COLUMN(MONEY_ID).nullIfEmpty(),
    COLUMN(NOTE).readOnly(),
    COLUMN(SKIP_ROWS).readOnly(),
};

} // namespace

bool EditPrice(std::optional<__ITEM_MONEY>& price, RowState& state, const PriceInput& input, PriceKind kind,
               const __ITEM_MONEY& blank, QDate today)
{
    // Null when a date was typed, so this pointer also tells the two kinds of input apart below.
    const auto* cost = std::get_if<double>(&input);
    const QDate date = cost ? today : std::get<QDate>(input);
    if (!price) {
        // A zero cost or an invalid date typed where there is no price creates nothing and leaves
        // the state alone.
        if (cost ? *cost == 0 : !date.isValid())
            return false;
        price = blank;
        price->cost(kind) = cost ? *cost : 0;
        price->date(kind) = date;
        state = RowState::New;
        return true;
    }
    if (cost) {
        if (price->cost(kind) == *cost)
            return false;
        price->cost(kind) = *cost;
        // A date already there survives a new cost: 100 dated 1 March, changed to 120, is still
        // dated 1 March.
        if (!price->date(kind).isValid())
            price->date(kind) = today;
    } else {
        if (price->date(kind) == date)
            return false;
        price->date(kind) = date;
    }
    // A New row must stay New, because it has no database row that an update could find.
    state = state == RowState::New ? RowState::New : RowState::Changed;
    return true;
}

bool SavePrice(const QString& table, RowState state, const __ITEM_MONEY& price)
{
    _ITEM_MONEY row(table, price);
    switch (state) {
    case RowState::New:
        return DbInsert(row);
    case RowState::Changed:
        return DbUpdate(row);
    default:
        // Other states count as success without touching the database, so SavePrices goes on to
        // the next row.
        return true;
    }
}

bool PriceOrder(const __ITEM_MONEY& left, const __ITEM_MONEY& right)
{
    // The dates are swapped between the two sides, which turns their order round: in one currency
    // 5 May comes before 3 March, while currency 1 still comes before currency 2.
    return std::tie(left.MONEY_ID, right.DATE_0) < std::tie(right.MONEY_ID, left.DATE_0);
}

_ITEM_MONEY::_ITEM_MONEY(const QString& table, const __ITEM_MONEY& row)
    : EditableTable(table, kPriceColumns, row)
{
}

QString _ITEM_MONEY::itemColumn() const
{
    return IsPartsMoneyTable()        ? "PARTS_ID"
           : IsMatMoneyTable()        ? "MATERIALS_ID"
           : IsGroupWorksMoneyTable() ? "GROUP_WORKS_ID"
                                      : "MOD_MOD_ID";
}

bool _ITEM_MONEY::Update(fb::Statement& statement)
{
    if (Mode == PriceMode::UserPrice && IsModModMoneyTable())
        return updateUserPrice(statement);
    // A statement that runs but matches no row is also a failure.
    return updateRow(statement) && statement.affectedRows() > 0;
}

bool _ITEM_MONEY::updateUserPrice(fb::Statement& statement)
{
    if (MONEY_ID == 0 || ITEM_ID == 0)
        return false;
    // Names just the user's two columns, so the catalogue's cost and date in the row stay as they
    // are.
    statement.run(GetUpdatePrefix() + "COST_USER=?, DATE_USER=? where MONEY_ID=? and MOD_MOD_ID=?", COST_USER,
                  DATE_USER, MONEY_ID, ITEM_ID);
    // With no row to update, the whole row is inserted, COST_0 included.
    return statement.affectedRows() > 0 || (insertRow(statement) && refuseHarmlessly());
}

bool _ITEM_MONEY::Select(fb::Statement& statement)
{
    if (Mode == PriceMode::ByCondition)
        return readAll(statement.run(selectSql() + Condition));

    // ByCondition has returned by now, so the modes left, other than ByItem, look for a single
    // item.
    const bool oneItem = Mode != PriceMode::ByItem;
    QStringList terms;
    std::vector<qint64> keys;
    const auto match = [&](const QString& column, qint64 key) {
        terms << column + "=?";
        keys.push_back(key);
    };
    if (MONEY_ID != 0)
        match("MONEY_ID", MONEY_ID);
    if (oneItem)
        match(itemColumn(), ITEM_ID);
    // The profile is matched even when it is 0, whereas a part's source of 0 adds no term.
    if (IsGroupWorksMoneyTable())
        match("PROFILE_ID", SOURCE_OR_PROFILE_ID);
    if (oneItem && IsPartsMoneyTable() && SOURCE_OR_PROFILE_ID != 0)
        match("SOURCE_ID", SOURCE_OR_PROFILE_ID);

    // Terms and keys grow in step, so the parameter at i + 1 belongs to keys[i]. Part 7 in
    // currency 2 gives "where MONEY_ID=? and PARTS_ID=?" with 2 and 7.
    statement.prepare(selectSql() + (terms.isEmpty() ? "" : "where " + terms.join(" and ")));
    for (int i = 0; i < std::ssize(keys); ++i)
        statement.set(i + 1, keys[i]);
    statement.execute();
    // The emplace keeps the first row read for an item and drops later ones, such as its prices in
    // other currencies when MONEY_ID is 0.
    return oneItem ? readOne(statement)
                   : readEach(statement, [&](int) { PricesByItem.emplace(ITEM_ID, row()); });
}

std::optional<__ITEM_MONEY> selectPrice(const fb::Statement& beside, const QString& table, qint64 itemId,
                                        qint64 moneyId)
{
    fb::Statement statement = beside.sibling();
    // The source stays 0, so a part's price may come from any source.
    _ITEM_MONEY price(table, {.MONEY_ID = moneyId, .ITEM_ID = itemId});
    return price.Select(statement) ? std::optional(price.row()) : std::nullopt;
}

_PRICE_SOURCE::_PRICE_SOURCE(const __PRICE_SOURCE& row) : EditableTable("PRICE_SOURCE", kSourceColumns, row)
{
}
