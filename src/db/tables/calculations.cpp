/*
 * Maps a calculation, its replaced parts and its materials to database columns, and copies
 * catalogue entries into new rows of a calculation. Three column lists tie struct members to
 * columns, and each table class hands its list to its base together with the table name. The
 * calculation's list also drives its equality, so one entry there decides both what is stored and
 * what counts as a difference. Part and material rows hold their own copies of names, numbers and
 * prices beside the catalogue ID.
 */
#include "db/tables/calculations.h"

#include "platform/code_page.h"

#include <cmath>

namespace {

// The constructor of the table and `operator==` of the row both use this list. A new column is
// therefore compared as well, unless it is marked `notCompared`, as the stamps are.
constexpr Column<__CONCLUSIONS> kCalculationColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(DOGOVORS_ID).nullIfEmpty(),
    COLUMN(AKTS_ID),
    COLUMN(EXPERTS_ID).nullIfEmpty(),
    COLUMN(MONEY_ID).nullIfEmpty(),
    COLUMN(SHOW_MONEY_ID).nullIfEmpty(),
    COLUMN(SHOW_RATE),
    COLUMN(NUM_CONCL),
    COLUMN(CONCL_DATE),
    COLUMN(HIDE_INCL),
    COLUMN(METODIK).since(2103),
    COLUMN(K_UNITS),
    COLUMN(K_MATS),
    COLUMN(K_METAL),
    COLUMN(K_SMALL_PARTS),
    COLUMN(K_DOP_MATS),
    COLUMN(K_WORK),
    COLUMN(MODE_MOD_COST),
    COLUMN(MOD_MOD_COST),
    COLUMN(MOD_COST_OLD).since(2102),
    COLUMN(COST_DOP_OBORUD),
    COLUMN(COST_DOP_KOMPL),
    COLUMN(COST_FUNK_USTAR),
    COLUMN(COST_ECON_USTAR),
    COLUMN(CALC_GODN_OSTAT).since(2102),
    COLUMN(GO_K_Z).since(2102),
    COLUMN(GO_K_OP).since(2102),
    // The wear block has an equality of its own.
    COLUMN_AS("K_WEAR", WearBlock.Wear).notCompared(),
    COLUMN_AS("IZNOS_CALCTYPE", WearBlock.IZNOS_CALCTYPE).notCompared().since(2103),
    COLUMN_AS("IZNOS_P1", WearBlock.IZNOS_P1).notCompared().since(2103),
    COLUMN_AS("IZNOS_P2", WearBlock.IZNOS_P2).notCompared().since(2103),
    COLUMN_AS("IZNOS_P3", WearBlock.IZNOS_P3).notCompared().since(2103),
    COLUMN_AS("IZNOS_P4", WearBlock.IZNOS_P4).notCompared().since(2103),
    COLUMN(CREATE_DATE).notCompared().notUpdated(),
    COLUMN(CREATE_USER).notCompared().notUpdated(),
    COLUMN(MODIFY_DATE).notCompared(),
    COLUMN(MODIFY_USER).notCompared(),
};

// Unlike in the calculation, the wear columns carry no `notCompared` here, and the wear itself is
// stored as KWEAR, not K_WEAR.
constexpr Column<__CONCL_PARTS> kPartColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(CONCL_ID).parent(),
    COLUMN(PARTS_ID).nullIfEmpty(),
    COLUMN(COST),
    COLUMN(COST_MANUAL),
    COLUMN(KOL).since(2103),
    COLUMN(CHNMOD),
    COLUMN(CHN),
    COLUMN(CHNSYF),
    COLUMN(FULL_NUM),
    COLUMN(NAME),
    COLUMN(NAME_MANUAL).since(2101),
    COLUMN_AS("KWEAR", WearBlock.Wear).since(2101),
    COLUMN_AS("IZNOS_CALCTYPE", WearBlock.IZNOS_CALCTYPE).since(2103),
    COLUMN_AS("IZNOS_P1", WearBlock.IZNOS_P1).since(2103),
    COLUMN_AS("IZNOS_P2", WearBlock.IZNOS_P2).since(2103),
    COLUMN_AS("IZNOS_P3", WearBlock.IZNOS_P3).since(2103),
    COLUMN_AS("IZNOS_P4", WearBlock.IZNOS_P4).since(2103),
};

constexpr Column<__CONCL_MATS> kMaterialColumns[] = {
    COLUMN(ID).generated(),
    COLUMN(CONCL_ID).parent(),
    COLUMN(MATERIALS_ID).nullIfEmpty(),
    COLUMN(UNIT_CODES_ID).nullIfEmpty(),
    COLUMN(COST),
    COLUMN(COST_MANUAL),
    COLUMN(QUANTITY),
    COLUMN(NAME),
    COLUMN(PART_NAME),
    COLUMN(PART_NUM),
};

} // namespace

bool IZNOS_PARAMS::operator==(const IZNOS_PARAMS& other) const
{
    // The tolerance is absolute: 12.5 equals 12.5004 but not 12.502. Equality is thus not
    // transitive, so the blocks cannot serve as keys of a hash or a sorted set.
    constexpr double kTolerance = 0.001;
    const auto close = [&](double IZNOS_PARAMS::*number) {
        return std::abs(this->*number - other.*number) <= kTolerance;
    };
    // The kind is compared exactly: a part's block of kind `kNoOwnWear` differs from one of kind 0
    // even when all their numbers agree.
    return IZNOS_CALCTYPE == other.IZNOS_CALCTYPE && close(&IZNOS_PARAMS::Wear) &&
           close(&IZNOS_PARAMS::IZNOS_P1) && close(&IZNOS_PARAMS::IZNOS_P2) &&
           close(&IZNOS_PARAMS::IZNOS_P3) && close(&IZNOS_PARAMS::IZNOS_P4);
}

bool __CONCLUSIONS::operator==(const __CONCLUSIONS& other) const
{
    // K_NDS and K_NSP have no column, so the list cannot cover them and they are compared here,
    // without a tolerance. ConclDateTo and the totals are left out: recalculating does not make a
    // calculation differ from its saved state.
    return haveEqualColumns(kCalculationColumns, *this, other) && WearBlock == other.WearBlock &&
           K_NDS == other.K_NDS && K_NSP == other.K_NSP;
}

_CONCLUSIONS::_CONCLUSIONS(const __CONCLUSIONS& row) : DocumentTable("CONCLUSIONS", kCalculationColumns, row)
{
}

// Only the amount is taken from the price, and the row has no field for a currency, so the part
// must already be priced in the calculation's. KOL stays 1, COST_MANUAL 0 and the wear block
// `kNoOwnWear`; CONCL_ID is still 0 afterwards.
__CONCL_PARTS::__CONCL_PARTS(const __PARTS& part)
    : EditedRow{RowState::New}, PARTS_ID(part.ID), COST(part.GetPrice().amount), CHNMOD(part.CHNMOD),
      CHN(part.CHN), CHNSYF(part.CHNSYF), FULL_NUM(part.GetFullNumber()), NAME(part.GetDisplayName())
{
}

_CONCL_PARTS::_CONCL_PARTS(const __CONCL_PARTS& row) : EditableTable("CONCL_PARTS", kPartColumns, row) {}

// The quantity is the one the operation needs. A material without a price gets the cost 0, and
// CONCL_ID is still 0 afterwards.
__CONCL_MATS::__CONCL_MATS(const __MAT_OPER& material, QString partName, QString partNumber)
    : EditedRow{RowState::New}, MATERIALS_ID(material.MATERIALS_ID), UNIT_CODES_ID(material.UNIT_CODES_ID),
      QUANTITY(material.QUANTITY), COST(material.Price ? material.Price->GetEffectiveCost() : 0),
      NAME(material.NAME), PART_NAME(std::move(partName)), PART_NUM(std::move(partNumber))
{
}

// Takes COST_0 directly, where the constructor from an operation's material asks for the effective
// cost, so the two can give different costs for one material.
__CONCL_MATS::__CONCL_MATS(const __MATERIALS& material, double quantity, QString partName, QString partNumber)
    : EditedRow{RowState::New}, MATERIALS_ID(material.ID), UNIT_CODES_ID(material.UNIT_CODES_ID),
      QUANTITY(quantity), COST(material.Price ? material.Price->COST_0 : 0), NAME(material.NAME),
      PART_NAME(std::move(partName)), PART_NUM(std::move(partNumber))
{
}

bool LessByPartName(const __CONCL_MATS& left, const __CONCL_MATS& right)
{
    // PART_NUM plays no role: materials of two parts with the same name but different numbers are
    // equivalent here, and only a stable sort keeps their order.
    return cp1251::lessByBytes(left.PART_NAME, right.PART_NAME);
}

_CONCL_MATS::_CONCL_MATS(const __CONCL_MATS& row) : EditableTable("CONCL_MATS", kMaterialColumns, row) {}
