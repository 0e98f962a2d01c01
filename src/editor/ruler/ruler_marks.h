#pragma once

// The marks of the ruler as lengths: twips from the left margin. Dragging and applying them needs no window.

#include <QList>

#include <array>

class QTextTable;

namespace editor {

inline constexpr int kTabMarks = 32;

struct RulerMarks {
    int firstLine = 0;
    int left = 0;
    int right = 0; ///< where the right indent stands, from the left margin
    /// Tab stops, or the right borders of the cells in a table row; 0 is a free mark.
    std::array<int, kTabMarks> tabs{};
    bool tableMode = false;

    /// The stops in order, each once, without the free marks.
    QList<int> tabStops() const;

    bool operator==(const RulerMarks&) const = default;
};

/// The nearest multiple of `step`; a half goes up.
int snapped(int twips, int step);

/// The allowed range of each mark while it is dragged.
struct Range {
    int minimum;
    int maximum;
    int clamp(int twips) const { return std::max(minimum, std::min(maximum, twips)); }
};

/// Moves a cell border of the table from one place to another in all its rows; the columns on both sides
/// change their widths. Returns false when no border stood there.
bool moveCellBorder(QTextTable& table, int from, int to);
/// The right borders of the cells, as the table's rows give them.
QList<int> cellBorders(const QTextTable& table);
/// Those of the cells of the rows from `firstRow` to `lastRow`, in the order of their "\cellx", each once.
QList<int> cellBorders(const QTextTable& table, int firstRow, int lastRow);

} // namespace editor
