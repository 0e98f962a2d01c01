#include "db/session.h"

#include "db/sql_item.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

struct Session {
    std::optional<fb::Database> database;
    std::optional<fb::Transaction> transaction;
    std::optional<fb::Statement> statement;
    bool online = false; ///< between DbConnect and DbDisconnect, even while the server is away
    int depth = 0;
    int guards = 0;         ///< how many of the levels are guards
    bool failed = false;    ///< the work so far must not be committed
    bool explained = false; ///< the user has been told why
    bool written = false;
    /// After a connection that could not be had, until then the rest of the same action neither tries again
    /// nor says more: one failure, one message.
    /// Ticks of the steady clock; written on the GUI thread too.
    std::atomic<std::chrono::steady_clock::rep> quietUntil = 0;
} session;

std::chrono::steady_clock::rep steadyNow()
{
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

/// At most this long from the answer to the message on, when the user's next click or key does not end it
/// sooner.
constexpr std::chrono::seconds kQuietAfterFailure(3);

/// Ends the quiet spell at the user's next click or key: that is the next action.
class NextAction final : public QObject {
public:
    /// On the GUI thread.
    static void install()
    {
        static NextAction* watch = nullptr;
        if (!watch && QCoreApplication::instance() && QThread::currentThread() == qApp->thread()) {
            watch = new NextAction(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(watch);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            session.quietUntil = 0;
        return false;
    }

private:
    using QObject::QObject;
};

/// With the application, since the connections are made on the worker too.
void watchForNextAction()
{
    NextAction::install();
}
Q_COREAPP_STARTUP_FUNCTION(watchForNextAction)

void fail(bool explained)
{
    session.failed = true;
    session.explained |= explained;
}

void forgetOutcome()
{
    session.failed = session.explained = session.written = false;
}

/// After the connection was found gone, and the user told.
void beQuiet()
{
    const auto spell = std::chrono::duration_cast<std::chrono::steady_clock::duration>(kQuietAfterFailure);
    session.quietUntil = steadyNow() + spell.count();
}

template <class Work>
bool attempt(Work&& work)
{
    try {
        work();
        return true;
    } catch (...) {
        fail(true);
        reportCurrentException();
        if (session.database && (!session.database->connected() || session.database->lost()))
            beQuiet();
        return false;
    }
}

void dropTransaction()
{
    session.statement.reset();
    session.transaction.reset();
}

void openTransaction(fb::Access access)
{
    fb::Transaction transaction(*session.database, access);
    transaction.start();
    session.transaction = transaction;
    session.statement.emplace(transaction);
}

bool startTransaction(fb::Access access)
{
    forgetOutcome();
    if (!session.online) {
        fail(true);
        ShowTaskMessage(kNoConnectionText);
        return false;
    }
    fb::Database& database = *session.database;
    const bool away = !database.connected() || database.lost();
    if (away && steadyNow() < session.quietUntil) {
        fail(true);
        return false;
    }
    const bool started = attempt([&] {
        if (database.connected() && !database.lost()) {
            // The server may have been restarted, or the link dropped, while the program stood idle: that
            // shows only now, and a fresh connection is tried once without a word.
            try {
                openTransaction(access);
                return;
            } catch (const fb::SQLException& error) {
                // A server that did not answer in time, or whose wait was given up, is not asked again.
                const int code = error.engineCode();
                if (!fb::engine::isConnectionLost(code) || code == fb::engine::kNoAnswer ||
                    code == fb::engine::kCancelled)
                    throw;
            }
        }
        if (database.connected())
            database.disconnect();
        database.connect();
        openTransaction(access);
    });
    return started;
}

bool finishTransaction(bool commit)
{
    if (!session.transaction)
        return false;
    if (commit && !session.failed)
        return attempt([] { session.transaction->commit(); });
    try {
        session.transaction->rollback();
    } catch (const fb::Exception&) {
        // Only a lost connection refuses a rollback, and the server undoes the work of those itself.
    }
    return false;
}

bool write(_SQLITEM& table, bool (_SQLITEM::*operation)(fb::Statement&))
{
    if (session.failed)
        return false;
    bool done = false;
    table.RefusedHarmlessly = false;
    session.written = true;
    if (DbRun([&](fb::Statement& statement) { done = (table.*operation)(statement); }) && !done &&
        !table.RefusedHarmlessly)
        fail(false);
    return done;
}

enum class DeleteOutcome { Done, InUse, Failed };

DeleteOutcome deleteUnlessInUse(_SQLITEM& table)
{
    if (session.failed)
        return DeleteOutcome::Failed;
    auto outcome = DeleteOutcome::Failed;
    session.written = true;
    DbRun([&](fb::Statement& statement) {
        try {
            table.Delete(statement);
            outcome = DeleteOutcome::Done;
        } catch (const fb::SQLException& error) {
            if (error.engineCode() == fb::engine::kForeignKey) {
                outcome = DeleteOutcome::InUse;
                return;
            }
            fail(true);
            ReportDbError(error.message(), error.engineCode());
        }
    });
    return outcome;
}

} // namespace

fb::Login currentLogin()
{
    return {LoginServer, LoginDbPath, LoginUser, LoginPassword, roleName(CurrentAccessMode)};
}

bool DbConnect()
{
    DbDisconnect();
    ReportErrorOnce = true;
    NextAction::install();
    session.quietUntil = 0;
    session.database.emplace(currentLogin());
    // Even when the server cannot be reached now: the next transaction tries again.
    session.online = true;
    return attempt([] { session.database->connect(); });
}

void DbDisconnect()
{
    dropTransaction();
    fail(false); // for the levels that are still open
    session.online = false;
    if (session.database)
        attempt([] { session.database->disconnect(); });
}

void DbDisconnectAtExit(std::chrono::milliseconds patience)
{
    fail(false);
    session.online = false;
    if (!session.database || !session.database->connected()) {
        dropTransaction();
        return;
    }
    // On a thread of its own, so that a server that does not answer can be cut short: it ends what it did
    // not hear of with the program's process itself, and the user is told nothing at exit.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread closing([&] {
        try {
            dropTransaction();
            session.database->disconnect();
        } catch (...) {
        }
        const std::scoped_lock lock(mutex);
        done = true;
        ended.notify_one();
    });
    // Again and again, for the closing may not have begun its call when the first cut came.
    constexpr std::chrono::milliseconds kBetweenCuts(50);
    std::unique_lock lock(mutex);
    for (auto wait = patience; !ended.wait_for(lock, wait, [&] { return done; }); wait = kBetweenCuts)
        session.database->abortWaitingCalls();
    lock.unlock();
    closing.join();
}

fb::Database* SharedDatabase()
{
    return session.database ? &*session.database : nullptr;
}

fb::Transaction* SharedTransaction()
{
    return session.transaction ? &*session.transaction : nullptr;
}

fb::Statement* SharedStatement()
{
    return session.statement ? &*session.statement : nullptr;
}

int TransactionDepth()
{
    return session.depth;
}

bool DbBeginTransaction(fb::Access access)
{
    ReportErrorOnce = true;
    if (session.depth == 0 && !startTransaction(access))
        return false;
    return ++session.depth == 1;
}

bool DbEndTransaction(bool commit)
{
    if (session.depth == 0)
        return false;
    const bool committed = finishTransaction(commit);
    if (--session.depth == 0 || !session.transaction) {
        dropTransaction();
        return committed;
    }

    // A guard further out must not store the rest of a save whose beginning was just undone.
    if (!committed && session.guards > 0 && (session.written || session.failed))
        fail(false);
    else
        forgetOutcome();
    if (!attempt([] { session.transaction->start(); }))
        dropTransaction();
    return committed;
}

CTransactionGuard::CTransactionGuard(fb::Access access) : m_access(access)
{
    ReportErrorOnce = true;
    // The level counts even without a transaction, so that no guard inside starts one of its own.
    if (session.depth++ == 0)
        startTransaction(access);
    ++session.guards;
}

CTransactionGuard::~CTransactionGuard()
{
    if (!m_open)
        return;
    --session.guards;
    if (m_access == fb::Access::Write)
        fail(false);
    if (--session.depth == 0) {
        finishTransaction(m_access == fb::Access::Read);
        dropTransaction();
    }
}

bool CTransactionGuard::commit()
{
    if (!std::exchange(m_open, false))
        return false;
    --session.guards;
    if (--session.depth > 0)
        return !session.failed;

    const bool committed = finishTransaction(true);
    dropTransaction();
    if (!committed && !session.explained)
        ShowTaskMessage("Данные не сохранены.", "Перезагрузите данные и повторите попытку еще раз.");
    return committed;
}

bool DbRun(const std::function<void(fb::Statement&)>& work)
{
    // A connection known to be gone takes no more work; the user has been told, and the next transaction
    // connects again.
    if (session.database && session.database->lost()) {
        fail(true);
        return false;
    }
    return session.statement && attempt([&] { work(*session.statement); });
}

bool DbSelect(_SQLITEM& table)
{
    bool found = false;
    return DbRun([&](fb::Statement& statement) { found = table.Select(statement); }) && found;
}

bool DbInsert(_SQLITEM& table)
{
    return write(table, &_SQLITEM::Insert);
}

bool DbUpdate(_SQLITEM& table)
{
    return write(table, &_SQLITEM::Update);
}

bool DbDelete(_SQLITEM& table, const std::optional<QString>& inUseMessage)
{
    if (!inUseMessage) {
        session.written = true;
        return !session.failed && DbRun([&](fb::Statement& statement) { table.Delete(statement); });
    }
    const DeleteOutcome outcome = deleteUnlessInUse(table);
    if (outcome == DeleteOutcome::InUse) {
        fail(!inUseMessage->isEmpty());
        if (!inUseMessage->isEmpty())
            ShowTaskMessage(*inUseMessage);
    }
    return outcome == DeleteOutcome::Done;
}

bool DbDeleteIfUnused(_SQLITEM& table)
{
    return deleteUnlessInUse(table) != DeleteOutcome::Failed;
}

bool DbTrialDelete(_SQLITEM& table, const QString& inUseMessage)
{
    DbBeginTransaction(fb::Access::Write);
    const bool deletable = DbDelete(table, inUseMessage);
    DbEndTransaction(false);
    return deletable;
}
