#pragma once

// Using a grid as a person does. A grid is found with `control<CReportControl>(window, name)`.

#include <QStringList>

#include <optional>

class QTreeView;

/// What each row shows in its visible columns, joined by "|"; a group row is its caption in brackets.
QStringList gridRows(const QTreeView& grid);

/// `x` is counted from the cell's left edge, or from its right one when negative; by default the middle.
void clickCell(QTreeView& grid, int row, int column, std::optional<int> x = {});
void doubleClickCell(QTreeView& grid, int row, int column);
void clickCaption(QTreeView& grid, int column);
/// Replaces the cell's text key by key and presses Enter. Throws when no editor opens.
void editCell(QTreeView& grid, int row, int column, const QString& text);
/// Picks from the cell's drop-down list. Throws when it is not offered.
void chooseInCell(QTreeView& grid, int row, int column, const QString& entry);
