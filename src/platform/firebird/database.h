#pragma once

#include "platform/firebird/exceptions.h"

#include <QStringList>

#include <memory>

/// A thin layer over the Firebird client library. `Database` and `Transaction` are shared handles: a
/// statement keeps its transaction alive, and that its database. One thread at a time may use a database
/// and what lives on it. Failures are thrown as the exceptions of exceptions.h.
namespace fb {

namespace detail {
struct Attachment;
struct TransactionState;
} // namespace detail

struct Login {
    QString server; ///< "host" or "host/port"; empty means "localhost"
    QString database;
    QString user;
    QString password;
    QString role;

    QString host() const { return server.isEmpty() ? "localhost" : server; }
};

class Database {
public:
    explicit Database(Login login);

    void connect();
    /// Makes a new, empty database with Windows-1251 texts and connects to it; never replaces a file.
    /// Its writes are not forced until `Service::setForcedWrites` says so.
    void create();
    /// Open transactions are rolled back. The database counts as disconnected even when this throws.
    void disconnect();
    /// Deletes the database's file.
    void drop();

    /// From another thread: cuts the connection under a call that waits for the server, which then ends with
    /// `engine::kCancelled`. The next connect opens a new one.
    void abortWaitingCalls() const;

    bool connected() const;
    /// Connected, but a call has found the server or the attachment gone.
    bool lost() const;
    /// One name per attachment, this one and the server's own included.
    QStringList attachedUsers() const;

    detail::Attachment& attachment() const { return *m_attachment; }

private:
    std::shared_ptr<detail::Attachment> m_attachment;
};

enum class Access { Write = 0, Read = 1 };
enum class OnLock { Fail, Wait };

/// A snapshot transaction. It can be started again after each end; one that is still open when its last
/// handle goes is rolled back.
class Transaction {
public:
    Transaction(const Database& database, Access access, OnLock onLock = OnLock::Fail);

    /// Does nothing when already started.
    void start();
    /// When the commit fails the transaction is rolled back: either way it has ended.
    void commit();
    /// Commits and goes on with the same snapshot.
    void commitRetaining();
    void rollback();

    bool started() const;
    const Database& database() const;

    detail::TransactionState& state() const { return *m_state; }

private:
    void requireStarted(const char* context) const;

    std::shared_ptr<detail::TransactionState> m_state;
};

} // namespace fb
