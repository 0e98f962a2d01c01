#pragma once

// Windows that the calculation card opens and that live in layers it does not see. The program sets each
// once, before a card opens; a command whose window is not set is disabled.

#include <QtGlobal>

#include <functional>

class CConclCardItem;
class QWidget;
struct __CONCL_PARTS;

struct CalculationLinks {
    /// Modal, on the wear of the vehicle, or of one part when it is given. True when the expert applied a
    /// figure, which is then in the item; the caller recalculates.
    std::function<bool(CConclCardItem& calculation, __CONCL_PARTS* part, QWidget* parent)> wearCalculator;
    /// The act card, modal, on that act.
    std::function<void(qint64 actId, QWidget* parent)> actCard;
    /// "Установки".
    std::function<void(QWidget* parent)> settings;
};

CalculationLinks& calculationLinks();
