#pragma once

#include "valuation/calculation/list_page.h"

#include <memory>

/// "Детали": the parts to be replaced, with their prices, quantities and wear, the small parts and the sum.
class CConclPropertyPage3 final : public CConclListPage {
    Q_OBJECT

public:
    explicit CConclPropertyPage3(ConclSheet& sheet);

private:
    enum Column { Status, Number, Name, Price, Quantity, Cost, Wear, CostWithWear };

    void OnSetActive() override;
    bool OnSelect() override;
    void OnRemove() override;
    void fill() override;

    std::unique_ptr<CListRecord> makeRow(int row);
    __CONCL_PARTS* partAt(int row) const;
    void OnValueChanged(const GridCell& cell, const QString& text);
    void OnWear(const GridCell& cell);

    std::unique_ptr<SurchargeControls> m_smallParts;
};
