#pragma once

// Tables. Rows that follow one another become one table whose columns are cut at every cell edge of
// every row, so that each cell spans whole columns; each row is written back as a "\trowd … \row" of its
// own, with its cells' edges as they were and its own row words. A cell may hold tables of its own,
// written as nested rows (rtf_nested_tables.h).

#include "editor/rtf/rtf_model.h"

#include <QTextCursor>
#include <QTextTableFormat>

class QTextTable;

namespace rtf {

class Builder;
class Writer;

/// Inserts the rows as one table at the cursor, which ends in the block after it.
void insertTable(Builder& builder, QTextCursor& cursor, const QList<const Row*>& rows, bool& fresh);
/// At `depth` 1 a table in the text, deeper within a cell of one.
void writeTable(Writer& writer, const QTextTable& table, int depth = 1);

/// A table without borders or spacing whose columns lie between the boundaries: twips from the left margin,
/// the first where the rows begin.
QTextTableFormat tableFormat(const QList<int>& boundaries);
/// The columns of the format, as `tableFormat` makes them.
void setBoundaries(QTextTableFormat& format, const QList<int>& boundaries);

} // namespace rtf
