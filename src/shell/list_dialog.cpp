/*
 * Save and leave logic shared by the list editors: a derived dialog supplies HasChanges,
 * SaveChanges and DropChanges, and this code decides when they are called. Saving and leaving both
 * commit the grids' open editors first. Closing goes through CanLeave, and the base dialog is
 * rejected only when that answers true.
 */
#include "shell/list_dialog.h"

#include "common/messages.h"
#include "db/access_mode.h"
#include "shared/grid/report_control.h"
#include "shell/database_worker.h"

#include <QBoxLayout>
#include <QPushButton>

CListEditDlg::CListEditDlg(DialogId id, QWidget* parent)
    : CHelpDlg(id, parent), m_buttons(new QHBoxLayout), m_save(new QPushButton("Сохранить", this)),
      m_close(new QPushButton("Закрыть", this))
{
    m_save->setObjectName("save");
    m_close->setObjectName("close");
    m_save->setDefault(true);
    m_close->setAutoDefault(false);
    m_save->setEnabled(!isReadOnly());
    connect(m_save, &QPushButton::clicked, this, &CListEditDlg::OnSave);
    connect(m_close, &QPushButton::clicked, this, &CListEditDlg::reject);

    m_buttons->addWidget(helpButton());
    m_buttons->addStretch();
    m_buttons->addWidget(m_save);
    m_buttons->addWidget(m_close);
}

bool CListEditDlg::isReadOnly()
{
    return CurrentAccessMode == AccessMode::Viewer;
}

bool CListEditDlg::OnSave()
{
    CReportControl::commitEditors(*this);
    return !isReadOnly() && SaveChanges();
}

bool CListEditDlg::CanLeave()
{
    // Must come before HasChanges, or text still in an open cell editor would not count as an
    // edit.
    CReportControl::commitEditors(*this);
    if (isReadOnly() || !HasChanges()) {
        DropChanges();
        return true;
    }
    switch (askToSaveChanges()) {
    case MessageResult::Yes:
        return SaveChanges(); // a refused save keeps the window and its edits
    case MessageResult::No:
        DropChanges();
        return true;
    default:
        // Anything but Yes or No keeps the window open with its edits.
        return false;
    }
}

void CListEditDlg::reject()
{
    if (CanLeave())
        CHelpDlg::reject();
}

void CListEditDlg::workOnRows(const std::function<void()>& work)
{
    runDatabaseWorkUnpainted(*this, work);
}
