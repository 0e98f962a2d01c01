/*
 * Puts a card into mask or new-record mode with an emptied record, and locks the stored row for an
 * edit.
 */
#include "documents/card_item.h"

void CCardDataItem::StartMask()
{
    Clear();
    setMode(CardItemMode::Mask);
}

void CCardDataItem::NewRecord()
{
    Clear();
    setMode(CardItemMode::New);
}

bool CCardDataItem::LockRecord(fb::Statement& statement) const
{
    try {
        return statement.run("select ID from " + GetTableName() + " where ID=? with lock", GetID()).fetch();
    } catch (const fb::SQLException& error) {
        // Both codes mean that another transaction is in the way; a vanished row gives false
        // through fetch instead.
        if (error.engineCode() == fb::engine::kLockConflict || error.engineCode() == fb::engine::kDeadlock)
            return false;
        throw;
    }
}
