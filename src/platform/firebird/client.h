#pragma once

// What the classes of this folder share. Nothing outside the folder includes this file.

#include "platform/firebird/database.h"
#include "platform/firebird/exceptions.h"

#include <QByteArray>

#include <ibase.h>

#include <atomic>
#include <list>
#include <memory>
#include <set>
#include <vector>

namespace fb::detail {

/// The status vector of one call into the client library.
class Status {
public:
    operator ISC_STATUS*() { return m_vector; }
    bool failed() const { return m_vector[0] == isc_arg_gds && m_vector[1] != 0; }
    int code() const { return static_cast<int>(m_vector[1]); }
    /// The `errno` that the error names, or 0.
    int systemError() const;
    void throwIfFailed() const;

private:
    ISC_STATUS_ARRAY m_vector{};
};

/// Text in the database's code page; throws `UnsupportedCharacter`.
QByteArray toDatabaseText(QStringView text);
/// A message or a name from the server, which uses UTF-8 for its own texts and quotes data as it is stored.
QString fromServerText(QByteArrayView bytes);

/// A parameter block for attaching to a database or a service: tagged items with a one-byte length.
class AttachBlock {
public:
    AttachBlock(std::initializer_list<char> header) : m_bytes(header.begin(), qsizetype(header.size())) {}
    void add(int tag, const QByteArray& value);
    void addNumber(int tag, qint32 value);
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

/// The description of a statement's parameters or result columns.
class Descriptor {
public:
    explicit Descriptor(int capacity = 1) { resize(capacity); }
    void resize(int capacity);
    XSQLDA* get() { return reinterpret_cast<XSQLDA*>(m_memory.data()); }
    int count() { return get()->sqld; }
    bool overflows() { return get()->sqld > get()->sqln; }
    XSQLVAR& operator[](int index) { return *(get()->sqlvar + index); }

private:
    std::vector<std::max_align_t> m_memory;
};

/// A statement that the server has compiled, with the buffers of its parameters and columns.
struct Prepared {
    struct Value {
        QByteArray bytes;
        short nullFlag = 0;
        short declaredType = 0;
        short declaredSubtype = 0;
        short declaredLength = 0;
        bool isSet = false;
    };

    QString sql;
    isc_stmt_handle handle = 0;
    int kind = 0; ///< isc_info_sql_stmt_...
    quint64 connection = 0;
    Descriptor input;
    Descriptor output;
    std::vector<Value> parameters;
    std::vector<Value> columns;
};

struct TransactionState;
struct Attachment;

/// While it lives, the attachment's connection is cut from another thread once the call deadline has
/// passed, or when `abortWaitingCalls` asks; the attachment's `cutBy` says so afterwards.
class CallWatch {
public:
    explicit CallWatch(Attachment& attachment);
    ~CallWatch();
    CallWatch(const CallWatch&) = delete;
    CallWatch& operator=(const CallWatch&) = delete;

private:
    quint64 m_id = 0;
};

/// Cuts the connection under every call that waits on the attachment. Any thread.
void abortWaitingCalls(const Attachment& attachment);

struct Attachment {
    ~Attachment();

    /// Makes a call that waits for the server, under the call deadline.
    template <class Call>
    auto watched(Call&& call)
    {
        const CallWatch watch(*this);
        return call();
    }
    /// Throws when the call failed, having noted whether the connection went with it: `engine::kNoAnswer`
    /// when the deadline cut it.
    void check(const Status& status);
    void requireConnected(const char* context) const;
    /// Rolls back what is open and lets go of everything that lives on the connection.
    void closeDependents();

    std::unique_ptr<Prepared> takePrepared(const QString& sql);
    void keepPrepared(std::unique_ptr<Prepared> statement);
    void dropPrepared();

    Login login;
    isc_db_handle handle = 0;
    bool lost = false;
    /// The engine code of our own with which a waiting call's connection was cut from another thread
    /// (`kNoAnswer`, `kCancelled`), or 0; read after the call.
    std::atomic<int> cutBy = 0;
    quint64 connection = 0; ///< counts connects: a handle of an earlier one is void
    std::set<TransactionState*> transactions;
    std::list<std::unique_ptr<Prepared>> idle; ///< most recently used first
};

struct TransactionState {
    explicit TransactionState(Database owner) : database(std::move(owner)) {}
    ~TransactionState();
    /// Rolls back without a word; the handle is free afterwards whatever the server said.
    void abandon();

    Database database;
    QByteArray options;
    isc_tr_handle handle = 0;
    quint64 run = 0; ///< counts ends: a cursor of an earlier run is closed
};

} // namespace fb::detail
