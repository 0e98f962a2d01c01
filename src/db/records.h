#pragma once

// What most callers do with a table class. All of it needs an open transaction.

#include "db/row_list.h"
#include "db/session.h"

/// The rows that the table object selects: `selectRows(_ID_NAME("POSTS"))`.
template <class TableClass>
auto selectRows(TableClass table)
{
    DbSelect(table);
    return std::move(table.Rows);
}

/// The row with that ID; an empty one, whose ID is 0, when there is none.
template <class TableClass>
typename TableClass::Row selectById(TableClass table, qint64 id)
{
    table.ID = id;
    table.Mode = TableClass::Modes::ById;
    if (id == 0 || !DbSelect(table) || !table.Found)
        return {};
    return table.row();
}

/// Inserts a row that has no ID yet, else updates it, and takes back what the write has set.
template <class TableClass>
bool storeRow(TableClass table, typename TableClass::Row& row)
{
    table.row() = row;
    if (!(row.ID == 0 ? DbInsert(table) : DbUpdate(table)))
        return false;
    row = table.row();
    return true;
}

/// Writes the row as its state asks and takes a new identifier back into it. The state stays.
template <class TableClass>
bool saveRow(TableClass& table, typename TableClass::Row& row)
{
    if (row.RowState == RowState::Unchanged)
        return true;
    table.row() = row;
    const bool written = row.RowState == RowState::New       ? DbInsert(table)
                         : row.RowState == RowState::Changed ? DbUpdate(table)
                                                             : DbDelete(table);
    if (!written && !table.RefusedHarmlessly)
        return false;
    row = table.row();
    return true;
}

/// `saveRow` for each, in list order. Reset the states once the transaction is committed, and save a copy of
/// a list that must survive a failure.
template <class TableClass>
bool saveRows(TableClass table, CVectorOfPtr<typename TableClass::Row>& rows)
{
    return std::ranges::all_of(rows, [&](auto& row) { return saveRow(table, row); });
}
