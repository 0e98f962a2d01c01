/*
 * Declares a calculation page whose handlers write to the calculation's records and then redraw
 * its grid and figures from them.
 */
#pragma once

#include "shared/grid/record.h"
#include "valuation/calculation/calculation_page.h"

class CReportControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

/// "Годные остатки": the value of what is left undamaged, by the shares of its units and three coefficients.
class CConclPropertyPage6 final : public CConclPage {
    Q_OBJECT

public:
    explicit CConclPropertyPage6(ConclSheet& sheet);

private:
    // The values serve as column indexes, so their order must match the columns added in the
    // constructor and the items that fillUnits adds to a record.
    enum Column { Status, Check, Name, Base, Koef, Share };

    QWidget* formulaBox();
    QWidget* stepped(QLineEdit* edit, const QString& name, double step);

    void OnSetActive() override;
    void UpdateControlsState() override;
    // Stricter than editing(): units and coefficients stay locked until the salvage calculation is
    // switched on.
    bool changeable() const { return editing() && concl().CALC_GODN_OSTAT != 0; }
    void OnCalculateToggled(bool checked);
    void showValues();
    void fillUnits();
    double baseOf(const __GODN_OSTAT& unit) const;
    void OnUnitChecked(const GridCell& cell, bool checked);
    void OnValueChanged(const GridCell& cell, const QString& text);
    void OnStep(QLineEdit* edit, double step);

    QCheckBox* m_calculate;
    CReportControl* m_units;
    QLineEdit* m_value;
    QLineEdit* m_koefZ;
    QLineEdit* m_koefAge;
    QLineEdit* m_koefOp;
    QLineEdit* m_result;
    QLabel* m_valueCurrency;
    QLabel* m_resultCurrency;
    QLabel* m_warning;
    // Filled by stepped() and used to enable or disable the arrows together.
    std::vector<QToolButton*> m_steps;
};
