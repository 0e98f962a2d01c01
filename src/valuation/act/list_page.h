#pragma once

#include "documents/act_item.h"
#include "shared/grid/report_control.h"
#include "valuation/act/parameters_page.h"

class QPushButton;

/// A page of one of the act's lists: a grid whose rows point at the list's rows, and "Добавить" and
/// "Удалить". Edits go into the rows at once; nothing is stored before the act is.
class ActListPage : public CCardPropertyPage {
    Q_OBJECT

protected:
    ActListPage(DialogId helpTopic, ActSheet& sheet);

    CAktCardItem& item() const { return m_item; }
    __AKTS& act() const { return m_item.record.act; }

    /// A grid with the row states first and several rows to select; editable while the act is.
    CReportControl* makeGrid(const QString& name);
    QPushButton* makeButton(const QString& name, const QString& text, Command icon,
                            const std::function<void()>& action);
    /// The buttons in a row, "Добавить" and "Удалить" last.
    QLayout* buttonRow(const QList<QPushButton*>& before = {});
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }

    /// From the item into the grid, keeping the focused row and the scroll position.
    virtual void fill() = 0;
    virtual void OnAdd() = 0;
    virtual void OnRemove() = 0;
    /// Whether "Добавить" and "Удалить" may be used while the act is being edited.
    virtual bool canChangeList() const { return act().MOD_MOD_ID != 0; }

    void OnSetActive() override { fill(); }
    void UpdateControlsState() override;

    /// A new row leaves the list at once; a stored one is marked and stays in sight until the act is saved.
    template <class Row>
    static void removeRows(CVectorOfPtr<Row>& rows, const QList<Row*>& doomed)
    {
        for (Row* row : doomed) {
            if (row->RowState == RowState::New)
                rows.RemoveRow(row);
            else
                row->RowState = RowState::Deleted;
        }
    }

    /// The rows behind the selected grid rows.
    template <class Row>
    QList<Row*> selectedRows(const CReportControl& grid) const
    {
        QList<Row*> rows;
        for (const auto& record : grid.selectedRecords()) {
            if (Row* row = record->source<Row>())
                rows.append(row);
        }
        return rows;
    }

    /// The record shows its row's state.
    static void markChanged(EditedRow& row, CListRecord& record);

private:
    CAktCardItem& m_item;
    QList<CReportControl*> m_grids;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
};
