#pragma once

#include "valuation/act/list_page.h"

/// "Повреждения": the damaged parts, what is wrong with each and what is to be done.
class CAktPropertyPage5 final : public ActListPage {
    Q_OBJECT

public:
    explicit CAktPropertyPage5(ActSheet& sheet);

private:
    enum Column { Status, Part, Damage, Action };
    /// The member that a column shows; null for the status.
    static QString __AKTS_DAMAGES::*fieldOf(int column);

    void UpdateControlsState() override;
    void fill() override;
    void OnAdd() override;
    void OnRemove() override;
    void OnLoadFromWorks();
    void OnEdited(const GridCell& cell, const QString& text);
    void OnChooseDamage(const GridCell& cell);

    CReportControl* m_grid;
    QPushButton* m_fromWorks;
};
