#pragma once

#include "valuation/calculation/list_page.h"

#include <memory>

/// "Материалы": the materials used on the parts, the accompanying materials and the sum.
class CConclPropertyPage4 final : public CConclListPage {
    Q_OBJECT

public:
    explicit CConclPropertyPage4(ConclSheet& sheet);

private:
    enum Column { Status, Part, Material, Price, Quantity, Cost };

    void OnSetActive() override;
    bool OnSelect() override;
    void OnRemove() override;
    void fill() override;

    std::unique_ptr<CListRecord> makeRow(int row);
    __CONCL_MATS* materialAt(int row) const;
    void OnValueChanged(const GridCell& cell, const QString& text);

    std::unique_ptr<SurchargeControls> m_accompanying;
};
