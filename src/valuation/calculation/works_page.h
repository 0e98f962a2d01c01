#pragma once

#include "valuation/calculation/list_page.h"

#include <set>

/// "Работы": the act's works and the calculation's own, by category, with their hours and hour rates.
class CConclPropertyPage2 final : public CConclListPage {
    Q_OBJECT

public:
    explicit CConclPropertyPage2(ConclSheet& sheet);

    bool OnKillActive() override;

private:
    enum Column { Status, Number, Code, Name, Count, Hours, Rate, Cost, Group };

    void OnSetActive() override;
    void UpdateControlsState() override;
    bool OnSelect() override;
    void OnRemove() override;
    void fill() override;
    bool canRemove() const override;

    void addWork(__WORKS& work);
    void addSumRow(const QString& group, double sortKey, double amount);
    void OnValueChanged(const GridCell& cell, const QString& text);
    __WORKS* focusedWork() const;
    void styleCell(const GridCell& cell, CellStyle& style) const;
    short displayOptions() const;

    QCheckBox* m_hideZero;
    QCheckBox* m_ungrouped;
    std::set<QString> m_collapsedGroups; ///< collapsed by the page for having no works
};
