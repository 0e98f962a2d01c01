#pragma once

// The windows of the catalogue and of the calculations that the act opens. Where one is not in the program
// yet, `isAvailable` answers false for it and the act's button that would open it is disabled.

#include "db/tables/vehicles.h"

#include <optional>

class CAktCardItem;
class QWidget;

enum class PendingWindow {
    ModelChooser,  ///< "Модели АМТС"
    PartsSelection, ///< "Выбор деталей" for the act's replaced parts and damages
    Calculation,   ///< the calculation card, to start a calculation from the act
};

bool isAvailable(PendingWindow window);

/// The modification chosen for the act, with its engine and body data; none when the choice was cancelled.
std::optional<__MOD_MOD> ChooseActModel(qint64 modModId, QWidget* parent);
/// Adds the chosen parts to the act's replaced parts; false when nothing was added.
bool SelectReplacedParts(CAktCardItem& act, QWidget* parent);
/// Adds a damage row for each chosen part; false when nothing was added.
bool SelectDamagedParts(CAktCardItem& act, QWidget* parent);
/// A new calculation of the act, in a modal calculation card; false when none was stored.
bool OpenNewCalculation(CAktCardItem& act, QWidget* parent);
