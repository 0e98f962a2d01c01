#pragma once

#include "db/tables/prices.h"

/// A kind of work; its code decides the category, its group the hour rate.
struct __WORKS_NUM {
    qint64 ID = 0;
    qint64 GROUP_WORKS_ID = 0;
    short CODE_WORK = 0;
    QString NAME;

    /// At least two digits.
    QString codeText() const { return QString::asprintf("%.2d", CODE_WORK); }
    QString GetDisplayText() const;
};

/// Reads the rows that have a name.
class _WORKS_NUM final : public Table<__WORKS_NUM> {
public:
    _WORKS_NUM();
};

struct __GROUP_WORKS : EditedRow {
    qint64 ID = 0;
    QString NAME;
    std::optional<__ITEM_MONEY> Price; ///< of a standard hour
};

class _GROUP_WORKS final : public Table<__GROUP_WORKS> {
public:
    _GROUP_WORKS();
};

/// A named set of hour rates.
struct __GROUP_WORKS_PROFILE {
    qint64 ID = 0;
    QString NAME;

    bool operator==(const __GROUP_WORKS_PROFILE&) const = default;
};

class _GROUP_WORKS_PROFILE final : public EditableTable<__GROUP_WORKS_PROFILE> {
public:
    explicit _GROUP_WORKS_PROFILE(const __GROUP_WORKS_PROFILE& row = {});
    /// False when there is no profile.
    bool Select(fb::Statement& statement) override { return Table::Select(statement) && !Rows.empty(); }
};

/// A unit of measure.
struct __UNIT_CODES {
    qint64 ID = 0;
    QString SHORT_NAME;
    QString FULL_NAME;

    const QString& GetFullName() const { return FULL_NAME; }
};

class _UNIT_CODES final : public Table<__UNIT_CODES> {
public:
    _UNIT_CODES();
};

/// The coefficient of the loss of marketable value for A in [A_BEG, A_END), B likewise, Y in (Y_BEG, Y_END].
struct __KOEF_UTS {
    double A_BEG = 0, A_END = 0;
    double B_BEG = 0, B_END = 0;
    double Y_BEG = 0, Y_END = 0;
    double KOEF = 0;
};

class _KOEF_UTS final : public Table<__KOEF_UTS> {
public:
    _KOEF_UTS();
};
