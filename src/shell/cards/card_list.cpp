#include "shell/cards/card_list.h"

#include "shared/grid/record.h"
#include "shared/grid/report_control.h"
#include "shell/cards/card_sheet.h"

#include <QBoxLayout>
#include <QPushButton>

CCardDataList::CCardDataList(CCardPropertySheet& sheet)
    : CCardPropertyPage(DialogId::CardList, sheet), m_grid(new CReportControl),
      m_choose(new QPushButton("Выбрать"))
{
    m_grid->setObjectName("list");
    m_choose->setObjectName("choose");
    m_choose->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(m_choose, 0, Qt::AlignRight);
    SetFirstControl(m_grid);

    // Queued: opening a record refills the grid that is still handling the click.
    connect(m_grid, &CReportControl::rowActivated, this, &CCardDataList::openRow, Qt::QueuedConnection);
    connect(m_choose, &QPushButton::clicked, this, [this] { openRow(m_grid->focusedRow()); });
}

void CCardDataList::OnInitDialog()
{
    m_grid->AddNumberColumn();
    AddListColumns();
}

void CCardDataList::addColumn(const QString& caption, int width)
{
    m_grid->AddColumn({.caption = caption, .width = width, .autoSize = true, .sortable = false});
}

void CCardDataList::OnSetActive()
{
    const int count = sheet().navigator().count();
    const int current = sheet().navigator().index();
    m_grid->setVirtualRecords(count, [this, current](int row) {
        // A record can vanish from the item's list before the page is refilled.
        const bool exists = row < sheet().navigator().count();
        auto record = std::make_unique<CCDLRecord>(exists ? rowTexts(row) : QStringList());
        record->SetBold(row == current);
        return record;
    });
    m_grid->focusRow(current);
    m_choose->setEnabled(count > 0);
}

void CCardDataList::openRow(int row)
{
    if (row >= 0)
        sheet().GoToRecord(row);
}
