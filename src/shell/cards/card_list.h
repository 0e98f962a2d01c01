#pragma once

#include "shell/cards/card_page.h"

class CReportControl;
class QPushButton;

/// The last page of every card window: the records that the last search found, with the current one in bold.
class CCardDataList : public CCardPropertyPage {
    Q_OBJECT

public:
    explicit CCardDataList(CCardPropertySheet& sheet);

protected:
    /// The columns after the row number.
    virtual void AddListColumns() = 0;
    /// The widths are proportions: the columns share the page.
    void addColumn(const QString& caption, int width);
    /// The texts of the item's list row; asked only for the rows that are painted.
    virtual QStringList rowTexts(int index) const = 0;

    void OnInitDialog() override;
    void OnSetActive() override;

private:
    void openRow(int row);

    CReportControl* m_grid;
    QPushButton* m_choose;
};
