#pragma once

#include "documents/card_item.h"

/// The row lock by which a card keeps other windows and workstations from its record. It lives in a
/// transaction of its own, so it must be released before the shared session can write that row.
class RecordLock {
public:
    enum class Outcome {
        Held,
        Taken,  ///< by someone else, or the record is gone
        Failed, ///< a database error, which has been shown
    };

    bool held() const { return m_transaction && m_transaction->started(); }

    /// For a record that is read afresh afterwards.
    Outcome acquire(const CCardDataItem& item);
    /// For edits made under an earlier lock: a record that anyone has touched since counts as taken, because
    /// saving the edits would overwrite that work.
    Outcome reacquire(const CCardDataItem& item);
    /// False, after showing the error, when the lock turns out to have been lost with the connection.
    bool release();

private:
    Outcome lock(const CCardDataItem& item, bool mustBeUntouched);

    std::optional<fb::Transaction> m_transaction;
    /// The transactions that wrote the row as we knew it: the one before our lock, and the lock itself.
    std::vector<qint64> m_knownVersions;
};
