/*
 * Applies the rules of a column when its value passes between a row and a statement. A FieldRef
 * points at the member itself, so read writes straight into the row and bind takes the value from
 * there.
 */
#include "db/columns.h"

#include "db/blobs.h"
#include "platform/firebird/blob.h"

bool ColumnRules::existsIn(const QString& table) const
{
    return (!onlyIn || table == QLatin1StringView(onlyIn)) && (!notIn || table != QLatin1StringView(notIn));
}

void ColumnRules::read(const fb::Statement& fetched, int column, FieldRef field, fb::Names names) const
{
    // A scrambled column must belong to a QString member; std::get throws for any other type.
    if (isScrambled)
        *std::get<QString*>(field) = fetched.text(column, names);
    else
        std::visit(
            [&]<class T>(T* value) {
                if constexpr (std::is_same_v<T, QByteArray>) {
                    // A NULL blob and an empty one both become empty bytes.
                    const auto blob = fetched.blob(column);
                    *value = blob ? blob->readAll() : QByteArray();
                } else {
                    *value = fetched.get<T>(column);
                }
            },
            field);
}

void ColumnRules::bind(fb::Statement& statement, int index, FieldRef field, fb::Names names) const
{
    // The order matters. The NULL rule comes before all others, and bytes come before isFile
    // because fromBytes sets that flag too, though its member holds no path.
    if (isNullIfEmpty && isEmptyField(field))
        statement.setNull(index);
    else if (const auto* bytes = std::get_if<QByteArray*>(&field))
        (*bytes)->isEmpty() ? statement.setNull(index)
                            : statement.set(index, fb::Blob::create(statement.transaction(), **bytes));
    else if (isFile)
        SetBlobParamFromFile(statement, index, *std::get<QString*>(field));
    else if (isScrambled)
        statement.set(index, *std::get<QString*>(field), fb::NullIf::Never, names);
    else
        std::visit(
            [&]<class T>(const T* value) {
                if constexpr (!std::is_same_v<T, QByteArray>) // bound above
                    statement.set(index, *value);
            },
            field);
}

bool isEmptyField(FieldRef field)
{
    // Midnight does not count as empty here, since a default QTime is a null time.
    return std::visit([]<class T>(const T* value) { return *value == T{}; }, field);
}

bool areEqualFields(FieldRef left, FieldRef right)
{
    // A null QTime also gives 0 milliseconds, so it equals midnight.
    if (const auto* time = std::get_if<QTime*>(&left)) // midnight and no time are stored alike
        return (*time)->msecsSinceStartOfDay() == std::get<QTime*>(right)->msecsSinceStartOfDay();
    // Both sides must refer to the same type, as they do for one column of two rows; otherwise
    // std::get throws.
    return std::visit([&]<class T>(T* value) { return *value == *std::get<T*>(right); }, left);
}
