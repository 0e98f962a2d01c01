#pragma once

// Tables within the cells of tables, as the reader gathers them. A paragraph says how deep it stands
// ("\itapN"; "\intbl" alone is 1); a cell at depth 1 ends with "\cell" and its row with "\row", deeper
// ones with "\nestcell" and "\nestrow", whose row definition comes after its cells in
// "{\*\nesttableprops …}". A row that ends goes into the open cell of the table around it, or into the
// text at depth 1. What a file leaves open is ended as if it had been closed, and a depth that a file skips
// ("\itap5" in a cell of depth 2) adds no table: what stands deeper goes into the cell around it.

#include "editor/rtf/rtf_model.h"

#include <vector>

namespace rtf {

/// Deeper tables are read as if they were at this depth; no page holds more.
constexpr int kMaxTableDepth = 16;

class NestedTables {
public:
    /// Rows at depth 1 and paragraphs outside tables go into `text`. A row or paragraph that the text
    /// gets takes `section`, which is then -1.
    NestedTables(Blocks& text, int& section) : m_text(text), m_section(section) {}

    /// The definition of the row being read at the depth, from 1.
    RowDefinition& row(int depth) { return named(depth).row; }
    /// The definition of the cell being read at the depth, before its "\cellx".
    CellDefinition& cell(int depth) { return named(depth).cell; }
    /// A cell or row at the depth holds something.
    bool open(int depth) const;

    /// Puts the paragraph into the open cell at the depth, or into the text at 0, after ending the rows
    /// deeper than that.
    void add(Paragraph paragraph, int depth);
    void endCell(int depth);
    void endRow(int depth);
    /// Runs that stand between the last cell of the row at the depth and its end, such as a bookmark's end,
    /// join that cell's last paragraph. False when there is no such paragraph.
    bool addToLastCell(const QList<Run>& runs, int depth);
    /// Ends every row still open.
    void endAll() { endDeeper(0); }

private:
    struct Level {
        RowDefinition row;
        CellDefinition cell;
        QList<Cell> cells; ///< ended
        Cell open;
        bool named = false; ///< the file has a paragraph, cell or row definition at this depth
    };

    Level& level(int depth);
    Level& named(int depth)
    {
        Level& at = level(depth);
        at.named = true;
        return at;
    }
    void endDeeper(int depth);

    Blocks& m_text;
    int& m_section;
    std::vector<Level> m_levels; ///< [0] is depth 1
};

} // namespace rtf
