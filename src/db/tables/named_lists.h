#pragma once

#include "db/table.h"

struct __ID_NAME {
    qint64 ID = 0;
    QString NAME;

    const QString& GetName() const { return NAME; }
};

enum class NamesMode {
    All = 0,
    ById = 1,
    WithoutCalculation = 2, ///< on AKTS: the acts that no calculation refers to
};

/// Any table, seen as its ID and one text column.
class _ID_NAME final : public Table<__ID_NAME, NamesMode> {
public:
    explicit _ID_NAME(const QString& table, QString textColumn = "NAME");
    bool Insert(fb::Statement& statement) override;
    bool Select(fb::Statement& statement) override;

private:
    QString m_textColumn;
};

/// A report template without its body, which is read with `LoadBlobText` and written by the editor.
struct __REPORTS {
    qint64 ID = 0;
    short TYPE = 0; ///< 0 inspection act, 1 calculation, 2 contract
    short POS = 0;
    QString NAME;
};

class _REPORTS final : public EditableTable<__REPORTS> {
public:
    explicit _REPORTS(const __REPORTS& row = {});
};
