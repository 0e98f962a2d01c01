#pragma once

#include "db/tables/people.h"
#include "shell/cards/card_sheet.h"

/// `table` is `kClientsTable` or `kExpertsTable`. With ID 0 the window lists every person.
void OpenPersonCard(const QString& table, QWidget* parent, qint64 initialId, Opening opening);
