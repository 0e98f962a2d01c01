#pragma once

#include "shell/cards/card_sheet.h"

class CAktCardItem;

/// The calculation card. From the ribbon it is the one modeless window of its command. Opened modally from
/// an act, which must outlive it, it shows only that act's calculations, and starts a new one when the act
/// has none.
void OpenConclCard(QWidget* parent, qint64 initialId, Opening opening, const CAktCardItem* act = nullptr);
