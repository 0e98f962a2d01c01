#pragma once

#include "db/tables/prices.h"

/// Paint or another consumable.
struct __MATERIALS : EditedRow {
    qint64 ID = 0;
    qint64 GROUP_ID = 0;
    qint64 UNIT_CODES_ID = 0;
    short IS_USER = 0;
    QString NAME;
    QString FULL_NAME;
    double FLOW = 0; ///< consumption per unit of area or volume
    std::optional<__ITEM_MONEY> Price;
};

class _MATERIALS final : public EditableTable<__MATERIALS, SelectMode> {
public:
    explicit _MATERIALS(const __MATERIALS& row = {});
};

/// How much of a material an operation needs on a vehicle modification.
struct __MAT_OPER : EditedRow {
    qint64 MATERIALS_ID = 0;
    qint64 MOD_MOD_ID = 0;
    qint64 KOMPLEX_ID = 0;
    qint64 UNIT_CODES_ID = 0; ///< the material's
    QString NAME;             ///< the material's
    double QUANTITY = 0;
    std::optional<__ITEM_MONEY> Price;
};

enum class OperationMaterialsMode {
    /// Of the complex and its children on every modification of a model, which MOD_MOD_ID holds; no prices.
    OfModel = 0,
    OfOperation = 1,
    OfChildren = 2, ///< of the operations of the complex
};

class _MAT_OPER final : public EditableTable<__MAT_OPER, OperationMaterialsMode> {
public:
    explicit _MAT_OPER(const __MAT_OPER& row = {});
    bool Select(fb::Statement& statement) override;

    qint64 PriceMoneyId = 0;
};
