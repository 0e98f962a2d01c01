/*
 * Maps materials and their quantities per operation to the database. The quantities are read
 * together with the material's name and unit, and in two of the three modes each row also gets a
 * price in PriceMoneyId.
 */
#include "db/tables/materials.h"

namespace {

constexpr Column<__MATERIALS> kMaterialColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(GROUP_ID).nullIfEmpty(),
    COLUMN(UNIT_CODES_ID).nullIfEmpty(),
    COLUMN(NAME),
    COLUMN(FULL_NAME),
    COLUMN(IS_USER).notUpdated(),
    COLUMN(FLOW),
};

// One row is identified by material, modification and operation together. The name and unit are
// read only because they belong to the joined table.
constexpr Column<__MAT_OPER> kOperationMaterialColumns[] = {
    COLUMN(MATERIALS_ID).key().required(),
    COLUMN(MOD_MOD_ID).key().required(),
    COLUMN(KOMPLEX_ID).key().required(),
    COLUMN(QUANTITY),
    // From MATERIALS.
    COLUMN(NAME).readOnly(),
    COLUMN(UNIT_CODES_ID).readOnly(),
};

} // namespace

_MATERIALS::_MATERIALS(const __MATERIALS& row) : EditableTable("MATERIALS", kMaterialColumns, row) {}

_MAT_OPER::_MAT_OPER(const __MAT_OPER& row) : EditableTable("MAT_OPER", kOperationMaterialColumns, row) {}

bool _MAT_OPER::Select(fb::Statement& statement)
{
    const QString sql = selectSql() + "join MATERIALS M on M.ID=MATERIALS_ID where ";
    const QString ofChildren = "KOMPLEX_ID in (select CHILD from KOMP_LIST where PARENT=?)";
    // MOD_MOD_ID holds a model's ID in this mode, and KOMPLEX_ID is bound twice: for the children
    // and for the complex itself.
    if (Mode == OperationMaterialsMode::OfModel) {
        readAll(statement.run(sql + "MOD_MOD_ID in (select ID from MOD_MOD where MODELS_ID=?) and (" +
                                  ofChildren + " or KOMPLEX_ID=?)",
                              MOD_MOD_ID, KOMPLEX_ID, KOMPLEX_ID));
        return true;
    }
    statement.run(sql + "MOD_MOD_ID=? and " +
                      (Mode == OperationMaterialsMode::OfChildren ? ofChildren : "KOMPLEX_ID=?"),
                  MOD_MOD_ID, KOMPLEX_ID);
    readEach(statement, [&](int) {
        // The price is set on the appended copy, so the table's own row carries none over to the
        // next one.
        Rows.append(row()).Price = selectPrice(statement, kMaterialPricesTable, MATERIALS_ID, PriceMoneyId);
    });
    return true;
}
