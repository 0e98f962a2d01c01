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

/// Writes each row as its state asks, in list order, and takes new identifiers back into the rows. The states
/// stay as they are: reset them once the transaction is committed, and save a copy of a list that must
/// survive a failure.
template <class TableClass>
bool saveRows(TableClass table, CVectorOfPtr<typename TableClass::Row>& rows)
{
    for (auto& row : rows) {
        if (row.RowState == RowState::Unchanged)
            continue;
        table.row() = row;
        const bool written = row.RowState == RowState::New       ? DbInsert(table)
                             : row.RowState == RowState::Changed ? DbUpdate(table)
                                                                 : DbDelete(table);
        if (!written && !table.RefusedHarmlessly)
            return false;
        row = table.row();
    }
    return true;
}
