#pragma once

// Windows that the calculation card opens and that live in layers it does not see. The program sets each
// once, before a card opens; a command whose window is not set is disabled.

#include <QtGlobal>

#include <functional>

class QWidget;

struct CalculationLinks {
    /// "Установки".
    std::function<void(QWidget* parent)> settings;
};

CalculationLinks& calculationLinks();
