/*
 * Describes a table as two databases share it, and moves its rows between them as vectors of
 * variants. describeTable reads the system tables and keeps the target's columns that the source
 * can supply. readRow and bindRow then walk that column list purely by position, so the select and
 * the insert must name the columns in the order that names() gives. In the ID helpers 0 stands for
 * "no row".
 */
#include "admin/import_tables.h"

#include <set>

namespace {

// Field types of the server's system tables.
constexpr int kSmallint = 7;
constexpr int kInteger = 8;
constexpr int kBigint = 16;
constexpr int kFloat = 10;
constexpr int kDouble = 27;
constexpr int kDate = 12;
constexpr int kTime = 13;
constexpr int kTimestamp = 35;
constexpr int kBlob = 261;

// Any code not listed above falls to Text, character types among them, so a column of an unlisted
// type is read and bound as a string.
ValueKind kindOf(int type)
{
    switch (type) {
    case kSmallint:
    case kInteger:
    case kBigint:
        return ValueKind::Integer;
    case kFloat:
    case kDouble:
        return ValueKind::Double;
    case kDate:
        return ValueKind::Date;
    case kTime:
        return ValueKind::Time;
    case kTimestamp:
        return ValueKind::Timestamp;
    case kBlob:
        return ValueKind::Blob;
    default:
        return ValueKind::Text;
    }
}

// System names are padded with blanks, hence the trim, without which they would not match in a
// set. A table that does not exist simply gives an empty set.
std::set<QString> columnNames(fb::Statement& statement, const QString& table)
{
    std::set<QString> names;
    statement.run("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME=?", table);
    while (statement.fetch())
        names.insert(statement.text(1));
    return names;
}

} // namespace

// An ID absent from the map gives 0, not an error; with 7 mapped to 31, asking for 7 gives 31 and
// asking for 8 gives 0.
qint64 MapImportedId(const IdMap& map, qint64 oldId)
{
    const auto found = map.find(oldId);
    return found == map.end() ? 0 : found->second;
}

int ImportTable::indexOf(const QString& column) const
{
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        if (columns[i].name == column)
            return i;
    }
    return -1;
}

QStringList ImportTable::names() const
{
    QStringList list;
    for (const ImportColumn& column : columns)
        list << column.name;
    return list;
}

// The names come in the order of the table's columns, which may differ from the order of the
// segments in the primary key.
QStringList ImportTable::keyNames() const
{
    QStringList list;
    for (const ImportColumn& column : columns) {
        if (column.inKey)
            list << column.name;
    }
    return list;
}

ImportTable describeTable(fb::Statement& target, fb::Statement& source, const QString& table,
                          const std::map<QString, QString>& references, const QStringList& joined)
{
    ImportTable description{table, {}, false};
    std::set<QString> inSource = columnNames(source, table);
    // Tested before the joined names are added; afterwards a missing table with joined columns
    // would no longer look empty.
    if (inSource.empty())
        return description;
    inSource.insert(joined.begin(), joined.end());

    std::map<QString, QString> referenced = references;
    // From each foreign key the query goes to the unique constraint it refers to, whose table is
    // the one wanted; the key's own index names the referring column.
    target.run("select trim(S.RDB$FIELD_NAME), trim(U.RDB$RELATION_NAME) from RDB$RELATION_CONSTRAINTS C "
               "join RDB$REF_CONSTRAINTS R on R.RDB$CONSTRAINT_NAME=C.RDB$CONSTRAINT_NAME "
               "join RDB$RELATION_CONSTRAINTS U on U.RDB$CONSTRAINT_NAME=R.RDB$CONST_NAME_UQ "
               "join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME=C.RDB$INDEX_NAME "
               "where C.RDB$RELATION_NAME=? and C.RDB$CONSTRAINT_TYPE='FOREIGN KEY'",
               table);
    // emplace leaves an existing entry alone, so a reference given by the caller wins over the one
    // the target declares for the same column.
    while (target.fetch())
        referenced.emplace(target.text(1), target.text(2));

    std::set<QString> key;
    target.run("select trim(S.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS C "
               "join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME=C.RDB$INDEX_NAME "
               "where C.RDB$RELATION_NAME=? and C.RDB$CONSTRAINT_TYPE='PRIMARY KEY'",
               table);
    while (target.fetch())
        key.insert(target.text(1));

    // A column may be NOT NULL by itself or through its domain, so both flags are consulted, and 0
    // stands for neither.
    target.run(
        "select trim(F.RDB$FIELD_NAME), T.RDB$FIELD_TYPE, coalesce(F.RDB$NULL_FLAG, T.RDB$NULL_FLAG, 0) "
        "from RDB$RELATION_FIELDS F join RDB$FIELDS T on T.RDB$FIELD_NAME=F.RDB$FIELD_SOURCE "
        "where F.RDB$RELATION_NAME=? order by F.RDB$FIELD_POSITION",
        table);
    while (target.fetch()) {
        const QString name = target.text(1);
        // Columns known only to the target are dropped here, and those known only to the source
        // never enter this loop. With A, B, C in the target and C, A, D in the source, the result
        // is A, C.
        if (!inSource.contains(name))
            continue;
        const auto reference = referenced.find(name);
        description.columns.push_back({name, kindOf(static_cast<int>(target.integer(2))),
                                       target.integer(3) != 0, key.contains(name),
                                       reference == referenced.end() ? QString() : reference->second});
    }

    target.run("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME=?", "GEN_" + table + "_ID");
    // A generator alone is not enough: the ID column must also have survived the comparison with
    // the source, so this comes after the columns are filled.
    description.generated = target.fetch() && target.integer(1) > 0 && description.indexOf("ID") >= 0;
    return description;
}

// The select may have further columns after the table's own; they are not read here and stay
// available to the caller.
ImportRow readRow(const fb::Statement& statement, const ImportTable& table, fb::Names names)
{
    ImportRow row;
    row.reserve(table.columns.size());
    int number = 0;
    for (const ImportColumn& column : table.columns) {
        // The number advances for NULL values too. For the values 5, NULL, "x" the columns read
        // are 1, 2 and 3, and the row keeps one entry for each column.
        if (statement.isNull(++number)) {
            row.emplace_back();
            continue;
        }
        switch (column.kind) {
        case ValueKind::Integer:
            row.emplace_back(statement.integer(number));
            break;
        case ValueKind::Double:
            row.emplace_back(statement.number(number));
            break;
        case ValueKind::Text:
            row.emplace_back(statement.text(number, column.scrambled ? names : fb::Names::Plain));
            break;
        case ValueKind::Date:
            row.emplace_back(statement.date(number));
            break;
        case ValueKind::Time:
            row.emplace_back(statement.time(number));
            break;
        case ValueKind::Timestamp:
            row.emplace_back(statement.timestamp(number));
            break;
        case ValueKind::Blob:
            // When no blob is returned, an empty entry still goes in, so that the values after it
            // do not shift to the wrong columns.
            if (const std::optional<fb::Blob> blob = statement.blob(number))
                row.emplace_back(blob->readAll());
            else
                row.emplace_back();
            break;
        }
    }
    return row;
}

// With first = 3, the row's first value goes to parameter 3, which leaves 1 and 2 for the caller.
// The row must have no more values than the table has columns, since the same index looks up both.
void bindRow(fb::Statement& statement, const ImportTable& table, const ImportRow& row, fb::Names names,
             int first)
{
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int index = first + static_cast<int>(i);
        std::visit(
            [&]<class T>(const T& value) {
                // The type held in the variant picks the branch, not the column's kind. NULL
                // travels only as monostate, so an empty string is bound with NullIf::Never and
                // stays distinct from it.
                if constexpr (std::same_as<T, std::monostate>)
                    statement.setNull(index);
                else if constexpr (std::same_as<T, QString>)
                    statement.set(index, value, fb::NullIf::Never,
                                  table.columns[i].scrambled ? names : fb::Names::Plain);
                else if constexpr (std::same_as<T, QByteArray>)
                    statement.set(index, fb::Blob::create(statement.transaction(), value));
                else
                    statement.set(index, value);
            },
            row[i]);
    }
}

// A value of any type other than an integer gives 0 as well, since get_if then returns a null
// pointer.
qint64 idOf(const ImportValue& value)
{
    const auto* id = std::get_if<qint64>(&value);
    return id ? *id : 0;
}
