#pragma once

// A calculation shown in a currency for which no rate is set on its date keeps the rate 0, as stored, and
// every sum in that currency is then 0. The user is told so where it happens and asked before such a report.

#include "db/tables/calculations.h"

/// The calculation's display currency differs from its own and has the rate 0.
bool lacksDisplayRate(const __CONCLUSIONS& concl);

/// Tells that no rate of the calculation's currency to the display currency is set on the day, and what the
/// calculation's `rate` means then; the card calls it when a currency or the date was chosen and the rates
/// have none.
void tellNoDisplayRate(qint64 moneyId, qint64 showMoneyId, QDate day, double rate);

/// Before a calculation's report: true to print it, which is asked when a missing rate makes its sums 0.
bool mayPrintWithDisplayRate(const __CONCLUSIONS& concl);
