#pragma once

#include "db/columns.h"
#include "db/queries.h"
#include "db/row_list.h"
#include "db/sql_item.h"

#include <QStringList>

#include <functional>

/// For tables whose operations have no variants.
enum class NoMode {};
/// The two selects that most tables have.
enum class SelectMode { All = 0, ById = 1 };

/// A table class: a query object that is also its own current row.
///
/// A select reads each fetched row into the object's row and, when it reads many, appends a copy to `Rows`.
/// It never clears `Rows`, and members that it does not read keep their values, in the copies too.
template <class RowType, class ModeType = NoMode>
class Table : public _SQLITEM, public RowType {
public:
    using Row = RowType;
    using Modes = ModeType;

    Modes Mode{};
    CVectorOfPtr<Row> Rows;
    /// Whether the last select fetched a row; most selects answer true either way.
    bool Found = false;

    Row& row() { return *this; }
    const Row& row() const { return *this; }

    /// Every row; in a table with a parent column, the rows of the current row's parent in the order they
    /// were inserted. With `SelectMode`, `ById` reads the one row instead.
    bool Select(fb::Statement& statement) override
    {
        if constexpr (std::same_as<Modes, SelectMode>) {
            if (Mode == SelectMode::ById)
                return selectById(statement);
        }
        const ColumnList parents = columnsWhere(&ColumnRules::isParent);
        const ColumnList ids = columnsWhere(&ColumnRules::isGenerated);
        QString sql = selectSql() + where(parents) + m_selectTail;
        // Ordered by the ID alone, the server would walk that index through the whole table.
        if (!parents.empty() && !ids.empty())
            sql += QString("order by ") + parents.front()->name + ", " + ids.front()->name;
        statement.prepare(sql);
        execute(statement, {parents});
        readAll(statement);
        return true;
    }

protected:
    /// Reads what a query has beyond the table's columns, which begins at the given column.
    using ReadRest = std::function<void(int column)>;
    using ColumnList = std::vector<const Column<Row>*>;

    /// `selectTail` ends the plain select: its order, say.
    Table(const QString& name, Columns<Row> columns, const Row& row = {}, const char* selectTail = "")
        : _SQLITEM(name), Row(row), m_columns(columns), m_selectTail(selectTail)
    {
    }

    /// "ID, NAME": the columns that `readOne` and `readAll` expect first.
    QString selectList(const QString& prefix = {}) const { return names(selected(), prefix, {}, ", "); }
    QString selectSql() const { return "select " + selectList() + GetFromClause(); }

    bool selectById(fb::Statement& statement)
    {
        const ColumnList keys = columnsWhere(&ColumnRules::isKey);
        statement.prepare(selectSql() + where(keys));
        execute(statement, {keys});
        readOne(statement);
        return true;
    }

    /// Reads every fetched row into the object's row and calls `onRow`. Tells whether there was any.
    bool readEach(fb::Statement& statement, const ReadRest& onRow)
    {
        const ColumnList columns = selected();
        const fb::Names names = namesOf(columns);
        for (Found = false; statement.fetch(); Found = true) {
            int number = 0;
            for (const auto* column : columns)
                column->read(statement, ++number, column->field(row()), names);
            if (onRow)
                onRow(number + 1);
        }
        return Found;
    }

    /// Leaves `Rows` alone; of several rows the last stays.
    bool readOne(fb::Statement& statement) { return readEach(statement, {}); }

    bool readAll(fb::Statement& statement, const ReadRest& readRest = {})
    {
        return readEach(statement, [&](int next) {
            if (readRest)
                readRest(next);
            Rows.append(row());
        });
    }

    /// Leaves a generated key in the row.
    bool insertRow(fb::Statement& statement)
    {
        const ColumnList columns = columnsWhere(&ColumnRules::isInserted);
        if (std::ranges::any_of(columns,
                                [&](auto* column) { return !column->isGenerated && isMissing(column); }))
            return false;
        for (const auto* column : columnsWhere(&ColumnRules::isGenerated))
            *std::get<qint64*>(column->field(row())) = NextGeneratorId(statement.transaction(), TableName);

        statement.prepare(GetInsertPrefix() + '(' + names(columns, {}, {}, ", ") + ") values(" +
                          QStringList(std::ssize(columns), "?").join(',') + ')');
        execute(statement, {columns});
        return true;
    }

    /// True also when no row has the key.
    bool updateRow(fb::Statement& statement)
    {
        const ColumnList keys = columnsWhere(&ColumnRules::isKey);
        if (lacks(keys))
            return false;
        const ColumnList columns = columnsWhere([&](const Column<Row>& column) {
            return column.isUpdated && !(column.isFile && isEmptyField(column.field(row())));
        });
        statement.prepare(GetUpdatePrefix() + names(columns, {}, "=?", ", ") + ' ' + where(keys));
        execute(statement, {columns, keys});
        return true;
    }

    /// Tells whether there was such a row.
    bool deleteRow(fb::Statement& statement)
    {
        const ColumnList keys = columnsWhere(&ColumnRules::isKey);
        if (keys.empty() || lacks(keys))
            return false;
        statement.prepare("delete" + GetFromClause() + where(keys));
        execute(statement, {keys});
        return statement.affectedRows() > 0;
    }

    /// An update that also stores a row which was not there.
    bool replaceRow(fb::Statement& statement)
    {
        deleteRow(statement);
        return insertRow(statement);
    }

private:
    template <class Test>
    ColumnList columnsWhere(Test test) const
    {
        ColumnList chosen;
        for (const Column<Row>& column : m_columns) {
            if (column.existsIn(TableName) && std::invoke(test, column))
                chosen.push_back(&column);
        }
        return chosen;
    }

    ColumnList selected() const
    {
        return columnsWhere(
            [&](const ColumnRules& column) { return column.isSelected && column.since <= Version; });
    }

    static QString names(const ColumnList& columns, const QString& before, const QString& after,
                         const QString& separator)
    {
        QStringList list;
        for (const auto* column : columns)
            list << before + column->name + after;
        return list.join(separator);
    }

    static QString where(const ColumnList& columns)
    {
        return columns.empty() ? QString() : "where " + names(columns, {}, "=?", " and ") + ' ';
    }

    bool isMissing(const Column<Row>* column)
    {
        return column->isRequired && isEmptyField(column->field(row()));
    }
    bool lacks(const ColumnList& columns)
    {
        return std::ranges::any_of(columns, [&](auto* column) { return isMissing(column); });
    }

    fb::Names namesOf(const ColumnList& columns) const
    {
        return std::ranges::any_of(columns, &ColumnRules::isScrambled) ? storedNames() : fb::Names::Plain;
    }

    void execute(fb::Statement& statement, std::initializer_list<ColumnList> parameters)
    {
        int index = 0;
        for (const ColumnList& columns : parameters) {
            const fb::Names names = namesOf(columns);
            for (const auto* column : columns)
                column->bind(statement, ++index, column->field(row()), names);
        }
        statement.execute();
    }

    Columns<Row> m_columns;
    const char* m_selectTail;
};

/// A table whose rows are inserted, updated and deleted as its columns say.
template <class RowType, class ModeType = NoMode>
class EditableTable : public Table<RowType, ModeType> {
public:
    bool Insert(fb::Statement& statement) override { return this->insertRow(statement); }
    bool Delete(fb::Statement& statement) override { return this->deleteRow(statement); }
    bool Update(fb::Statement& statement) override { return this->updateRow(statement); }

protected:
    using Table<RowType, ModeType>::Table;
};
