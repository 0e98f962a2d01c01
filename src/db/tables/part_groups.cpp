/*
 * Reads the catalogue's part groups, damage texts and part surfaces. Each Select takes its key
 * from the object itself: a model, a group number, a subgroup or a part number with modifications.
 */
#include "db/tables/part_groups.h"

#include "db/filters.h"

namespace {

constexpr Column<__GROUPS_SUB> kGroupColumns[] = {COLUMN(ID), COLUMN(PAR_ID), COLUMN(NUM_GR), COLUMN(NAME)};
constexpr Column<__DAMAGES> kDamageColumns[] = {COLUMN(ID), COLUMN(TEXT)};
constexpr Column<__AREAS> kAreaColumns[] = {
    COLUMN(ID), COLUMN(MODEL), COLUMN(PART_NUM), COLUMN(PART_NAME), COLUMN(FACE), COLUMN_AS("\"FULL\"", FULL),
};

} // namespace

_GROUPS_SUB::_GROUPS_SUB(qint64 modelId) : Table("GROUPS_SUB", kGroupColumns), MODELS_ID(modelId) {}

bool _GROUPS_SUB::Select(fb::Statement& statement)
{
    if (Mode == GroupsMode::ByNumber) {
        // Here NAME comes from GROUPS_SUB itself, not from the names that a model gives its
        // groups.
        readOne(statement.run(selectSql() + "where NUM_GR=?", NUM_GR));
        return true;
    }
    // The left join keeps a group whose name is missing from GR_SUB_NAMES.
    readAll(statement.run("select distinct G.ID, G.PAR_ID, G.NUM_GR, N.NAME from GROUPS_SUB G "
                          "join GR_SUB_MOD M on M.GR_SUB_ID=G.ID "
                          "left join GR_SUB_NAMES N on N.ID=M.GR_SUB_NAME_ID "
                          "where M.MODELS_ID=? order by G.NUM_GR",
                          MODELS_ID));
    return true;
}

_DAMAGES::_DAMAGES(qint64 subgroupId) : Table("DAMAGES", kDamageColumns, {.ID = subgroupId}) {}

bool _DAMAGES::Select(fb::Statement& statement)
{
    readAll(statement.run(
        selectSql() + "join DAMAGES_GR_SUB on ID=DAMAGES_ID where GR_SUB_ID=? order by TEXT", ID));
    return true;
}

_AREAS::_AREAS(const __AREAS& row) : Table("AREAS", kAreaColumns, row) {}

bool _AREAS::Select(fb::Statement& statement)
{
    // An area linked to several modifications would come once per link without the distinct. The
    // left join keeps areas that have no link.
    ListFilter filter("select distinct " + selectList() + GetFromClause() +
                      "left join AREAS_MOD on ID=AREAS_ID");
    // The match is on any piece of the number: 2803 finds 1234-2803015.
    filter.AddIdListCondition("MOD_MOD_ID", ModModIds)
        .addCondition("position(" + sqlLiteral(PART_NUM) + " in PART_NUM) > 0");
    readAll(statement.run(filter.text()));
    return true;
}
