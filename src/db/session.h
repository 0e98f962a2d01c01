#pragma once

// The one connection, transaction and statement that all windows share. One thread at a time uses them: the
// GUI thread, or a worker while the GUI thread keeps away from the database.

#include "common/messages.h"
#include "db/access_mode.h"
#include "db/errors.h"
#include "platform/firebird/statement.h"

#include <chrono>
#include <functional>

class _SQLITEM;

// Written by the login before `DbConnect`.
inline QString LoginServer;
inline QString LoginDbPath;
inline QString LoginUser = kSuperuserName;
inline QString LoginPassword;

/// The login values with the role of `CurrentAccessMode`.
fb::Login currentLogin();

/// False after the error was shown. A connection that is lost later is opened again by the next transaction.
bool DbConnect();
void DbDisconnect();
/// As the program ends: waits no longer than `patience` for the server, then cuts the connection, and says
/// nothing of a failure.
void DbDisconnectAtExit(std::chrono::milliseconds patience);

/// Null before the first `DbConnect`.
fb::Database* SharedDatabase();
// Null outside a transaction.
fb::Transaction* SharedTransaction();
fb::Statement* SharedStatement();
int TransactionDepth();

/// Opens a nesting level; the outermost one starts the transaction, with its access. True only when it did.
/// When that fails the error is shown, no level is open and the matching end does nothing.
bool DbBeginTransaction(fb::Access access);

/// Closes a level and, whatever the level, commits or rolls back all the work so far; outer levels go on in
/// a fresh transaction. A transaction in which something failed is never committed. True when it was.
bool DbEndTransaction(bool commit);

/// A transaction level for a scope, with the wait cursor. What is done inside is stored whole or not at all:
///
///     CTransactionGuard guard(fb::Access::Write);
///     DbInsert(act);
///     DbInsert(photo);
///     return guard.commit();
///
/// A guard inside another level only joins it, so a lookup in the middle of a save commits nothing.
class CTransactionGuard {
public:
    explicit CTransactionGuard(fb::Access access);
    /// Writes that were not committed are undone, together with the rest of the transaction.
    ~CTransactionGuard();
    Q_DISABLE_COPY_MOVE(CTransactionGuard)

    /// Ends the level. False when anything in the transaction failed; the user has been told by then.
    /// For an inner guard true means only "so far, so good".
    [[nodiscard]] bool commit();

private:
    WaitCursor m_waitCursor;
    fb::Access m_access;
    bool m_open = true;
};

/// Runs `work` on the shared statement. False when there is no transaction, or when it throws: the error is
/// then shown and the transaction will not be committed.
bool DbRun(const std::function<void(fb::Statement&)>& work);

// The operation of a table object under the rules of `DbRun`; false also when it answers false.
// A refused write fails the transaction as well, and no further write is tried in it.
bool DbSelect(_SQLITEM& table);
bool DbInsert(_SQLITEM& table);
bool DbUpdate(_SQLITEM& table);

/// True also when there was no such row. With a message, a row that is still in use is refused with that
/// message (silently when it is empty) in place of the error dialog.
bool DbDelete(_SQLITEM& table, const std::optional<QString>& inUseMessage = std::nullopt);
/// Leaves a row that is still in use where it is; that is no failure.
bool DbDeleteIfUnused(_SQLITEM& table);
/// Whether the row could be deleted; nothing is. Not for use inside another level: it ends with a rollback.
bool DbTrialDelete(_SQLITEM& table, const QString& inUseMessage);
