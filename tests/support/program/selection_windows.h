#pragma once

// Driving the catalogue's selection dialogs, whose commands open further windows one after the other.

#include <QString>

#include <functional>
#include <vector>

class CConclCardItem;
class QTreeView;
class QWidget;

/// Runs `open` and answers the modal windows that come up, one after the other, each with its handler.
/// Fails the test when fewer come up, or when one stays open after its handler.
void answerWindows(const std::function<void()>& open, std::vector<std::function<void(QWidget&)>> handlers);

/// The first row that shows `text` somewhere; throws without one.
int rowWith(const QTreeView& grid, const QString& text);

/// Asks for the row's context menu and chooses `command` in it. False when no menu comes up.
bool chooseInRowMenu(QTreeView& grid, int row, const QString& command);

/// Waits for a search on the worker to end, then lets the grid be filled.
void waitForSearch(const std::function<bool()>& searching);

/// Makes `calculation` a new one of the first vehicle model, in the first currency, as a selection is opened
/// for.
void startCalculationOfTheFirstModel(CConclCardItem& calculation);
