#pragma once

// Tables. Rows that follow one another become one table whose columns are cut at every cell edge of
// every row, so that each cell spans whole columns; each row is written back as a "\trowd … \row" of its
// own, with its cells' edges as they were and its own row words.

#include "editor/rtf/rtf_model.h"

#include <QTextCursor>

class QTextTable;

namespace rtf {

class Builder;
class Writer;

/// Inserts the rows as one table at the cursor, which ends in the block after it.
void insertTable(Builder& builder, QTextCursor& cursor, const QList<const Row*>& rows, bool& fresh);
void writeTable(Writer& writer, const QTextTable& table);

} // namespace rtf
