/*
 * Moves a card through the records found by its last search. The list and the current record both
 * live in the item, so the position is not stored but found anew from the record's ID.
 */
#include "documents/navigator.h"

int CCardNavigator::index() const
{
    const qint64 id = m_item.GetID();
    for (int i = 0; id != 0 && i < count(); ++i) {
        if (m_item.listId(i) == id)
            return i;
    }
    return -1;
}

void CCardNavigator::Clear()
{
    m_item.clearList();
    m_item.Clear();
    m_item.setMode(CardItemMode::None);
}

bool CCardNavigator::search()
{
    QString sql = m_item.BuildListSelect();
    m_item.AppendMaskFilter(sql);
    m_item.AppendListOrder(sql);
    // Only now, because the conditions above are read from the item's record, which this empties.
    Clear();

    CTransactionGuard guard(fb::Access::Read);
    const bool listed = DbRun([&](fb::Statement& statement) {
        for (statement.run(sql); statement.fetch();)
            m_item.ReadListRow(statement);
    });
    if (!listed || !guard.commit()) {
        Clear(); // part of a list is no list
        m_item.StartMask();
        return false;
    }
    SetIndex(0);
    if (count() == 0)
        m_item.StartMask();
    return true;
}

void CCardNavigator::SetIndex(int index)
{
    // A vanished record takes its list row along, so this ends.
    for (index = index >= 0 && index < count() ? index : 0; count() > 0; index = 0) {
        // A false load is a database error and ends the loop; success with an ID of 0 means that
        // the record has vanished, so the first remaining row is tried.
        if (!m_item.LoadRecord(m_item.listId(index)) || m_item.GetID() != 0)
            return;
    }
    Clear();
}

bool CCardNavigator::EraseCurrent()
{
    const int erased = index();
    if (!m_item.DeleteRecord())
        return false;
    // Erasing index 3 loads index 2; erasing index 0 asks for -1, which SetIndex turns into 0.
    SetIndex(erased - 1);
    return true;
}
