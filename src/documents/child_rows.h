#pragma once

// Saving the child lists of an act or a calculation, inside the transaction of the document's save.

#include "db/records.h"
#include "db/tables/works.h"

/// Writes the rows by their states under the document's ID, and leaves the list as it is once stored.
template <class TableClass, class Row>
void saveChildren(const TableClass& table, CVectorOfPtr<Row>& rows, qint64 Row::*parent, qint64 documentId)
{
    for (Row& row : rows)
        row.*parent = documentId;
    saveRows(table, rows);
    rows.ResetRowStates();
}

/// The same for works: each goes to the act or to the calculation, and a new one gets its parent's ID.
void saveWorks(CVectorOfPtr<__WORKS>& works, qint64 actId, qint64 calculationId);
