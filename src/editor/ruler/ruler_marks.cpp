/*
 * Computes the ruler's lengths without a window: ordered tab stops, snapping, and the column edges
 * of a table. The edges come from the table's stored boundaries or, failing these, from its column
 * widths, and both the listing and the moving of cell borders start from that one list.
 */
#include "editor/ruler/ruler_marks.h"

#include "editor/rtf/rtf_carried.h"
#include "editor/rtf/rtf_tables.h"

#include <QTextCursor>
#include <QTextTable>

#include <cmath>
#include <set>

namespace editor {

QList<int> RulerMarks::tabStops() const
{
    const std::set<int> stops(tabs.begin(), tabs.end());
    QList<int> ordered;
    for (int stop : stops) {
        if (stop != 0)
            ordered << stop;
    }
    return ordered;
}

int snapped(int twips, int step)
{
    // A step of 0 would divide by zero, so such a step means no snapping. With a step of 100, 150
    // gives 200 and -150 gives -100, as floor rounds down on both sides of zero.
    if (step <= 0)
        return twips;
    return static_cast<int>(std::floor((twips + step / 2.0) / step)) * step;
}

namespace {

QList<int> boundariesOf(const QTextTable& table)
{
    QList<int> edges;
    for (const QVariant& edge : table.format().property(rtf::TableBoundaries).toList())
        edges << edge.toInt();
    // A table of n columns has n + 1 edges, the left one included; a stored list of another length
    // is not used.
    if (edges.size() == table.columns() + 1)
        return edges;
    // A table without them takes its columns' widths.
    edges = {0};
    const QList<QTextLength> widths = table.format().columnWidthConstraints();
    for (int c = 0; c < table.columns(); ++c)
        edges << edges.back() + (c < widths.size() ? rtf::twips(widths[c].rawValue()) : 1440);
    return edges;
}

} // namespace

QList<int> cellBorders(const QTextTable& table)
{
    return boundariesOf(table).mid(1);
}

QList<int> cellBorders(const QTextTable& table, int firstRow, int lastRow)
{
    const QList<int> edges = boundariesOf(table);
    QList<int> borders;
    for (int r = std::max(0, firstRow); r <= lastRow && r < table.rows(); ++r) {
        for (int c = 0; c < table.columns();) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (!cell.isValid())
                break;
            // The next column is the one after the cell's span, and at least c + 1, so the loop
            // cannot stall.
            c = std::max(c + 1, cell.column() + cell.columnSpan());
            if (cell.format().boolProperty(rtf::Absent))
                continue;
            const int border = edges.value(cell.column() + cell.columnSpan());
            if (!borders.contains(border))
                borders << border;
        }
    }
    return borders;
}

bool moveCellBorder(QTextTable& table, int from, int to)
{
    QList<int> edges = boundariesOf(table);
    // The search skips index 0, the table's left edge, which is not a cell's right border.
    const qsizetype index = edges.indexOf(from, 1);
    if (index < 1 || from == to)
        return false;
    // A border stays between its neighbours.
    constexpr int kNarrowest = 30;
    const int lowest = edges[index - 1] + kNarrowest;
    // With edges 0, 1000 and 2000, moving 1000 to 1990 stops at 1970. The last border has no right
    // neighbour and may go as far right as asked.
    const int highest = index + 1 < edges.size() ? edges[index + 1] - kNarrowest : std::max(to, lowest);
    // Between columns narrower than 60 twips together, highest falls below lowest, and std::clamp
    // requires ordered bounds.
    edges[index] = std::clamp(to, lowest, std::max(lowest, highest));

    QTextTableFormat format = table.format();
    rtf::setBoundaries(format, edges);
    QTextCursor cursor = table.firstCursorPosition();
    cursor.beginEditBlock();
    table.setFormat(format);
    cursor.endEditBlock();
    return true;
}

} // namespace editor
