#pragma once

#include <QtGlobal>

#include <map>
#include <optional>

class QWidget;

/// The cost of a standard hour of each work group, as the price list of hour rates showed it.
struct HourCosts {
    std::map<qint64, double> byGroup; ///< GROUP_WORKS_ID to cost; a group without a price is missing

    /// 0 for a group without a price.
    double costOf(qint64 groupWorksId) const;
};

/// The price list of hour rates, in the default currency, as a window of the main frame.
void ShowCostWorksDlg();

/// The price list of hour rates as a modal dialog in the calculation's currency: the costs of the profile
/// that the expert picks with "Выбрать", as shown then, saved or not. None when he cancels, and without a
/// currency, which he is asked to choose.
std::optional<HourCosts> SelectHourCosts(qint64 moneyId, QWidget* parent);
