#pragma once

#include "shell/cards/card_sheet.h"

/// With ID 0 the window lists every contract.
void OpenDogovorCard(QWidget* parent, qint64 initialId, Opening opening);
