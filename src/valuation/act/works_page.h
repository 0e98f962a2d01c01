#pragma once

#include "valuation/act/list_page.h"

/// "Работы": the repair works of the act, added from the catalogue.
class CAktPropertyPage2 final : public ActListPage {
    Q_OBJECT

public:
    explicit CAktPropertyPage2(ActSheet& sheet);

private:
    enum Column { Status, Number, Code, Name, Count, Hours };

    void fill() override;
    void OnAdd() override;
    void OnRemove() override;
    void OnEdited(const GridCell& cell, const QString& text);
    void style(const GridCell& cell, CellStyle& style) const;

    CReportControl* m_grid;
};
