/*
 * Builds tables from the inside out, with one level of state for each depth. Cells gather in their
 * level until the row ends, and the finished row then moves into the open cell one level up, or
 * into the text from depth 1. Adding a paragraph or ending a cell or row first ends whatever is
 * still open deeper.
 */
#include "editor/rtf/rtf_nested_tables.h"

#include <algorithm>
#include <utility>

namespace rtf {

NestedTables::Level& NestedTables::level(int depth)
{
    depth = std::clamp(depth, 1, kMaxTableDepth);
    // Growing the vector may move the levels, so a reference obtained earlier must not be used
    // afterwards.
    if (m_levels.size() < static_cast<size_t>(depth))
        m_levels.resize(depth);
    return m_levels[depth - 1];
}

bool NestedTables::open(int depth) const
{
    if (depth < 1 || static_cast<size_t>(depth) > m_levels.size())
        return false;
    const Level& at = m_levels[depth - 1];
    return !at.cells.isEmpty() || !at.open.blocks.empty();
}

void NestedTables::endDeeper(int depth)
{
    for (int deeper = static_cast<int>(m_levels.size()); deeper > depth; --deeper)
        endRow(deeper);
}

void NestedTables::add(Paragraph paragraph, int depth)
{
    depth = std::clamp(depth, 0, kMaxTableDepth);
    endDeeper(depth);
    if (depth == 0) {
        paragraph.section = std::exchange(m_section, -1);
        m_text.push_back(std::move(paragraph));
    } else {
        named(depth).open.blocks.push_back(std::move(paragraph));
    }
}

void NestedTables::endCell(int depth)
{
    depth = std::clamp(depth, 1, kMaxTableDepth);
    endDeeper(depth);
    Level& at = named(depth);
    at.cells << std::exchange(at.open, Cell());
}

void NestedTables::endRow(int depth)
{
    depth = std::clamp(depth, 1, kMaxTableDepth);
    endDeeper(depth);
    Level& at = level(depth);
    // A row ended at depth 5 passes through unnamed depths 4 and 3 this way into the open cell at
    // depth 2.
    if (!at.named && depth > 1) { // a depth that the file skipped: its tables belong to the cell around it
        Blocks& around = level(depth - 1).open.blocks;
        for (Block& block : at.open.blocks)
            around.push_back(std::move(block));
        at.open = Cell();
        return;
    }
    at.named = false;
    if (!at.open.blocks.empty())
        at.cells << std::exchange(at.open, Cell());
    if (at.cells.isEmpty())
        return;
    // The definition is copied, so it stays for the next row, while the cells are moved out.
    Row row{at.row, std::exchange(at.cells, {})};
    if (depth == 1) {
        row.section = std::exchange(m_section, -1);
        m_text.push_back(std::move(row));
    } else {
        level(depth - 1).open.blocks.push_back(std::move(row));
    }
}

bool NestedTables::addToLastCell(const QList<Run>& runs, int depth)
{
    depth = std::clamp(depth, 1, kMaxTableDepth);
    if (static_cast<size_t>(depth) > m_levels.size())
        return false;
    Level& at = m_levels[depth - 1];
    // Once a new cell holds something, the runs no longer belong to the last ended one.
    if (!at.open.blocks.empty() || at.cells.isEmpty() || at.cells.back().blocks.empty())
        return false;
    auto* paragraph = std::get_if<Paragraph>(&at.cells.back().blocks.back());
    if (!paragraph)
        return false;
    paragraph->runs += runs;
    return true;
}

} // namespace rtf
