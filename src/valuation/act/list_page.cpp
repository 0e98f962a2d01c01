/*
 * Provides what the pages of the act's lists share: grids, buttons, and switching both with the
 * editing of the act. A page makes its grids with makeGrid, which also records them for
 * UpdateControlsState, and places the two common buttons through buttonRow.
 */
#include "valuation/act/list_page.h"

#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QPushButton>

ActListPage::ActListPage(DialogId helpTopic, ActSheet& sheet)
    : CCardPropertyPage(helpTopic, sheet), m_item(sheet.item())
{
    // The handlers are virtual and run on a click, when the derived page is complete.
    m_add = makeButton("add", "Добавить", Command::Add, [this] { OnAdd(); });
    m_remove = makeButton("remove", "Удалить", Command::Remove, [this] { OnRemove(); });
}

CReportControl* ActListPage::makeGrid(const QString& name)
{
    auto* grid = new CReportControl;
    grid->setObjectName(name);
    // Comes first, so a page's own columns start at 1.
    grid->AddStatusColumn();
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grids.append(grid);
    SetFirstControl(grid);
    return grid;
}

QPushButton* ActListPage::makeButton(const QString& name, const QString& text, Command icon,
                                     const std::function<void()>& action)
{
    auto* button = new QPushButton(CMainFrame::GetCommandIcon(icon), text);
    button->setObjectName(name);
    // Otherwise Enter in the dialog could press this button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

// Meant for one call per page, since a widget sits in one layout only.
QLayout* ActListPage::buttonRow(const QList<QPushButton*>& before)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* button : before)
        row->addWidget(button);
    row->addStretch();
    row->addWidget(m_add);
    row->addWidget(m_remove);
    return row;
}

void ActListPage::UpdateControlsState()
{
    const bool editing = m_item.isBeingEdited();
    for (CReportControl* grid : m_grids)
        grid->SetEditable(editing);
    m_add->setEnabled(editing && canChangeList());
    m_remove->setEnabled(editing && canChangeList());
}

void ActListPage::markChanged(EditedRow& row, CListRecord& record)
{
    row.MarkChanged();
    // Read after MarkChanged, which settles the state.
    record.SetRowState(row.RowState);
}
