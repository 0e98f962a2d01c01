#pragma once

#include "db/table.h"

/// An analogue vehicle from whose price the market value is derived.
struct __CONCL_MOD_COST : EditedRow {
    qint64 ID = 0;
    qint64 CONCL_ID = 0;
    double COST = 0;
    QString MODEL;
    QString SOURCE; ///< where the price was found
};

class _CONCL_MOD_COST final : public EditableTable<__CONCL_MOD_COST> {
public:
    explicit _CONCL_MOD_COST(const __CONCL_MOD_COST& row = {});
};

/// A salvage item chosen in a calculation.
struct __CONCL_GODN_OSTAT : EditedRow {
    int GODN_OSTAT_ID = 0;
    double PROCENT = 0;
    double KOEF = 0;
};

/// Every operation works on all salvage items of the calculation CONCL_ID.
class _CONCL_GODN_OSTAT final : public Table<__CONCL_GODN_OSTAT> {
public:
    explicit _CONCL_GODN_OSTAT(qint64 calculationId = 0);
    bool Delete(fb::Statement& statement) override;
    /// Replaces them by `Rows`.
    bool Update(fb::Statement& statement) override;
    /// False, reading nothing, before structure 2102.
    bool Select(fb::Statement& statement) override;

    qint64 CONCL_ID = 0;
};

/// A salvage item of the catalogue, with its share of the vehicle's value in per cent.
struct __GODN_OSTAT {
    int ID = 0;
    QString NAME;
    double PROCENT1 = 0;
    double PROCENT2 = 0; ///< with up to three doors
    double PROCENT3 = 0; ///< with another drive than the first type

    double GetPercent(qint64 driveType, int doorCount) const;
};

class _GODN_OSTAT final : public Table<__GODN_OSTAT> {
public:
    _GODN_OSTAT();
};

/// The price of a standard hour of one group of works in a calculation.
struct __GROUP_WORKS_CONCL_MONEY : EditedRow {
    qint64 CONCLUSIONS_ID = 0;
    qint64 GROUP_WORKS_ID = 0;
    double COST = 0;
};

enum class HourRatesMode {
    OfCalculation = 0,
    /// Every group at its price-list rate in MONEY_ID, or 0; CONCLUSIONS_ID holds the rate profile.
    OfProfile = 1,
};

class _GROUP_WORKS_CONCL_MONEY final : public EditableTable<__GROUP_WORKS_CONCL_MONEY, HourRatesMode> {
public:
    explicit _GROUP_WORKS_CONCL_MONEY(const __GROUP_WORKS_CONCL_MONEY& row = {});
    bool Update(fb::Statement& statement) override { return replaceRow(statement); }
    bool Select(fb::Statement& statement) override;

    qint64 MONEY_ID = 0;
};
