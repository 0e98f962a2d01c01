#pragma once

#include "db/tables/contracts.h"

class CAktCardItem;
class CConclCardItem;
class QWidget;

// "Отчет" of the cards. The user chooses a template and a file, and the report of the document as the card
// holds it is written and opened. Cancelling the choice writes nothing. A calculation whose display currency
// has no rate asks first whether to print sums that are all 0.
void PrintAktReport(const CAktCardItem& act, QWidget* parent);
void PrintConclReport(const CConclCardItem& calculation, QWidget* parent);
void PrintDogovorReport(const __DOGOVORS& contract, QWidget* parent);
