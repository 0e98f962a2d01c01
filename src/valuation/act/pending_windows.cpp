#include "valuation/act/pending_windows.h"

bool isAvailable(PendingWindow) { return false; }

std::optional<__MOD_MOD> ChooseActModel(qint64, QWidget*) { return std::nullopt; }

bool SelectReplacedParts(CAktCardItem&, QWidget*) { return false; }

bool SelectDamagedParts(CAktCardItem&, QWidget*) { return false; }

bool OpenNewCalculation(CAktCardItem&, QWidget*) { return false; }
