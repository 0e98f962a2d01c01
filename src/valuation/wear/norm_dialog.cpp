/*
 * Shows the depreciation norms as a tree and offers the focused one for acceptance. The
 * constructor loads the norms for the requested period, and takeFocused then keeps the chosen
 * values and the accept button in step with the focused row.
 */
#include "valuation/wear/norm_dialog.h"

#include "db/database_work.h"
#include "db/records.h"
#include "reports/dialog_layout.h"
#include "shared/grid/report_control.h"
#include "shell/grid_rows.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QPushButton>

CNormaDlg::CNormaDlg(bool after2002, QWidget* parent)
    : CHelpDlg(DialogId::DepreciationNorms, parent), m_grid(new CReportControl)
{
    setObjectName("depreciationNorms");
    setWindowTitle("Нормы годовых амортизационных отчислений");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::DepreciationNorms));
    rememberPlacement("CNormaDlg");
    resize(560, 440);

    m_grid->setObjectName("norms");
    m_grid->AddColumn({.caption = "Категория АМТС", .width = 250, .autoSize = true, .tree = true});
    m_grid->AddColumn({.caption = "Норма, %", .width = 40, .alignment = Qt::AlignRight, .autoSize = true});
    m_grid->AddColumn(
        {.caption = "Норма на 1000 км, %", .width = 75, .alignment = Qt::AlignRight, .autoSize = true});
    m_grid->setSortColumn(-1);
    m_grid->setEnterActivates(false);
    loadNorms(after2002);
    connect(m_grid, &CReportControl::focusChanged, this, &CNormaDlg::takeFocused);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    m_accept = addDialogButtons(*buttons, *this, helpButton(), {"accept", "Принять"}, {"cancel", "Отмена"});
    layout->addLayout(buttons);
    // Called once by hand, after the button exists, to set its first state.
    takeFocused();
}

void CNormaDlg::loadNorms(bool after2002)
{
    // The flag is captured by value, and the read transaction is opened inside the database work,
    // so it covers the whole query.
    m_norms = databaseWork([after2002] {
        const CTransactionGuard guard(fb::Access::Read);
        return selectRows(_NORMA({.AFTER_2002 = static_cast<short>(after2002 ? 1 : 0)}));
    });
    // In the order of their IDs a norm comes after its heading; one without a heading to go under is left
    // out.
    for (const __NORMA& norm : m_norms) {
        if (norm.PARENT_ID == 0) {
            m_grid->addRecord<CNormaRecord>(norm).setExpanded(true);
        } else if (CListRecord* heading = m_grid->FindRecordById(norm.PARENT_ID)) {
            heading->addChild<CNormaRecord>(norm).setExpanded(true);
        }
    }
    m_grid->Populate();
}

void CNormaDlg::takeFocused()
{
    const auto* record = dynamic_cast<const CNormaRecord*>(m_grid->GetFocusedRecord());
    // A row with both norms at zero, such as a plain heading, cannot be accepted; one non-zero
    // norm is enough. Otherwise both results are reset to 0, so no values remain from the row
    // focused before.
    const bool usable = record && (record->norma().NORMA != 0 || record->norma().NORMA_KM != 0);
    m_norma = usable ? record->norma().NORMA : 0;
    m_normaKm = usable ? record->norma().NORMA_KM : 0;
    // The focus signal is connected before the button is created, hence the check.
    if (m_accept)
        m_accept->setEnabled(usable);
}
