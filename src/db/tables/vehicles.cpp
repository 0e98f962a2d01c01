/*
 * Reads the vehicle catalogue: models, modifications, colours, depreciation norms and wear
 * figures. Most classes hand a column list to the generic table and let their mode choose the
 * where clause. Two do more: modifications copy engine data from rows read before them, and the
 * wear figures are collected by separate queries that start from a modification's ID. Several
 * selects return true even when no row was found, so callers have to look at the rows.
 */
#include "db/tables/vehicles.h"

#include "common/text.h"

namespace {

constexpr Column<__MODELS> kModelColumns[] = {COLUMN(ID), COLUMN(FIRMS_ID), COLUMN(NAME), COLUMN(NAME2),
                                              COLUMN(NOTE)};

constexpr Column<__MOD_MOD> kModificationColumns[] = {
    COLUMN(ID),
    COLUMN(NAME),
    COLUMN(NOTE),
    COLUMN(MODELS_ID),
    COLUMN(ENGINE_ID),
    COLUMN(ENG_VOL),
    COLUMN(ENG_POW_KWT),
    COLUMN(ENG_POW_LS),
    COLUMN(ENGINE),
    COLUMN(VEH_TYPE_ID),
    COLUMN(BODY_TYPE_ID),
    COLUMN(ENG_TYPE_ID),
    COLUMN(CLASS_ID),
    COLUMN(DATE_BEG),
    COLUMN(DATE_END),
    COLUMN(WD_TYPE_ID).since(2102),
    COLUMN(DOORS_CNT).since(2102),
};

constexpr Column<__COLORS> kColorColumns[] = {COLUMN(ID), COLUMN(NAME), COLUMN(FIRM_NAME), COLUMN(METALLIC),
                                              COLUMN(KOEFF)};

// AFTER_2002 is the parent column, so its value in the row given to the constructor picks the set
// that is read.
constexpr Column<__NORMA> kNormColumns[] = {
    COLUMN(ID),        COLUMN(AFTER_2002).parent(),
    COLUMN(PARENT_ID), COLUMN(NAME),
    COLUMN(NOTE),      COLUMN(NORMA),
    COLUMN(NORMA_KM),
};

} // namespace

_MODELS::_MODELS(ModelsMode mode) : Table("MODELS", kModelColumns)
{
    Mode = mode;
}

bool _MODELS::Select(fb::Statement& statement)
{
    // The limit itself is excluded: model 9999 is listed, model 10000 is not.
    if (Mode == ModelsMode::Listed)
        statement.run(selectSql() + "where ID<? order by ID", kFirstUnlistedId);
    else
        statement.run(selectSql() + "order by ID");
    readAll(statement);
    return true;
}

_MOD_MOD::_MOD_MOD(ModificationsMode mode) : Table("MOD_MOD", kModificationColumns)
{
    Mode = mode;
}

bool _MOD_MOD::Select(fb::Statement& statement)
{
    switch (Mode) {
    case ModificationsMode::All:
        // The order matters to the engine lookup below, which finds only rows already read. Row
        // 500 with ENGINE_ID 900 gets its engine data, as 900 came first; with ENGINE_ID 300 it
        // keeps its own columns.
        statement.run(selectSql() + "order by ID desc");
        break;
    case ModificationsMode::OfModel:
        statement.run(selectSql() + "where MODELS_ID=?", MODELS_ID);
        break;
    case ModificationsMode::ById:
        statement.run(selectSql() + "where ID=?", ID);
        break;
    case ModificationsMode::WithNorms:
        statement.run(selectSql() + "where ID in (select MOD_MOD_ID from KOMP_MOD)");
        break;
    }
    readEach(statement, [&](int) {
        // Only rows without an ENGINE_ID lose the leading blanks of their name. A row whose engine
        // is not in Rows yet passes through unchanged.
        if (ENGINE_ID == 0) {
            NAME = TrimLeft(NAME);
        } else if (const __MOD_MOD* engine = Rows.GetById(ENGINE_ID)) {
            ENGINE = engine->NAME;
            ENG_VOL = engine->ENG_VOL;
            ENG_TYPE_ID = engine->ENG_TYPE_ID;
            ENG_POW_KWT = engine->ENG_POW_KWT;
            ENG_POW_LS = engine->ENG_POW_LS;
        }
        // By ID the result stays in the object's own row and Rows does not grow.
        if (Mode != ModificationsMode::ById)
            Rows.append(row());
    });
    return true;
}

bool _CLASS::Select(fb::Statement& statement)
{
    // Kept apart because the first lookup overwrites ID. If modification 42 has class 3, ID
    // becomes 3 while the mileage lookup still needs 42. Set ID again before selecting a second
    // time.
    const qint64 modificationId = ID;
    const auto lookUp = [&](const QString& select, const QString& key, auto&... values) {
        // Without a row nothing is read, so the fields keep their earlier values.
        if (statement.run(select + " where ID=(select " + key + " from MOD_MOD where ID=?)", modificationId)
                .fetch())
            statement.read(values...);
    };
    // The use picks the column: 0 reads K_WEAR_IND and PROB_IND, anything else K_WEAR_COM and
    // PROB_COM. DT and DL do not depend on it.
    const QString use = UseKind == 0 ? "_IND" : "_COM";
    if (Mode == WearFiguresMode::Class)
        lookUp("select ID, NAME, K_WEAR" + use + " from CLASS", "CLASS_ID", ID, NAME, K_WEAR);
    else
        lookUp("select ID, NAME, DT, DL from IZNOS_KOEFS", "IZNOS_KOEF_ID", ID, NAME, DT, DL);
    lookUp("select PROB" + use + " from PROBEG", "PROBEG_ID", PROB);
    return true;
}

_COLORS::_COLORS() : Table("COLORS", kColorColumns) {}

bool _COLORS::Select(fb::Statement& statement)
{
    if (Mode == SelectMode::All)
        return Table::Select(statement);
    readAll(statement.run(selectSql() + "where ID=?", ID));
    return true;
}

_NORMA::_NORMA(const __NORMA& row) : Table("NORMA", kNormColumns, row, "order by ID") {}
