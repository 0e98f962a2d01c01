#pragma once

// What the pages of a calculation do to it, without their controls. Amounts follow valuation.h: stored in
// the calculation's currency, shown in the display currency.

#include "documents/valuation.h"

#include <QDate>

#include <optional>

class CConclCardItem;

/// Units of the display currency for one of the calculation's on that day: 1 for the same currency, else
/// the rate entered either way round, else 0. Reads in a transaction of its own.
double displayRateOn(qint64 moneyId, qint64 showMoneyId, QDate day);

/// Another methodology rates wear otherwise: the vehicle's wear and every part's own start again. Rows the
/// user deleted stay deleted.

/// The hour rates of a price list, group by group; a group that the list lacks costs 0.
void takeHourRates(Calculation& calculation, const std::function<double(qint64 groupWorksId)>& costOf);

/// A line of the results on the first page; a child belongs to the line before it that is no child.
struct ResultLine {
    QString caption;
    QString value;
    bool child = false;
};
QList<ResultLine> resultLines(const __CONCLUSIONS& concl);

// Cells of the works grid. Each answers whether the work changed; the row state is the caller's.
/// The catalogue's name typed again gives the work its name back.
bool setWorkName(__WORKS& work, const QString& text);
/// No text gives the catalogue's hours back, and the coefficients apply again.
bool setWorkHours(__WORKS& work, const QString& text);
/// The rate is typed in the display currency; 0 returns the work to its group's rate.
bool setWorkRate(__WORKS& work, const QString& text, double showRate);

/// A quantity of parts as typed, by its whole part; none when it is below 1 or too large to be stored.
std::optional<short> partQuantity(const QString& text);

/// Rows of the market value by the cost approach, in the calculation's currency.
struct CostApproachRow {
    enum Edit { Nothing, Amount, SignAndAmount };

    QString parameter;
    QString symbol; ///< markup
    int sign = 1;   ///< of the amount in the sum
    double amount = 0;
    double shownAmount = 0;  ///< in the display currency
    double* field = nullptr; ///< what an edit goes into
    Edit edit = Nothing;
};
/// The rows before the sum; the sum is that of `signedAmount`s.
std::vector<CostApproachRow> costApproachRows(Calculation& calculation);
double costApproachSum(const std::vector<CostApproachRow>& rows);
/// A typed amount is stored as typed; a chosen sign keeps the amount and turns its sign.
void setCostAmount(CostApproachRow& row, double typed);
void setCostSign(CostApproachRow& row, int sign);

/// The mean price of the analogues that are not deleted, in the calculation's currency; 0 without any.
double analogueMean(const CVectorOfPtr<__CONCL_MOD_COST>& analogues);

// Salvage items, by the catalogue's unit and its share for this vehicle (`base`, per cent).
/// Checked: the unit counts, with its whole share. Unchecked: it no longer does.
void checkSalvageUnit(CVectorOfPtr<__CONCL_GODN_OSTAT>& items, int unitId, double base, bool checked);
/// A coefficient above 1 counts as 1.
void setSalvageKoef(__CONCL_GODN_OSTAT& item, double base, double koef);
/// A share above the base counts as the base.
void setSalvageShare(__CONCL_GODN_OSTAT& item, double base, double share);
/// The repair with wear is less than 85 % of the value before the accident, so the wreck may not be worth
/// repairing.
bool repairBelowSalvageThreshold(const __CONCLUSIONS& concl);
