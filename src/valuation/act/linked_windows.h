#pragma once

// The windows of the catalogue and the calculation card that the act opens.

#include "db/tables/vehicles.h"

#include <optional>

class CAktCardItem;
class QWidget;

/// The modification chosen for the act, with its engine and body data; none when the choice was cancelled.
std::optional<__MOD_MOD> ChooseActModel(qint64 modModId, QWidget* parent);
/// Adds the chosen parts to the act's replaced parts; false when nothing was added.
bool SelectReplacedParts(CAktCardItem& act, QWidget* parent);
/// Adds a damage row for each chosen part; false when nothing was added.
bool SelectDamagedParts(CAktCardItem& act, QWidget* parent);
/// The act's calculation in a modal calculation card, a new one when the act has none.
void OpenNewCalculation(CAktCardItem& act, QWidget* parent);
