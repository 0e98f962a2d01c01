/*
 * Keeps the details of a calculation: comparison prices, salvage shares and hour rates, and works
 * out the percentage of a salvage item. Salvage shares are saved as a whole set, the prices and
 * rates row by row through the base class.
 */
#include "db/tables/calculation_details.h"

namespace {

constexpr Column<__CONCL_MOD_COST> kAnalogueColumns[] = {
    COLUMN(ID).generated(), COLUMN(CONCL_ID).parent().notUpdated(), COLUMN(COST), COLUMN(MODEL),
    COLUMN(SOURCE),
};

// CONCL_ID is held once by the object for all its rows; the insert adds it as the fourth column.
constexpr Column<__CONCL_GODN_OSTAT> kSalvageColumns[] = {COLUMN(GODN_OSTAT_ID), COLUMN(PROCENT),
                                                          COLUMN(KOEF)};

constexpr Column<__GODN_OSTAT> kSalvageItemColumns[] = {
    COLUMN(ID), COLUMN(NAME), COLUMN(PROCENT1), COLUMN(PROCENT2), COLUMN(PROCENT3),
};

constexpr Column<__GROUP_WORKS_CONCL_MONEY> kHourRateColumns[] = {
    COLUMN(CONCLUSIONS_ID).key().parent(),
    COLUMN(GROUP_WORKS_ID).key().required(),
    COLUMN(COST),
};

constexpr int kFirstStructureWithSalvage = 2102;

} // namespace

_CONCL_MOD_COST::_CONCL_MOD_COST(const __CONCL_MOD_COST& row)
    : EditableTable("CONCL_MOD_COST", kAnalogueColumns, row)
{
}

_CONCL_GODN_OSTAT::_CONCL_GODN_OSTAT(qint64 calculationId)
    : Table("CONCL_GODN_OSTAT", kSalvageColumns), CONCL_ID(calculationId)
{
}

bool _CONCL_GODN_OSTAT::Delete(fb::Statement& statement)
{
    return DeleteByKey(statement, TableName, CONCL_ID, "CONCL_ID");
}

bool _CONCL_GODN_OSTAT::Update(fb::Statement& statement)
{
    // The stored set is replaced by `Rows`, which must therefore hold the full list: a row left
    // out is lost, and empty `Rows` clear the calculation's shares.
    Delete(statement);
    for (const __CONCL_GODN_OSTAT& item : Rows) {
        if (!item.isDeleted()) {
            statement.run(GetInsertPrefix() + '(' + selectList() + ", CONCL_ID) values(?,?,?,?)",
                          item.GODN_OSTAT_ID, item.PROCENT, item.KOEF, CONCL_ID);
        }
    }
    return true;
}

bool _CONCL_GODN_OSTAT::Select(fb::Statement& statement)
{
    if (Version < kFirstStructureWithSalvage)
        return false;
    readAll(statement.run(selectSql() + "where CONCL_ID=?", CONCL_ID));
    return true;
}

double __GODN_OSTAT::GetPercent(qint64 driveType, int doorCount) const
{
    constexpr qint64 kFirstDriveType = 1;
    constexpr qint64 kAllWheelDrive = 3;
    constexpr int kOnlyWithAllWheelDrive = 18;
    constexpr int kNotWithAllWheelDrive[] = {15, 17};
    constexpr int kFewDoors = 3;
    constexpr double kUnset = 0.001;

    const bool absent = driveType == kAllWheelDrive ? std::ranges::count(kNotWithAllWheelDrive, ID) > 0
                                                    : ID == kOnlyWithAllWheelDrive;
    if (absent)
        return 0;
    // The drive type's percentage goes before the one for few doors, and a 0 counts as unset. With
    // PROCENT1 to PROCENT3 of 10, 8 and 12 and three doors, drive type 2 gives 12 and type 1 gives
    // 8; if PROCENT2 were 0, type 1 would give 10.
    if (driveType != kFirstDriveType && PROCENT3 > kUnset)
        return PROCENT3;
    if (doorCount <= kFewDoors && PROCENT2 > kUnset)
        return PROCENT2;
    return PROCENT1;
}

_GODN_OSTAT::_GODN_OSTAT() : Table("GODN_OSTAT", kSalvageItemColumns, {}, "order by ID") {}

_GROUP_WORKS_CONCL_MONEY::_GROUP_WORKS_CONCL_MONEY(const __GROUP_WORKS_CONCL_MONEY& row)
    : EditableTable("GROUP_WORKS_CONCL_MONEY", kHourRateColumns, row, "order by GROUP_WORKS_ID")
{
}

bool _GROUP_WORKS_CONCL_MONEY::Select(fb::Statement& statement)
{
    if (Mode == HourRatesMode::OfCalculation)
        return Table::Select(statement);
    // In this mode CONCLUSIONS_ID holds a profile's ID. The conditions stand in the join, not in a
    // where clause, so a group without a rate in this currency is still listed.
    statement.run(
        "select ID, COST_0 from GROUP_WORKS "
        "left join GROUP_WORKS_MONEY on GROUP_WORKS_ID=ID and PROFILE_ID=? and MONEY_ID=? order by ID",
        CONCLUSIONS_ID, MONEY_ID);
    while (statement.fetch()) {
        statement.read(GROUP_WORKS_ID, COST);
        // The copies still carry the profile's ID in CONCLUSIONS_ID, so it must be replaced before
        // they are stored for a calculation.
        Rows.append(row());
    }
    return true;
}
