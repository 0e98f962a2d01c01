#pragma once

// A table lists its columns once; its select, insert, update, delete and row equality follow from the list:
//
//     constexpr Column<__CONCL_PARTS> kColumns[] = {
//         COLUMN(ID).generated(),
//         COLUMN(PARTS_ID).nullIfEmpty(),
//         COLUMN_AS("KWEAR", WearBlock.Wear).since(2101),
//     };

#include "platform/firebird/statement.h"

#include <span>
#include <variant>

/// Where a column's value lies in a row.
using FieldRef =
    std::variant<qint64*, int*, short*, double*, QString*, QDate*, QTime*, Timestamp*, QByteArray*>;

struct ColumnRules {
    const char* name = nullptr;
    const char* onlyIn = nullptr;
    const char* notIn = nullptr;
    int since = 0;
    bool isKey = false;
    bool isGenerated = false;
    bool isParent = false;
    bool isRequired = false;
    bool isNullIfEmpty = false;
    bool isScrambled = false;
    bool isFile = false; ///< a blob that is only written: from the file that the member names, or its bytes
    bool isSelected = true;
    bool isInserted = true;
    bool isUpdated = true;
    bool isCompared = true;

    bool existsIn(const QString& table) const;
    void read(const fb::Statement& fetched, int column, FieldRef field, fb::Names names) const;
    void bind(fb::Statement& statement, int index, FieldRef field, fb::Names names) const;
};

/// 0, an empty text or an empty date.
bool isEmptyField(FieldRef field);
bool areEqualFields(FieldRef left, FieldRef right);

/// What `COLUMN` makes: a column whose rules are still being said.
template <class Locate>
struct ColumnBuilder {
    ColumnRules rules;
    Locate locate;

    /// Updates and deletes find the row by it.
    constexpr ColumnBuilder key() const { return with(&ColumnRules::isKey).notUpdated(); }
    /// The key, which an insert takes from the table's generator.
    constexpr ColumnBuilder generated() const { return with(&ColumnRules::isGenerated).key().required(); }
    /// The plain select reads the rows of one parent.
    constexpr ColumnBuilder parent() const { return with(&ColumnRules::isParent).required(); }
    /// While it is 0 an insert answers false and does nothing; for a key so do update and delete.
    constexpr ColumnBuilder required() const { return with(&ColumnRules::isRequired); }
    /// 0 or an empty text is stored as NULL. Empty dates always are.
    constexpr ColumnBuilder nullIfEmpty() const { return with(&ColumnRules::isNullIfEmpty); }
    /// Stored scrambled in the databases that scramble names.
    constexpr ColumnBuilder scrambled() const { return with(&ColumnRules::isScrambled); }
    /// A blob, written from the file that the member names. Without a path an update leaves it alone.
    constexpr ColumnBuilder fromFile() const
    {
        return with(&ColumnRules::isFile).notSelected().notCompared();
    }
    /// A blob, written from the bytes that the member holds. Without bytes an update leaves it alone.
    constexpr ColumnBuilder fromBytes() const { return fromFile(); }

    constexpr ColumnBuilder notSelected() const { return with(&ColumnRules::isSelected, false); }
    constexpr ColumnBuilder notUpdated() const { return with(&ColumnRules::isUpdated, false); }
    constexpr ColumnBuilder readOnly() const { return with(&ColumnRules::isInserted, false).notUpdated(); }
    constexpr ColumnBuilder notCompared() const { return with(&ColumnRules::isCompared, false); }

    /// The structure version that brought the column.
    constexpr ColumnBuilder since(int version) const { return with(&ColumnRules::since, version); }
    // For classes that serve several tables.
    constexpr ColumnBuilder onlyIn(const char* table) const { return with(&ColumnRules::onlyIn, table); }
    constexpr ColumnBuilder notIn(const char* table) const { return with(&ColumnRules::notIn, table); }

private:
    template <class T = bool>
    constexpr ColumnBuilder with(T ColumnRules::*rule, T value = true) const
    {
        ColumnBuilder changed = *this;
        changed.rules.*rule = value;
        return changed;
    }
};

template <class Locate>
ColumnBuilder(ColumnRules, Locate) -> ColumnBuilder<Locate>;

#define COLUMN_AS(name, member)                                                                              \
    (ColumnBuilder{ColumnRules{name}, [](auto& row) { return FieldRef(&row.member); }})
#define COLUMN(member) COLUMN_AS(#member, member)

template <class Row>
struct Column : ColumnRules {
    template <class Locate>
    constexpr Column(const ColumnBuilder<Locate>& builder) : ColumnRules(builder.rules), field(builder.locate)
    {
    }

    FieldRef (*field)(Row&);
};

template <class Row>
using Columns = std::span<const Column<Row>>;

template <class Row>
bool haveEqualColumns(std::type_identity_t<Columns<Row>> columns, Row left, Row right)
{
    return std::ranges::all_of(columns, [&](const Column<Row>& column) {
        return !column.isCompared || areEqualFields(column.field(left), column.field(right));
    });
}
