#pragma once

#include "db/tables/materials.h"
#include "db/tables/parts.h"
#include "db/tables/stamps.h"
#include "db/work_category.h"

#include <array>

/// The inputs and the result of one wear calculation, of the vehicle or of a part.
struct IZNOS_PARAMS {
    /// As the kind of a part's block: the calculation's wear applies.
    static constexpr short kNoOwnWear = -1;

    short IZNOS_CALCTYPE = 0;
    double Wear = 0; ///< per cent
    double IZNOS_P1 = 0;
    double IZNOS_P2 = 0;
    double IZNOS_P3 = 0;
    double IZNOS_P4 = 0;

    void Init() { *this = {}; }
    /// Numbers that differ by no more than 0.001 count as equal.
    bool operator==(const IZNOS_PARAMS& other) const;
};

/// Results of the valuation arithmetic, in the display currency; never stored.
struct CalculationTotals {
    double SUM_MATS = 0; ///< with the surcharge SUM_DOP_MATS
    double SUM_DOP_MATS = 0;
    double SUM_PARTS = 0; ///< with the surcharge SUM_SMALL_PARTS; the same less wear below
    double SUM_PARTS_WEAR = 0;
    double SUM_SMALL_PARTS = 0;
    double SUM_SMALL_PARTS_WEAR = 0;
    double UTS = 0;               ///< loss of marketable value
    double MARKET_VALUE_CMP = 0;  ///< by analogues
    double MARKET_VALUE_COST = 0; ///< by the cost approach
    double SUM_CI = 0;            ///< the salvage items' shares, per cent
    double GODN_OSTAT_VALUE = 0;  ///< salvage value
};

/// A calculation. Its stored amounts are in MONEY_ID; times SHOW_RATE they are in SHOW_MONEY_ID.
struct __CONCLUSIONS : Stamps {
    qint64 ID = 0;
    qint64 DOGOVORS_ID = 0;
    qint64 AKTS_ID = 0;
    qint64 EXPERTS_ID = 0;
    qint64 MONEY_ID = 0;
    qint64 SHOW_MONEY_ID = 0;
    short HIDE_INCL = 0;
    short MODE_MOD_COST = 0; ///< market value: bit 0 by analogues, bit 1 by the cost approach
    short CALC_GODN_OSTAT = 0;
    short METODIK = 0;
    double MOD_MOD_COST = 0; ///< a new vehicle of the modification
    double MOD_COST_OLD = 0; ///< this vehicle before the accident
    double K_NDS = 0;        ///< no column
    double K_NSP = 0;        ///< no column
    double K_UNITS = 0;      ///< on part prices
    double K_MATS = 0;
    double K_METAL = 0;
    double K_SMALL_PARTS = 0; ///< per cent
    double K_DOP_MATS = 0;    ///< per cent
    double K_WORK = 0;
    double SHOW_RATE = 0;
    double COST_DOP_OBORUD = 0; ///< additional equipment
    double COST_DOP_KOMPL = 0;  ///< additional completeness
    double COST_FUNK_USTAR = 0; ///< functional obsolescence
    double COST_ECON_USTAR = 0; ///< economic obsolescence
    double GO_K_Z = 0;          ///< salvage coefficients
    double GO_K_OP = 0;
    QString NUM_CONCL;
    QDate CONCL_DATE;
    QDate ConclDateTo; ///< ends the range of CONCL_DATE in a search mask
    IZNOS_PARAMS WearBlock;

    std::array<double, std::size(kWorkCategories)> WorkCategoryTotals{};
    CalculationTotals CalcTotals;

    void Init() { *this = {}; }
    /// Works without a category, or of one unknown, count as replacements.
    double& GetCategoryTotal(WorkCategory category) { return WorkCategoryTotals[totalIndex(category)]; }
    double GetCategoryTotal(WorkCategory category) const { return WorkCategoryTotals[totalIndex(category)]; }
    /// What the user can edit: neither stamps nor totals.
    bool operator==(const __CONCLUSIONS& other) const;

private:
    static int totalIndex(WorkCategory category)
    {
        const bool own = category >= WorkCategory::Repair && category <= WorkCategory::Painting;
        return own ? static_cast<int>(category) - 1 : 0;
    }
};

class _CONCLUSIONS final : public DocumentTable<__CONCLUSIONS> {
public:
    explicit _CONCLUSIONS(const __CONCLUSIONS& row = {});
};

/// A part to be replaced.
struct __CONCL_PARTS : EditedRow {
    __CONCL_PARTS() = default;
    /// A new row at the part's price in the calculation's currency.
    explicit __CONCL_PARTS(const __PARTS& part);

    qint64 ID = 0;
    qint64 CONCL_ID = 0;
    qint64 PARTS_ID = 0;
    double COST = 0;        ///< of one, from the catalogue
    double COST_MANUAL = 0; ///< typed by the user; 0 for none
    short KOL = 1;          ///< quantity
    QString CHNMOD, CHN, CHNSYF, FULL_NUM;
    QString NAME;
    QString NAME_MANUAL;
    IZNOS_PARAMS WearBlock{IZNOS_PARAMS::kNoOwnWear};

    const QString& GetDisplayName() const { return NAME_MANUAL.isEmpty() ? NAME : NAME_MANUAL; }
};

class _CONCL_PARTS final : public EditableTable<__CONCL_PARTS> {
public:
    explicit _CONCL_PARTS(const __CONCL_PARTS& row = {});
};

/// A material used on a part.
struct __CONCL_MATS : EditedRow {
    __CONCL_MATS() = default;
    /// A new row at the material's effective price.
    __CONCL_MATS(const __MAT_OPER& material, QString partName, QString partNumber);
    /// A new row at the material's catalogue price.
    __CONCL_MATS(const __MATERIALS& material, double quantity, QString partName, QString partNumber);

    qint64 ID = 0;
    qint64 CONCL_ID = 0;
    qint64 MATERIALS_ID = 0;
    qint64 UNIT_CODES_ID = 0;
    double QUANTITY = 0;
    double COST = 0;        ///< of one unit, from the catalogue
    double COST_MANUAL = 0; ///< typed by the user; 0 for none
    QString NAME;
    QString PART_NAME;
    QString PART_NUM;
};

/// Brings the materials of one part together.
bool LessByPartName(const __CONCL_MATS& left, const __CONCL_MATS& right);

class _CONCL_MATS final : public EditableTable<__CONCL_MATS> {
public:
    explicit _CONCL_MATS(const __CONCL_MATS& row = {});
};
