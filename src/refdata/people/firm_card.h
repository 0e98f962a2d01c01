#pragma once

#include "db/tables/people.h"
#include "shell/cards/card_sheet.h"

/// `table` is `kClientFirmsTable` or `kValuerFirmsTable`. With ID 0 the window lists every firm.
void OpenFirmaCard(const QString& table, QWidget* parent, qint64 initialId, Opening opening);
