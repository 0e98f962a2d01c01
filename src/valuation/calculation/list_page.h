#pragma once

#include "shared/grid/record.h"
#include "valuation/calculation/calculation_page.h"

class CReportControl;
class NumberField;
class QCheckBox;
class QGridLayout;
class QPushButton;

/// A page of one list of the calculation: a grid with its state column, the coefficients that act on the
/// list, and "Добавить" and "Удалить", which work only while the calculation, with an act, is edited.
class CConclListPage : public CConclPage {
    Q_OBJECT

public:
    CConclListPage(DialogId helpTopic, ConclSheet& sheet);

protected:
    CReportControl& grid() const { return *m_grid; }
    /// Lays out the coefficients' rows, the grid and the buttons.
    void build(QGridLayout* coefficients);
    /// A coefficient: leaving its edit recalculates the grid.
    NumberField& coefficient(const QString& name, const QString& label, double& value, int decimals);

    /// The page's selection dialog, modal; true when it changed the calculation.
    virtual bool OnSelect() = 0;
    virtual void OnRemove() = 0;
    /// From the calculation into the grid, after recalculating. Keeps the focus and the scroll position.
    virtual void fill() = 0;
    virtual bool canRemove() const { return editingWithAct(); }
    /// Recalculates, then has the grid show the list's rows, the surcharge's when one is charged, and the
    /// sum; none for an empty list.
    void showRows(int listRows, bool withSurcharge, std::function<std::unique_ptr<CListRecord>(int)> make);

    void OnSetActive() override;
    void UpdateControlsState() override;
    void updateRemove() { m_remove->setEnabled(canRemove()); }

private:
    void OnAdd();

    CReportControl* m_grid;
    QPushButton* m_add;
    QPushButton* m_remove;
};

/// Null past the end of the list, on the rows below it.
template <class Row>
Row* rowAt(CVectorOfPtr<Row>& rows, int row)
{
    return row >= 0 && row < rows.size() ? &rows[row] : nullptr;
}

/// A surcharge in per cent on the list's total, which a check box switches on at the settings' figure.
class SurchargeControls {
public:
    /// `percent` is a coefficient of the page.
    SurchargeControls(CConclListPage& page, NumberField& percent, double& value, const QString& checkName,
                      const QString& checkText, double (*settingsPercent)(), std::function<void()> changed);

    QCheckBox& check() const { return *m_check; }
    NumberField& percent() const { return *m_percent; }
    /// After the form showed the calculation.
    void show(bool editing);

private:
    QCheckBox* m_check;
    NumberField* m_percent;
    const double& m_value;
};
