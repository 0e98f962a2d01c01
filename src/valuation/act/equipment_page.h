#pragma once

#include "valuation/act/list_page.h"

class QListWidget;

/// "Оборудование": the extra equipment of the vehicle, ticked in a list, and the parts that had been
/// replaced on it before.
class CAktPropertyPage3 final : public ActListPage {
    Q_OBJECT

public:
    explicit CAktPropertyPage3(ActSheet& sheet);

    bool OnKillActive() override;

private:
    enum Column { Status, Number, Name, Date };

    void ReadLists(bool first) override;
    void OnInitDialog() override;
    void OnSetActive() override;
    void UpdateControlsState() override;
    void fill() override;
    void OnAdd() override;
    void OnRemove() override;
    void OnDateEdited(const GridCell& cell);

    CVectorOfPtr<__EXTRAS> m_catalogue;
    QListWidget* m_extras;
    CReportControl* m_grid;
};
