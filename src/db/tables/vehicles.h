#pragma once

// The vehicle catalogue, which the program only reads.

#include "db/tables/prices.h"

/// Makers and models from this ID on are left out of the lists that offer vehicles.
inline constexpr qint64 kFirstUnlistedId = 10000;

struct __MODELS {
    qint64 ID = 0;
    qint64 FIRMS_ID = 0; ///< the maker
    QString NAME;
    QString NAME2;
    QString NOTE;

    const QString& GetName() const { return NAME; }
};

enum class ModelsMode { All = 0, Listed = 1 };

class _MODELS final : public Table<__MODELS, ModelsMode> {
public:
    explicit _MODELS(ModelsMode mode = ModelsMode::All);
    bool Select(fb::Statement& statement) override;
};

/// A modification of a model: what an act names as its vehicle. Engines are rows of this table too.
struct __MOD_MOD : EditedRow {
    qint64 ID = 0;
    qint64 MODELS_ID = 0;
    qint64 VEH_TYPE_ID = 0;
    qint64 ENG_TYPE_ID = 0;
    qint64 BODY_TYPE_ID = 0;
    qint64 CLASS_ID = 0;
    qint64 ENGINE_ID = 0;  ///< the row whose engine data this one shares
    qint64 WD_TYPE_ID = 0; ///< drive type
    short DOORS_CNT = 0;
    QString NAME;
    QString NOTE;
    QString ENGINE;
    QString DATE_BEG, DATE_END; ///< production period
    double ENG_VOL = 0;
    double ENG_POW_KWT = 0;
    double ENG_POW_LS = 0;
    std::optional<__ITEM_MONEY> Price;
};

enum class ModificationsMode {
    All = 0, ///< highest ID first
    OfModel = 1,
    ById = 2, ///< into the object's row
    WithNorms = 4,
};

/// A row takes the engine data of its ENGINE_ID when that row is already among `Rows`.
class _MOD_MOD final : public Table<__MOD_MOD, ModificationsMode> {
public:
    explicit _MOD_MOD(ModificationsMode mode = ModificationsMode::All);
    bool Select(fb::Statement& statement) override;
};

/// The wear figures of a modification; those that the catalogue lacks stay as they were.
struct __CLASS {
    qint64 ID = 0; ///< the modification before the select; afterwards the row that was read
    QString NAME;
    double K_WEAR = 0;
    double PROB = 0; ///< mileage norm
    double DT = 0;
    double DL = 0;
};

enum class WearFiguresMode {
    Class = 0,        ///< K_WEAR and PROB
    Coefficients = 1, ///< DT, DL and PROB
};

class _CLASS final : public _SQLITEM, public __CLASS {
public:
    _CLASS() : _SQLITEM("CLASS") {}
    bool Select(fb::Statement& statement) override;

    WearFiguresMode Mode = WearFiguresMode::Class;
    short UseKind = 0; ///< 0 private use, anything else commercial
};

struct __COLORS {
    qint64 ID = 0;
    short METALLIC = 0;
    double KOEFF = 0;
    QString NAME;
    QString FIRM_NAME;

    QString GetDisplayName() const { return NAME + " (\"" + FIRM_NAME + "\")"; }
};

class _COLORS final : public Table<__COLORS, SelectMode> {
public:
    _COLORS();
    /// By ID too the row is appended to `Rows`.
    bool Select(fb::Statement& statement) override;
};

/// A depreciation norm, or a heading in their tree.
struct __NORMA {
    qint64 ID = 0;
    qint64 PARENT_ID = 0;
    short AFTER_2002 = 0; ///< which of the two sets
    QString NAME;
    QString NOTE;
    double NORMA = 0;
    double NORMA_KM = 0;
};

/// Reads the set that AFTER_2002 names.
class _NORMA final : public Table<__NORMA> {
public:
    explicit _NORMA(const __NORMA& row = {});
};
