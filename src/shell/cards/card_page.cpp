/*
 * Moves one item between its sheet and the page's form. The sheet calls prepare on the database
 * worker, then activate, which loads the form; OnKillActive stores the fields back before the page
 * is left.
 */
#include "shell/cards/card_page.h"

#include "shell/cards/card_sheet.h"

#include <utility>

CCardPropertyPage::CCardPropertyPage(DialogId helpTopic, CCardPropertySheet& sheet)
    : m_helpTopic(helpTopic), m_sheet(sheet)
{
}

void CCardPropertyPage::prepare()
{
    // The exchange yields the old flag, so the first call passes true and later ones false.
    ReadLists(!std::exchange(m_listsRead, true));
}

void CCardPropertyPage::activate()
{
    if (!std::exchange(m_initialised, true))
        OnInitDialog();
    OnSetActive();
    UpdateControlsState();
}

void CCardPropertyPage::focusFirstControl()
{
    if (m_firstControl)
        m_firstControl->setFocus();
}

bool CCardPropertyPage::OnKillActive()
{
    return m_form.store();
}

void CCardPropertyPage::OnSetActive()
{
    m_form.load(formMode());
}

FormMode CCardPropertyPage::formMode() const
{
    const CCardDataItem& item = m_sheet.item();
    return item.isBeingEdited()                ? FormMode::Edit
           : item.mode() == CardItemMode::Mask ? FormMode::Mask
                                               : FormMode::ReadOnly;
}
