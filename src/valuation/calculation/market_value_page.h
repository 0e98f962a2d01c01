/*
 * Declares the calculation page that values the vehicle by two approaches, each with its own check
 * box and grid. Edits in a grid come back through a handler that takes the cell and the typed
 * text.
 */
#pragma once

#include "shared/grid/record.h"
#include "valuation/calculation/calculation_page.h"

class CReportControl;
class QCheckBox;
class QPushButton;

/// "Cтоимость АМТС": the market value of the vehicle by the prices of analogues and by the cost approach.
class CConclPropertyPage5 final : public CConclPage {
    Q_OBJECT

public:
    explicit CConclPropertyPage5(ConclSheet& sheet);

private:
    // Enumerators count from 0, so Cost is 3 and ShownCost is 4; inserting one shifts those after
    // it.
    enum AnalogueColumn { Status, Model, Source, Cost, ShownCost };
    enum CostColumn { Parameter, Symbol, Sign, Amount, ShownAmount };

    QWidget* comparativeGroup();
    QWidget* costGroup();

    void OnSetActive() override;
    void UpdateControlsState() override;
    void OnApproachToggled();
    void fillAnalogues();
    void fillCost();
    void OnAnalogueChanged(const GridCell& cell, const QString& text);
    void OnCostChanged(const GridCell& cell, const QString& text);
    void OnAdd();
    void OnRemove();

    QCheckBox* m_comparative;
    QCheckBox* m_cost;
    CReportControl* m_analogues;
    CReportControl* m_costGrid;
    QPushButton* m_add;
    QPushButton* m_remove;
};
