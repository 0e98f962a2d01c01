/*
 * Describes the small reference tables behind work pricing: kinds of work, their groups, hour rate
 * profiles, units and loss coefficients. Each class passes its column list, and where needed a
 * filter or an order, to the generic table, which does the reading; the profiles alone are
 * editable.
 */
#include "db/tables/work_rates.h"

namespace {

constexpr Column<__WORKS_NUM> kWorkKindColumns[] = {COLUMN(ID), COLUMN(GROUP_WORKS_ID), COLUMN(CODE_WORK),
                                                    COLUMN(NAME)};
constexpr Column<__GROUP_WORKS> kGroupColumns[] = {COLUMN(ID), COLUMN(NAME)};
constexpr Column<__GROUP_WORKS_PROFILE> kProfileColumns[] = {COLUMN(ID).generated(), COLUMN(NAME)};
constexpr Column<__UNIT_CODES> kUnitColumns[] = {COLUMN(ID), COLUMN(SHORT_NAME), COLUMN(FULL_NAME)};
constexpr Column<__KOEF_UTS> kLossColumns[] = {COLUMN(A_BEG), COLUMN(A_END), COLUMN(B_BEG), COLUMN(B_END),
                                               COLUMN(Y_BEG), COLUMN(Y_END), COLUMN(KOEF)};

} // namespace

QString __WORKS_NUM::GetDisplayText() const
{
    // The limit covers the code too: code 5 gives "05 | " and leaves 145 characters for the name.
    constexpr int kMaxLength = 150;
    return (codeText() + " | " + NAME).left(kMaxLength);
}

_WORKS_NUM::_WORKS_NUM() : Table("WORKS_NUM", kWorkKindColumns, {}, "where NAME is not null") {}

_GROUP_WORKS::_GROUP_WORKS() : Table("GROUP_WORKS", kGroupColumns, {}, "order by ID") {}

_GROUP_WORKS_PROFILE::_GROUP_WORKS_PROFILE(const __GROUP_WORKS_PROFILE& row)
    : EditableTable("GROUP_WORKS_PROFILES", kProfileColumns, row, "order by ID")
{
}

_UNIT_CODES::_UNIT_CODES() : Table("UNIT_CODES", kUnitColumns) {}

_KOEF_UTS::_KOEF_UTS() : Table("KOEF_UTS", kLossColumns) {}
