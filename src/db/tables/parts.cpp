/*
 * Finds, reads and stores the parts of the catalogue with their prices and their links to vehicle
 * modifications. Searches build one statement from the modifications, the free condition and the
 * middle number. They attach prices in the same query when the object's row has conversion rules,
 * and GetPrice later picks one price from that list by those rules. The price lists must therefore
 * be sorted before a part is handed out. Some modes only collect IDs, which FoundWithPrices then
 * turns into parts.
 */
#include "db/tables/parts.h"

#include "common/text.h"
#include "db/filters.h"
#include "db/session.h"

namespace {

constexpr Column<__PARTS> kPartColumns[] = {
    COLUMN(ID).generated(), COLUMN(CHNMOD),           COLUMN(CHN),
    COLUMN(CHNSYF),         COLUMN(NAME).scrambled(), COLUMN(FULL_NUM).since(2102),
};

constexpr Column<__PARTS_MOD> kLinkColumns[] = {COLUMN(PARTS_ID).required(), COLUMN(MOD_MOD_ID).required()};

/// The other spelling of a model code: "1234" and "12340" are one model.
QString twinModelCode(const QString& code)
{
    // 1234 gives 12340 and 12340 gives 1234, while 12345 or 123400 comes back unchanged.
    constexpr int kShortLength = 4;
    if (code.size() == kShortLength)
        return code + '0';
    return code.size() == kShortLength + 1 && code.endsWith('0') ? code.left(kShortLength) : code;
}

// Stored and typed values are normalised alike before they are compared, and a stored null suffix
// counts as empty. So 1234, 2803015 and 00 also find a part stored as 12340, 2803015 and no
// suffix. If both spellings of the model exist, the order by CHNMOD lets the shorter one win.
qint64 findPartId(fb::Statement& statement, const QString& modelCode, const QString& number,
                  const QString& suffix, qint64 except = 0)
{
    // A part without a middle number is never a duplicate of another.
    if (number.isEmpty())
        return 0;
    try {
        // A stored suffix "0" or "00" is as empty as a typed one.
        statement.run("select ID from PARTS where UPPER(CHNMOD) in (?,?) and CHN=? "
                      "and coalesce(iif(CHNSYF in ('0', '00'), '', UPPER(CHNSYF)), '')=? and ID<>? "
                      "order by CHNMOD",
                      ToUpper(modelCode), twinModelCode(ToUpper(modelCode)), number,
                      suffix == "0" || suffix == "00" ? QString() : ToUpper(suffix), except);
        return statement.fetch() ? statement.integer(1) : 0;
    } catch (const fb::ValueException&) {
        return 0; // no part has a number that cannot be stored
    }
}

} // namespace

QString joinPartNumber(const QString& modelCode, const QString& number, const QString& suffix)
{
    return (modelCode.isEmpty() ? "" : modelCode + '-') + number + (suffix.isEmpty() ? "" : '-' + suffix);
}

QString __PARTS::GetFullNumber() const
{
    return FULL_NUM.isEmpty() ? joinPartNumber(CHNMOD, CHN, CHNSYF) : FULL_NUM;
}

QString __PARTS::GetDisplayName() const
{
    return capitalized(NAME);
}

PartPrice __PARTS::GetPrice() const
{
    // No rule list and an empty one differ: without a list the first price is taken as it is, with
    // an empty list the loop below finds nothing and the result has no price.
    if (!ConvertRules) {
        const __ITEM_MONEY* price = !PriceList.empty() ? &PriceList[0] : Price ? &*Price : nullptr;
        return price ? PartPrice{price->GetEffectiveCost(), price->GetEffectiveDate(), price->MONEY_ID}
                     : PartPrice{};
    }

    // Stays false for the first rule only, because that one takes prices in the target currency
    // itself.
    bool converted = false;
    for (const __CONVERT_COST& rule : *ConvertRules) {
        for (const __ITEM_MONEY& price : PriceList) {
            // The rules outrank the order of the prices: a later rule is tried only when no price
            // above 0 is in the current rule's currency. Within one currency the first such price
            // in the list wins.
            if (price.MONEY_ID == rule.SRC_MONEY_ID && price.GetEffectiveCost() > 0) {
                // A cost of 100 with COEF 1.5 and PERCENT 10 gives 100 * 1.5 * 1.1 = 165. The date
                // and the currency stay those of the source price.
                return {price.GetEffectiveCost() * rule.COEF * (1 + rule.PERCENT / 100),
                        price.GetEffectiveDate(), price.MONEY_ID, converted};
            }
        }
        if (!ConvertFromOtherCurrencies)
            break;
        converted = true;
    }
    return {};
}

_PARTS::_PARTS(const __PARTS& row) : EditableTable("PARTS", kPartColumns, row) {}

bool _PARTS::Insert(fb::Statement& statement)
{
    if (Mode == PartsMode::UnlessNumberExists) {
        // This overwrites the row's ID, with 0 when the number is still free. The other modes
        // insert without this check.
        ID = findPartId(statement, CHNMOD, CHN, CHNSYF);
        if (ID != 0)
            return refuseHarmlessly();
    }
    return insertRow(statement);
}

/// The parts that meet `Condition` and, unless `modifications` is empty, fit one of those it selects.
template <class... Keys>
bool _PARTS::search(fb::Statement& statement, const QString& modifications, Keys... keys)
{
    // Starting from the links keeps the server from probing them for every part of the catalogue.
    ListFilter parts(modifications.isEmpty()
                         ? selectSql()
                         : "select " + selectList() + " from (select distinct PARTS_ID as FITTING_ID from " +
                               modifications + ") left join PARTS on ID=FITTING_ID");
    // The parentheses keep an "or" inside Condition from loosening the conditions joined to it.
    if (!Condition.isEmpty())
        parts.addCondition('(' + Condition + ')');
    // Its placeholder stands after those inside the modifications subquery, so the value has to be
    // bound after the other keys. Condition gets no key of its own and must not contain a
    // placeholder.
    if (!ChnEquals.isEmpty()) {
        parts.addCondition("CHN=?");
        return search(statement, parts, keys..., ChnEquals);
    }
    return search(statement, parts, keys...);
}

template <class... Keys>
bool _PARTS::search(fb::Statement& statement, const ListFilter& parts, Keys... keys)
{
    if (!ConvertRules || ConvertRules->empty())
        return readAll(statement.run(parts.text(), keys...));

    std::vector<qint64> currencies;
    for (const __CONVERT_COST& rule : *ConvertRules)
        currencies.push_back(rule.SRC_MONEY_ID);
    // One query for parts and prices. The "+0" keeps the lookup to the index on the part.
    ListFilter priced("select " + selectList("P.") + ", M.MONEY_ID, M.COST_0, M.DATE_0, M.SOURCE_ID from (" +
                          parts.text() + ") P left join PARTS_MONEY M on M.PARTS_ID=P.ID",
                      " and ");
    // The currency condition extends the join's "on" and is no "where", so a part without a price
    // in these currencies is still found, with an empty PriceList.
    statement.run(priced.AddIdListCondition("M.MONEY_ID+0", currencies).text(), keys...);

    // Rows may already hold parts from an earlier read. The index keeps prices from being added to
    // the last of those and limits the sorting to the new parts.
    const int firstNew = Rows.size();
    const bool found = readEach(statement, [&](int column) {
        if (Rows.size() == firstNew || Rows.back().ID != ID) // the prices of a part come one after another
            Rows.append(row());
        // The left join delivers a null currency for a part without a matching price.
        if (!statement.isNull(column)) {
            Rows.back().PriceList.append({.COST_0 = statement.number(column + 1),
                                          .DATE_0 = statement.date(column + 2),
                                          .MONEY_ID = statement.integer(column),
                                          .ITEM_ID = ID,
                                          .SOURCE_OR_PROFILE_ID = statement.integer(column + 3)});
        }
    });
    // The query sets no order among a part's prices, but GetPrice relies on the first match being
    // the best.
    for (int i = firstNew; i < Rows.size(); ++i)
        Rows[i].PriceList.sort(PriceOrder);
    return found;
}

bool _PARTS::Select(fb::Statement& statement)
{
    // The key completes the join condition and the "where" ties the link to the part, as in: join
    // PARTS_MOD on MOD_MOD_ID=? where ID=PARTS_ID.
    const auto linkedBy = [&](const QString& link) {
        return readAll(statement.run(selectSql() + "join " + link + "=? where ID=PARTS_ID order by ID", ID));
    };
    switch (Mode) {
    case PartsMode::OfModification:
        return linkedBy("PARTS_MOD on MOD_MOD_ID");
    case PartsMode::OfFigure:
        return linkedBy("PARTS_FIG on FIGURES_ID");
    case PartsMode::Ids:
        // IDs are added to FoundIds without clearing it, so the answer also counts those already
        // there.
        for (statement.run("select ID" + GetFromClause() + Condition); statement.fetch();)
            FoundIds.push_back(statement.integer(1));
        return !FoundIds.empty();
    case PartsMode::OneWithPrice:
        return readEach(statement.run(selectSql() + "where ID=?", ID), [&](int) {
            Rows.append(row()).Price = selectPrice(statement, kPartPricesTable, ID, PriceMoneyId);
        });
    case PartsMode::Joined:
        return readAll(
            statement.run("select distinct " + selectList("A.") + GetFromClause() + "A " + Condition));
    case PartsMode::One:
    case PartsMode::UnlessNumberExists:
        return readOne(statement.run(selectSql() + "where ID=?", ID));
    case PartsMode::OfTwoModifications:
        // The keys fill the placeholders in the order given here.
        return search(statement, "PARTS_MOD where MOD_MOD_ID in(?,?)", ID, ExtraModModId);
    case PartsMode::OfModel:
        // The ID in this text is that of MOD_MOD, so the second key adds one modification that may
        // belong to another model.
        return search(statement, "MOD_MOD join PARTS_MOD on MOD_MOD_ID=ID where MODELS_ID=? or ID=?", ID,
                      ExtraModModId);
    case PartsMode::All:
        return search(statement, QString());
    case PartsMode::Search: {
        // Starting from the links, as in `search`.
        ListFilter parts(FittingModModIds.empty()
                             ? "select ID from PARTS"
                             : "select distinct ID from PARTS_MOD join PARTS on ID=PARTS_ID");
        parts.AddIdListCondition("MOD_MOD_ID", FittingModModIds);
        if (!Condition.isEmpty())
            parts.addCondition('(' + Condition + ')');
        for (statement.run(parts.text()); statement.fetch();)
            FoundIds.push_back(statement.integer(1));
        return !FoundIds.empty();
    }
    case PartsMode::FoundWithPrices:
        return selectFoundWithPrices(statement);
    }
    return false;
}

bool _PARTS::selectFoundWithPrices(fb::Statement& statement)
{
    // An empty ID list adds no condition, so without this return the whole catalogue would be
    // read.
    if (FoundIds.empty())
        return false;
    const int firstNew = Rows.size();
    readAll(statement.run(ListFilter(selectSql()).AddIdListCondition("ID", FoundIds).text()));
    // The pointers are taken after the last row has been read. Rows must not grow while this map
    // is in use.
    std::map<qint64, __PARTS*> read;
    for (int i = firstNew; i < Rows.size(); ++i)
        read[Rows[i].ID] = &Rows[i];

    _ITEM_MONEY prices(kPartPricesTable);
    prices.Version = Version;
    prices.Mode = PriceMode::ByCondition;
    prices.Condition = ListFilter().AddIdListCondition("PARTS_ID", FoundIds).text();
    prices.Select(statement);
    for (const __ITEM_MONEY& price : prices.Rows) {
        // FoundIds may name a part that was not read, and its prices are passed over.
        if (const auto part = read.find(price.ITEM_ID); part != read.end())
            part->second->PriceList.append(price);
    }
    for (const auto& [id, part] : read)
        part->PriceList.sort(PriceOrder);
    return !read.empty();
}

qint64 FindPartIdByNumber(const QString& modelCode, const QString& number, const QString& suffix,
                          qint64 except)
{
    qint64 id = 0;
    DbRun([&](fb::Statement& statement) { id = findPartId(statement, modelCode, number, suffix, except); });
    return id;
}

bool SavePartPrices(const CVectorOfPtr<__PART_PRICE>& prices)
{
    _ITEM_MONEY table(kPartPricesTable);
    for (const __PART_PRICE& price : prices) {
        if (price.RowState == RowState::Changed || price.isDeleted()) {
            // The assignment copies only the __ITEM_MONEY part of the price, so StoredSourceId has
            // to be carried over separately.
            table.row() = price;
            table.SOURCE_OR_PROFILE_ID = price.StoredSourceId;
            if (!DbDelete(table))
                return false;
        }
    }
    // A second pass is needed for swaps. If one price moves from source 1 to 2 and another from 2
    // to 1, replacing them one by one would let the second deletion remove the first price's new
    // row.
    for (const __PART_PRICE& price : prices) {
        if (price.RowState == RowState::Changed || price.RowState == RowState::New) {
            table.row() = price;
            if (!DbInsert(table))
                return false;
        }
    }
    return true;
}

_PARTS_MOD::_PARTS_MOD(const __PARTS_MOD& row) : Table("PARTS_MOD", kLinkColumns, row) {}

bool _PARTS_MOD::Insert(fb::Statement& statement)
{
    if (statement.run(selectSql() + "where PARTS_ID=? and MOD_MOD_ID=?", PARTS_ID, MOD_MOD_ID).fetch())
        return refuseHarmlessly();
    return insertRow(statement);
}

bool _PARTS_MOD::Delete(fb::Statement& statement)
{
    DeleteByKey(statement, TableName, PARTS_ID, "PARTS_ID");
    return true;
}

bool _PARTS_MOD::Select(fb::Statement& statement)
{
    // Each link is read into the object's own row, so MOD_MOD_ID ends up as that of the last link.
    readEach(statement.run(selectSql() + "where PARTS_ID=?", PARTS_ID),
             [&](int) { ModModIds.insert(MOD_MOD_ID); });
    return true;
}
