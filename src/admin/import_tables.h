#pragma once

// What the import of user data knows of the tables: the columns that both databases have, with the target's
// types, keys and references, and the reading and writing of their values. It is read from the databases'
// own descriptions, so that a column that a structure added or dropped needs no code.

#include "platform/firebird/statement.h"

#include <map>
#include <unordered_map>
#include <variant>
#include <vector>

/// From a row's ID in the source to its ID in the target.
using IdMap = std::unordered_map<qint64, qint64>;
/// 0 when the row was not imported.
qint64 MapImportedId(const IdMap& map, qint64 oldId);

/// A value on its way: NULL, or of its column's kind. A blob is its bytes.
using ImportValue =
    std::variant<std::monostate, qint64, double, QString, QDate, QTime, Timestamp, QByteArray>;
using ImportRow = std::vector<ImportValue>;

enum class ValueKind { Integer, Double, Text, Date, Time, Timestamp, Blob };

struct ImportColumn {
    QString name;
    ValueKind kind = ValueKind::Integer;
    bool notNull = false;
    bool inKey = false;
    /// The table whose ID the column holds; empty for none.
    QString references;
    /// Stored scrambled in the databases that scramble catalogue names.
    bool scrambled = false;
};

struct ImportTable {
    QString name;
    /// In both databases, in the target's order; empty when the source lacks the table.
    std::vector<ImportColumn> columns;
    /// Whether the target's rows take their ID from GEN_<name>_ID.
    bool generated = false;

    int indexOf(const QString& column) const;
    QStringList names() const;
    QStringList keyNames() const;
};

/// The table as both databases have it. `references` adds references that the target declares no foreign
/// key for, as column and table; `joined` names columns that the source's select takes from elsewhere.
ImportTable describeTable(fb::Statement& target, fb::Statement& source, const QString& table,
                          const std::map<QString, QString>& references = {}, const QStringList& joined = {});

/// The fetched row's first columns, of the table's kinds; scrambled columns in the given stored form.
ImportRow readRow(const fb::Statement& statement, const ImportTable& table, fb::Names names);
/// Binds the values from the given parameter on. A blob is written in the statement's transaction.
void bindRow(fb::Statement& statement, const ImportTable& table, const ImportRow& row, fb::Names names,
             int first = 1);

/// 0 for NULL.
qint64 idOf(const ImportValue& value);
