/*
 * Maps contracts to the table DOGOVORS and words their caption; one column list serves both the
 * table and the comparison of rows.
 */
#include "db/tables/contracts.h"

#include "common/dates.h"

namespace {

constexpr Column<__DOGOVORS> kColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(CLIENTS_ID).nullIfEmpty(),
    COLUMN(FIRM_EXE_ID).nullIfEmpty(),
    COLUMN(MONEY_ID).nullIfEmpty(),
    COLUMN(NUM_DOG),
    COLUMN(NAME),
    COLUMN(TEXT),
    COLUMN(BEGIN_DATE),
    COLUMN(END_DATE),
    COLUMN(WR_DATE),
    COLUMN(HONORAR),
    COLUMN(COST),
    COLUMN(PRICE),
};

} // namespace

bool __DOGOVORS::operator==(const __DOGOVORS& other) const
{
    // WrDateTo is not in the list, so two contracts that differ only in this search field are
    // equal.
    return haveEqualColumns(kColumns, *this, other);
}

QString FormatDocCaption(const __DOGOVORS& contract)
{
    return contract.NUM_DOG + "  от " + FormatDate(contract.WR_DATE) + " г.";
}

_DOGOVORS::_DOGOVORS(const __DOGOVORS& row) : EditableTable("DOGOVORS", kColumns, row) {}
