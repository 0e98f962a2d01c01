#pragma once

#include "shell/cards/card_sheet.h"

/// "Акт осмотра". With ID 0 the window lists every act. A modal window, opened from a calculation, has no
/// "Калькуляция".
void OpenAktCard(QWidget* parent, qint64 initialId, Opening opening);
