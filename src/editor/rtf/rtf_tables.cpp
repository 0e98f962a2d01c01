/*
 * Turns parsed table rows into a QTextTable and writes such a table back as RTF rows. On the way
 * in, insertTable has cellsOf settle each row's right edges, gathers the edges of all rows into
 * sorted column boundaries, places the cells on them and fills them through the Builder. What Qt's
 * formats can't express, such as border words and joined edges, travels as custom properties on
 * the table and cell formats. On the way out, writeTable reads those properties back, and it and
 * writeCell call each other for tables within cells.
 */
#include "editor/rtf/rtf_tables.h"

#include "editor/rtf/rtf_building.h"
#include "editor/rtf/rtf_writer.h"

#include <QRegularExpression>
#include <QTextTable>

#include <algorithm>
#include <set>

namespace rtf {

namespace {

/// A cell of a row with its place among the table's column edges.
struct Placed {
    CellDefinition definition;
    Blocks blocks;
    // Index into the column boundaries; cellsOf leaves it at 0 and insertTable sets it.
    int firstColumn = 0;
    int columns = 1;
    int rows = 1;
    bool covered = false; ///< continues the cell above it
    // Fills columns where the row has no cell; writeTable leaves it out of the file.
    bool absent = false;
};

/// The width that a cell without "\cellx" gets.
constexpr int kDefaultCellTwips = 1440;
/// Qt draws no border thinner than a pixel.
constexpr double kThinnestBorder = 1.0;

/// What a merged cell adds to the one it joins: its tables and the paragraphs that are not empty.
void join(Blocks& into, const Blocks& blocks)
{
    // Empty paragraphs are dropped because joining an empty cell would otherwise add a blank line
    // to the one before.
    for (const Block& block : blocks) {
        const auto* paragraph = std::get_if<Paragraph>(&block);
        if (!paragraph || !paragraph->runs.isEmpty())
            into.push_back(block);
    }
}

// True for an empty list too; a block that is no paragraph counts as content, whatever it holds.
bool holdsNothing(const Blocks& blocks)
{
    return std::ranges::all_of(blocks, [](const Block& block) {
        const auto* paragraph = std::get_if<Paragraph>(&block);
        return paragraph && paragraph->runs.isEmpty();
    });
}

/// A row's cells, horizontal merges joined, with their right edges in order.
QList<Placed> cellsOf(const Row& row)
{
    QList<Placed> cells;
    const RowDefinition& definition = row.definition;
    int previous = definition.left;
    // A row may define more cells than it fills, or the reverse. The larger count is walked, and
    // the lacking half becomes a default definition or empty blocks.
    qsizetype count = std::max(row.cells.size(), definition.cells.size());
    // Cells past the row's definition that hold nothing ("…\cell\cell\row") are none: the office gives them
    // no column, where an edge of their own would widen the row past the others.
    while (!definition.cells.isEmpty() && count > definition.cells.size() &&
           holdsNothing(row.cells[count - 1].blocks))
        --count;
    for (qsizetype i = 0; i < count; ++i) {
        CellDefinition cell = i < definition.cells.size() ? definition.cells[i] : CellDefinition();
        const Blocks blocks = i < row.cells.size() ? row.cells[i].blocks : Blocks();
        // Right edges must rise strictly, or a cell would span no column. With previous at 2000, a
        // defined edge of 1500 becomes 2001, and a cell past the definition gets 2000 + 1440 =
        // 3440.
        if (i >= definition.cells.size() || cell.right <= previous)
            cell.right = previous + (i < definition.cells.size() ? 1 : kDefaultCellTwips);
        if (cell.right > kFarthestEdge && !cells.isEmpty()) { // no room for more: the cell before holds it
            join(cells.back().blocks, blocks);
            continue;
        }
        previous = cell.right;
        // Cells with right edges 1000, 2000 and 3000, the last two merged, end as one cell with
        // right at 3000 and 1000, 2000 in joined, from which edgesOf splits it again. A merged
        // cell that comes first has nothing to join and stays a cell of its own.
        if (cell.merged && !cells.isEmpty()) {
            cells.back().definition.joined << cells.back().definition.right;
            cells.back().definition.right = cell.right;
            join(cells.back().blocks, blocks);
            continue;
        }
        cells.push_back({cell, blocks});
    }
    return cells;
}

/// "\brdrs\brdrw10\brdrcf#ff0000" as Qt draws it.
void applyBorder(QTextTableCellFormat& format, int side, const QString& words)
{
    static const QRegularExpression width(R"(\\brdrw(\d+))");
    static const QRegularExpression color(R"(\\brdrcf(#[0-9a-f]{6}))");
    // Empty words, "\brdrnone" and "\brdrnil" leave the width at 0, so no border shows; a border
    // without "\brdrw" still gets one pixel.
    double pixelsWide = 0;
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_Solid;
    if (!words.isEmpty() && !words.contains("\\brdrnone") && !words.contains("\\brdrnil")) {
        const QRegularExpressionMatch found = width.match(words);
        pixelsWide = std::max(kThinnestBorder, found.hasMatch() ? pixels(found.captured(1).toInt()) : 0);
        if (words.contains("\\brdrdb"))
            style = QTextFrameFormat::BorderStyle_Double;
        else if (words.contains("\\brdrdot"))
            style = QTextFrameFormat::BorderStyle_Dotted;
        else if (words.contains("\\brdrdash"))
            style = QTextFrameFormat::BorderStyle_Dashed;
    }
    const QRegularExpressionMatch colorFound = color.match(words);
    const QBrush brush(colorFound.hasMatch() ? QColor(colorFound.captured(1)) : QColor(Qt::black));
    // The numbers index CellDefinition::borders and must agree with kSides in cellDefinition: 0
    // top, 1 left, 2 bottom, 3 right.
    switch (side) {
    case 0:
        format.setTopBorder(pixelsWide);
        format.setTopBorderStyle(style);
        format.setTopBorderBrush(brush);
        break;
    case 1:
        format.setLeftBorder(pixelsWide);
        format.setLeftBorderStyle(style);
        format.setLeftBorderBrush(brush);
        break;
    case 2:
        format.setBottomBorder(pixelsWide);
        format.setBottomBorderStyle(style);
        format.setBottomBorderBrush(brush);
        break;
    default:
        format.setRightBorder(pixelsWide);
        format.setRightBorderStyle(style);
        format.setRightBorderBrush(brush);
    }
}

// Sets what Qt draws and, beside it, the words and edges that cellDefinition and edgesOf read
// back, because the drawn borders can't hold a word that applyBorder doesn't know.
QTextTableCellFormat cellFormat(const Placed& cell, int gap)
{
    QTextTableCellFormat format;
    const CellDefinition& definition = cell.definition;
    // Returns before borders and padding, so that the filler carries nothing but the mark that
    // writeTable tests.
    if (cell.absent) {
        format.setProperty(Absent, true);
        return format;
    }
    for (int side = 0; side < 4; ++side)
        applyBorder(format, side, definition.borders[side]);
    format.setProperty(CellBorders, definition.borders);
    if (!definition.borderOrder.isEmpty()) {
        QVariantList order;
        for (const int side : definition.borderOrder)
            order << side;
        format.setProperty(CellBorderOrder, order);
    }
    if (!definition.joined.isEmpty()) {
        QVariantList edges;
        for (const int edge : definition.joined)
            edges << edge;
        format.setProperty(JoinedEdges, edges);
    }
    if (!definition.words.isEmpty())
        format.setProperty(CellWords, definition.words);
    if (definition.shading.isValid())
        format.setBackground(definition.shading);
    format.setLeftPadding(pixels(gap));
    format.setRightPadding(pixels(gap));
    if (definition.verticalAlignment == Qt::AlignVCenter)
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    else if (definition.verticalAlignment == Qt::AlignBottom)
        format.setVerticalAlignment(QTextCharFormat::AlignBottom);
    return format;
}

} // namespace

// The passes depend on their order: edges first, then places, then vertical merges, which compare
// the placed columns, and only then the table itself. `rows` must not be empty, as its front is
// read. `fresh` decides on entry whether the cursor's block is marked Phantom, and is true on
// return.
void insertTable(Builder& builder, QTextCursor& cursor, const QList<const Row*>& rows, bool& fresh)
{
    // Column edges: every edge of every row, so that each cell spans whole columns.
    QList<QList<Placed>> grid;
    // The set sorts the edges and drops duplicates. Rows with edges 0, 1000, 3000 and 0, 2000,
    // 3000 give the boundaries 0, 1000, 2000, 3000 and so three columns, of which the first row's
    // second cell spans two.
    std::set<int> edges;
    for (const Row* row : rows) {
        grid << cellsOf(*row);
        edges.insert(row->definition.left);
        for (const Placed& cell : grid.back())
            edges.insert(cell.definition.right);
    }
    const QList<int> boundaries(edges.begin(), edges.end());
    // Each edge looked up was put into the set above, so lower_bound hits it exactly and yields
    // its index.
    const auto column = [&](int edge) {
        return static_cast<int>(std::ranges::lower_bound(boundaries, edge) - boundaries.begin());
    };
    // Rows without cells may leave a single boundary, which would make 0 columns; Qt needs at
    // least one.
    const int columns = std::max<int>(1, static_cast<int>(boundaries.size()) - 1);

    // Each row spans the width: where it has no cell, an absent one stands.
    for (qsizetype r = 0; r < grid.size(); ++r) {
        QList<Placed> placed;
        int at = 0;
        int left = column(rows[r]->definition.left);
        for (Placed& cell : grid[r]) {
            const int end = column(cell.definition.right);
            // Only a row's first cell can stand off from `at`, since each later one begins at the
            // edge where the cell before it ends.
            if (left > at) {
                Placed absent;
                absent.absent = true;
                absent.firstColumn = at;
                absent.columns = left - at;
                placed << absent;
            }
            cell.firstColumn = left;
            cell.columns = std::max(1, end - left);
            at = left + cell.columns;
            left = end;
            placed << cell;
        }
        // A row without cells arrives here with `at` still 0 and becomes one absent cell over the
        // whole width.
        if (at < columns) {
            Placed absent;
            absent.absent = true;
            absent.firstColumn = at;
            absent.columns = columns - at;
            placed << absent;
        }
        grid[r] = placed;
    }
    // Vertical merges: a cell below one that begins a merge, at the same columns, continues it.
    for (qsizetype r = 0; r < grid.size(); ++r) {
        for (Placed& cell : grid[r]) {
            // A covered cell already belongs to a merge from above and must not begin another.
            if (!cell.definition.verticalFirst || cell.covered)
                continue;
            for (qsizetype below = r + 1; below < grid.size(); ++below) {
                const auto found = std::ranges::find_if(grid[below], [&](const Placed& other) {
                    return other.firstColumn == cell.firstColumn && other.columns == cell.columns &&
                           other.definition.verticallyMerged && !other.covered;
                });
                // The run has to be unbroken: the first row without a matching cell ends it, and
                // continuing cells further down are not taken by this merge.
                if (found == grid[below].end())
                    break;
                found->covered = true;
                // Covered cells are skipped when the table is filled, so their content has to move
                // up here or it would be lost.
                join(cell.blocks, found->blocks);
                ++cell.rows;
            }
        }
    }

    // This block merely stands before the table. The mark lets writeCell leave it out while it is
    // empty, so that it doesn't come back as an extra paragraph.
    if (fresh) {
        QTextBlockFormat phantom = cursor.blockFormat();
        phantom.setProperty(Phantom, true);
        cursor.setBlockFormat(phantom);
    }
    QTextTableFormat format = tableFormat(boundaries);
    QStringList rowWords;
    for (const Row* row : rows)
        rowWords << row->definition.words;
    format.setProperty(RowWords, rowWords);
    // The whole table takes the section of its first row. An index outside the carried sections is
    // not stored, and writeTable then writes no section break.
    const int section = rows.front()->section;
    if (section >= 0 && section < builder.carried().sections.size()) {
        format.setProperty(SectionIndex, section);
        if (builder.carried().sections[section].breaksPage())
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }

    QTextTable* table = cursor.insertTable(static_cast<int>(rows.size()), columns, format);
    for (qsizetype r = 0; r < grid.size(); ++r) {
        for (const Placed& cell : grid[r]) {
            if (cell.covered)
                continue;
            if (cell.columns > 1 || cell.rows > 1)
                table->mergeCells(static_cast<int>(r), cell.firstColumn, cell.rows, cell.columns);
            // Fetched after the merge, so that the cell and its cursor belong to the merged area.
            QTextTableCell target = table->cellAt(static_cast<int>(r), cell.firstColumn);
            QTextCursor inCell = target.firstCursorPosition();
            bool cellFresh = true;
            builder.addBlocks(inCell, cell.blocks, cellFresh);
            // The cell's format is that of its first block's characters: set after them.
            QTextCharFormat format = target.format();
            // The paragraph mark's format goes in first, so that cellFormat wins where both set
            // the same property.
            if (!cell.blocks.empty() && std::holds_alternative<Paragraph>(cell.blocks.front()))
                format.merge(std::get<Paragraph>(cell.blocks.front()).mark);
            format.merge(cellFormat(cell, rows[r]->definition.gap));
            target.setFormat(format);
        }
    }
    // The last position is still inside the last cell; one block further lies the block that Qt
    // keeps behind a table.
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    fresh = true;
}

namespace {

/// The cell's control words before its "\cellx".
QByteArray cellDefinition(Writer& writer, const QTextTableCell& cell, bool covered)
{
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    QByteArray out;
    // A covered cell comes with the format of the cell that covers it, so the merge word is what
    // tells the two apart in the file.
    if (covered)
        out += "\\clvmrg";
    else if (cell.rowSpan() > 1)
        out += "\\clvmgf";
    if (format.verticalAlignment() == QTextCharFormat::AlignMiddle)
        out += "\\clvertalc";
    else if (format.verticalAlignment() == QTextCharFormat::AlignBottom)
        out += "\\clvertalb";
    const QStringList borders = format.property(CellBorders).toStringList();
    static const char* const kSides[] = {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"};
    QList<int> order;
    for (const QVariant& side : format.property(CellBorderOrder).toList())
        order << side.toInt();
    // Sides lacking in the stored order follow by number: a stored order of just 2 gives bottom,
    // top, left, right.
    for (int side = 0; side < 4; ++side) {
        if (!order.contains(side))
            order << side;
    }
    // Both lists come from format properties and may be missing or short, hence the bounds on each
    // side.
    for (const int side : order) {
        if (side >= 0 && side < 4 && side < borders.size() && !borders[side].isEmpty())
            out += kSides[side] + writer.resolved(borders[side]);
    }
    // The colour is taken from the brush, so a background changed in the document is the one that
    // gets written.
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        out += "\\clcbpat" + QByteArray::number(writer.colorIndex(format.background().color()));
    out += writer.resolved(format.stringProperty(CellWords));
    return out;
}

} // namespace

QTextTableFormat tableFormat(const QList<int>& boundaries)
{
    QTextTableFormat format;
    setBoundaries(format, boundaries);
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setBorderCollapse(true);
    format.setAlignment(Qt::AlignLeft);
    return format;
}

// N boundaries make N - 1 columns: 0, 1000 and 3000 give fixed widths of 1000 and 2000 twips,
// converted to pixels. The edges themselves are kept in twips, so that writeTable needn't derive
// them from pixels.
void setBoundaries(QTextTableFormat& format, const QList<int>& boundaries)
{
    QList<QTextLength> widths;
    QVariantList edgeList;
    for (qsizetype i = 0; i < boundaries.size(); ++i) {
        edgeList << boundaries[i];
        if (i > 0)
            widths << QTextLength(QTextLength::FixedLength, pixels(boundaries[i] - boundaries[i - 1]));
    }
    // Fewer than two boundaries yield no width, yet the table still has one column.
    if (widths.isEmpty())
        widths << QTextLength(QTextLength::FixedLength, pixels(kDefaultCellTwips));
    format.setColumnWidthConstraints(widths);
    // A first edge left of the margin sets no margin here and lives on in TableBoundaries alone.
    if (!boundaries.isEmpty() && boundaries.front() > 0)
        format.setLeftMargin(pixels(boundaries.front()));
    format.setProperty(TableBoundaries, edgeList);
}

namespace {

/// The right edges of the cells that a cell is written as: more than one for cells that "\clmrg" joined,
/// as long as the table's columns still hold them.
QList<int> edgesOf(const QTextTableCell& cell, const QList<int>& boundaries)
{
    // Joined edges count only while they rise strictly between the cell's own left and right. A
    // cell from 0 to 3000 with 1000, 2000 gives 1000, 2000, 3000; if its right edge is now 1500,
    // the 2000 no longer fits and the result is 1500 alone.
    const int left = boundaries.value(cell.column());
    const int right = boundaries.value(cell.column() + cell.columnSpan());
    QList<int> edges;
    for (const QVariant& edge : cell.format().property(JoinedEdges).toList()) {
        if (edge.toInt() <= (edges.isEmpty() ? left : edges.back()) || edge.toInt() >= right)
            return {right};
        edges << edge.toInt();
    }
    return edges << right;
}

/// A cell's paragraphs and tables; the last paragraph ends the cell.
void writeCell(Writer& writer, const QTextTableCell& cell, int depth, const QTextBlock& leadingWritten)
{
    const QTextCharFormat format = cell.format();
    // Kept and put back at the end, because the cells of a nested table set their own shading
    // while this cell is still being written.
    const std::optional<QRgb> outer = writer.cellShading();
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        writer.setCellShading(format.background().color().rgb());
    else
        writer.setCellShading(std::nullopt);
    // This block takes the word that ends the cell, so it is written even when it is empty or
    // marked Phantom.
    const QTextBlock last = cell.lastCursorPosition().block();
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        if (const auto* nested = qobject_cast<const QTextTable*>(it.currentFrame())) {
            writeTable(writer, *nested, depth + 1);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        if (block != last && block.blockFormat().boolProperty(Phantom) && block.length() <= 1)
            continue; // before a table that begins the cell
        const QByteArrayView end = block != last ? "\\par" : depth == 1 ? "\\cell" : "\\nestcell";
        // For `leadingWritten`, writeTable has called writeLeading already, ahead of the row's
        // definition.
        writer.writeParagraph(block, depth, end, block != leadingWritten);
    }
    writer.setCellShading(outer);
}

} // namespace

// Within a row, the number of "\cellx" in the definition must equal the number of cell ends that
// follow; covered and joined cells are therefore written as empty ones.
void writeTable(Writer& writer, const QTextTable& table, int depth)
{
    const QTextTableFormat format = table.format();
    if (format.hasProperty(SectionIndex) && depth == 1)
        writer.writeSectionBreak(format.intProperty(SectionIndex));
    QList<int> boundaries;
    for (const QVariant& edge : format.property(TableBoundaries).toList())
        boundaries << edge.toInt();
    // The stored edges don't fit the present columns, or there are none. They are rebuilt by
    // adding up the widths from 0: fixed widths of 1000 and 2000 twips give 0, 1000, 3000. The
    // minimum of 1 keeps them rising.
    if (boundaries.size() != table.columns() + 1) {
        boundaries = {0};
        const QList<QTextLength> widths = format.columnWidthConstraints();
        for (int c = 0; c < table.columns(); ++c) {
            const int width = c < widths.size() && widths[c].type() == QTextLength::FixedLength
                                  ? twips(widths[c].rawValue())
                                  : kDefaultCellTwips;
            boundaries << boundaries.back() + std::max(1, width);
        }
    }
    const QStringList rowWords = format.property(RowWords).toStringList();
    const QByteArray nesting = depth > 1 ? "\\itap" + QByteArray::number(depth) : QByteArray();
    QByteArray& out = writer.out();
    for (int r = 0; r < table.rows(); ++r) {
        // The cells that this row writes: the covered ones too, empty, so that the row stands alone.
        QList<std::pair<QTextTableCell, bool>> cells;
        for (int c = 0; c < table.columns();) {
            // Inside a merged area cellAt returns the merged cell, whose row() is the area's first
            // row; if that differs from r, the cell is covered here.
            const QTextTableCell cell = table.cellAt(r, c);
            if (!cell.isValid())
                break;
            if (!cell.format().boolProperty(Absent))
                cells.push_back({cell, cell.row() != r});
            // Jumps past the whole span, so that a cell three columns wide is listed once.
            c = std::max(c + 1, cell.column() + cell.columnSpan());
        }
        if (cells.isEmpty())
            continue;
        const QTextTableCell& first = cells.front().first;
        // An absent cell at the start turns into a larger "\trleft": with boundaries 0, 500, 2000
        // and the first column absent, the row begins at 500.
        QByteArray definition = "\\trowd\\trleft" + QByteArray::number(boundaries.value(first.column()));
        definition += writer.resolved(rowWords.value(r));
        for (const auto& [cell, covered] : cells) {
            const QList<int> edges = edgesOf(cell, boundaries);
            for (qsizetype part = 0; part < edges.size(); ++part) {
                if (edges.size() > 1)
                    definition += part == 0 ? "\\clmgf" : "\\clmrg";
                definition +=
                    cellDefinition(writer, cell, covered) + "\\cellx" + QByteArray::number(edges[part]);
            }
        }
        // A row of a table in a cell is defined after its cells, the others before them.
        if (depth == 1) {
            // The first block of a covered cell belongs to a row above, where it was written.
            if (!cells.front().second)
                writer.writeLeading(first.firstCursorPosition().block());
            out += definition + '\n';
        }
        const QTextBlock leadingWritten = depth == 1 ? first.firstCursorPosition().block() : QTextBlock();
        const QByteArray empty =
            "\\pard\\intbl" + nesting + (depth == 1 ? "\\plain\\cell\n" : "\\plain\\nestcell\n");
        for (const auto& [cell, covered] : cells) {
            if (covered)
                out += empty;
            else
                writeCell(writer, cell, depth, leadingWritten);
            // A cell with three edges needs its own end and two empty cells after it to match its
            // three "\cellx".
            for (qsizetype part = 1; part < edgesOf(cell, boundaries).size(); ++part)
                out += empty; // of a cell that "\clmrg" joins to it
        }
        // Readers that know nested tables take the row's definition from "\nesttableprops"; the
        // others get a paragraph from "\nonesttables".
        if (depth == 1)
            out += "\\row\n";
        else
            out += "{\\*\\nesttableprops" + definition + "\\nestrow}{\\nonesttables\\par}\n";
    }
}

} // namespace rtf
