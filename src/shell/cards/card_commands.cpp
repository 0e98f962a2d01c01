// What the buttons of a card window do.

#include "shell/cards/card_sheet.h"

#include "db/database_work.h"

#include <QPushButton>

bool CCardPropertySheet::isLocked(RecordLock::Outcome outcome)
{
    if (outcome == RecordLock::Outcome::Taken) {
        ShowTaskMessage("Данные заблокированы или удалены другим пользователем.",
                        "Перезагрузите данные и повторите попытку еще раз.");
    }
    return outcome == RecordLock::Outcome::Held;
}

/// After a save or delete that did not happen. Without a connection the next save tries again.
void CCardPropertySheet::lockAgain()
{
    if (m_item->mode() == CardItemMode::Edit && SharedDatabase()->connected() && !SharedDatabase()->lost())
        isLocked(databaseWork([this] { return m_lock.reacquire(*m_item); }));
}

void CCardPropertySheet::dropEdits()
{
    replaceRecord([this] {
        m_lock.release();
        if (m_item->GetID() == 0 || !m_item->LoadRecord(m_item->GetID())) {
            m_item->Clear();
            m_item->setMode(CardItemMode::None);
        }
        return true;
    });
}

bool CCardPropertySheet::CanLeaveRecord()
{
    if (!m_item->isBeingEdited())
        return true;
    if (!CommitActivePage() || !activePage().CanLeavePage())
        return false;
    if (IsModified()) {
        raise(); // the main window asks each of its cards when it closes
        activateWindow();
        const MessageResult answer = askToSaveChanges();
        if (answer != MessageResult::No)
            return answer == MessageResult::Yes && SaveCard();
    }
    dropEdits();
    return true;
}

bool CCardPropertySheet::SaveCard()
{
    if (!CommitActivePage())
        return false;
    activePage().OnBeforeSave();
    const bool isNew = m_item->mode() == CardItemMode::New;
    if (!IsModified()) {
        if (!isNew)
            dropEdits();
        return false;
    }

    const Validity validity = databaseWork([this] { return m_item->IsValid(); }); // it asks the server's date
    if (validity == Validity::Incomplete)
        ShowTaskMessage("Внесите все необходимые данные.", "Обязательные поля выделены красным цветом.");
    if (validity != Validity::Valid)
        return false;

    // Our own lock would refuse the write, but it must have been ours until now.
    if (!isNew && !(isLocked(databaseWork([this] { return m_lock.reacquire(*m_item); })) &&
                    databaseWork([this] { return m_lock.release(); })))
        return false;
    if (replaceRecord([&] { return isNew ? m_item->InsertRecord() : m_item->UpdateRecord(); }))
        return true;
    lockAgain();
    return false;
}

void CCardPropertySheet::EditCard()
{
    if (!isLocked(databaseWork([this] { return m_lock.acquire(*m_item); })))
        return;
    replaceRecord([this] {
        // What is edited is what the database holds now, and that may no longer be open to this user.
        if (m_item->LoadRecord(m_item->GetID()) && m_item->IsEditable())
            m_item->setMode(CardItemMode::Edit);
        else
            m_lock.release();
        return true;
    });
    if (!m_item->IsEditable())
        ShowTaskMessage("Данные не могут быть изменены.", "Обратитесь к администратору программы.");
    activePage().focusFirstControl();
}

bool CCardPropertySheet::ConfirmDelete()
{
    return askYesNo("Данные будут удалены.", "Продолжить?");
}

void CCardPropertySheet::DeleteCard()
{
    if (m_item->mode() == CardItemMode::New) {
        if (ConfirmDelete())
            dropEdits();
        return;
    }

    // The lock only proves that nobody else is editing the record.
    const bool wasEditing = m_item->mode() == CardItemMode::Edit;
    if (!isLocked(wasEditing ? databaseWork([this] { return m_lock.reacquire(*m_item); })
                             : databaseWork([this] { return m_lock.acquire(*m_item); })) ||
        !databaseWork([this] { return m_lock.release(); }))
        return;
    if (!databaseWork([this] { return m_item->IsDeletable(); }) || !ConfirmDelete() ||
        !replaceRecord([this] { return m_navigator.EraseCurrent(); }))
        lockAgain();
}

void CCardPropertySheet::OnCreateRecord()
{
    if (!CanLeaveRecord())
        return;
    replaceRecord([this] {
        m_item->NewRecord();
        return true;
    });
    showFirstPage();
}

void CCardPropertySheet::OnMask()
{
    if (!CanLeaveRecord())
        return;
    replaceRecord([this] {
        m_navigator.Clear();
        m_item->StartMask();
        return m_awaitsSearch = true;
    });
    showFirstPage();
}

void CCardPropertySheet::RunSearch()
{
    // Only the conditions in sight count.
    m_item->StartMask();
    if (!CommitActivePage())
        return;
    replaceRecord([this] {
        m_awaitsSearch = !m_navigator.search(); // after an error the conditions wait for another try
        return true;
    });
    m_mask->setFocus();
}

void CCardPropertySheet::navigate(const std::function<void()>& move)
{
    if (!CanLeaveRecord())
        return;
    replaceRecord([&] {
        move();
        return true;
    });
}

void CCardPropertySheet::GoToRecord(int index)
{
    navigate([&] { m_navigator.SetIndex(index); });
    if (!m_item->isBeingEdited())
        showFirstPage();
}
