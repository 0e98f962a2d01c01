#pragma once

#include "documents/card_item.h"

/// The position of a card among the records that its last search found, which are the item's list rows.
class CCardNavigator {
public:
    explicit CCardNavigator(CCardDataItem& item) : m_item(item) {}

    int count() const { return m_item.listSize(); }
    /// -1 while the item holds no stored record.
    int index() const;

    /// Forgets the found records and empties the item.
    void Clear();
    /// Lists the records that match the item's mask and loads the first. With none the item is in mask mode,
    /// as it is after a database error, which answers false.
    bool search();
    /// Loads the record at the index. When there is none, or it has vanished, the first one is loaded
    /// instead; with none left the item is empty. After a database error everything stays as it was.
    void SetIndex(int index);

    // Without a current record each of these goes to the first.
    void MoveFirst() { SetIndex(0); }
    void MovePrev() { SetIndex(index() - 1); }
    void MoveNext() { SetIndex(index() + 1); }
    void MoveLast() { SetIndex(index() < 0 ? 0 : count() - 1); }

    /// Deletes the current record and loads the one before it, or else the first.
    bool EraseCurrent();

private:
    CCardDataItem& m_item;
};
