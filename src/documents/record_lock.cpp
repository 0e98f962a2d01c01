/*
 * Locks a card's row in a separate write transaction and keeps that transaction open for as long
 * as the lock is held. Along with the lock it notes which transactions wrote the row, so that a
 * later reacquire can tell whether somebody else has changed it meanwhile.
 */
#include "documents/record_lock.h"

#include <utility>

RecordLock::Outcome RecordLock::acquire(const CCardDataItem& item)
{
    return lock(item, false);
}

RecordLock::Outcome RecordLock::reacquire(const CCardDataItem& item)
{
    return lock(item, true);
}

RecordLock::Outcome RecordLock::lock(const CCardDataItem& item, bool mustBeUntouched)
{
    // A lock already held is confirmed without asking the database or looking at the item.
    if (held())
        return Outcome::Held;
    auto outcome = Outcome::Failed;
    const CTransactionGuard guard(fb::Access::Read); // connects again if need be, and shows errors
    DbRun([&](fb::Statement&) {
        fb::Transaction transaction(*SharedDatabase(), fb::Access::Write);
        transaction.start();
        fb::Statement statement(transaction);
        // RDB$RECORD_VERSION is the number of the transaction that wrote the row version read
        // here.
        statement.run("select RDB$RECORD_VERSION, current_transaction from " + item.GetTableName() +
                          " where ID=?",
                      item.GetID());
        const std::vector<qint64> versions = statement.fetch()
                                                 ? std::vector{statement.integer(1), statement.integer(2)}
                                                 : std::vector<qint64>();

        // If transaction 120 locked a row written by 100, the known versions are 100 and 120.
        // Finding either means nobody else wrote the row; finding 131 means that somebody did.
        if (versions.empty() ||
            (mustBeUntouched && std::ranges::count(m_knownVersions, versions.front()) == 0) ||
            !item.LockRecord(statement)) {
            outcome = Outcome::Taken;
            return;
        }
        m_transaction = transaction;
        m_knownVersions = versions;
        outcome = Outcome::Held;
    });
    return outcome;
}

bool RecordLock::release()
{
    // The member is emptied before the commit, so held() is false afterwards even if the commit
    // throws.
    auto transaction = std::exchange(m_transaction, std::nullopt);
    try {
        if (transaction && transaction->started())
            transaction->commit();
        return true;
    } catch (...) {
        ReportErrorOnce = true;
        reportCurrentException();
        return false;
    }
}
