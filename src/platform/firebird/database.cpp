/*
 * Opens, creates, detaches and drops a Firebird database through the client library, and runs
 * snapshot transactions on it. Copies of a Database share one attachment and copies of a
 * Transaction one state, so what one copy opens or ends the others see. Client calls report into a
 * Status that is turned into an exception afterwards; commit, rollback and detach update the
 * shared fields before that throw. Disconnecting and dropping first close what depends on the
 * attachment.
 */
#include "platform/firebird/database.h"

#include "platform/firebird/client.h"
#include "platform/firebird/client_library.h"
#include "platform/firebird/deadline.h"

namespace fb {

using detail::AttachBlock;
using detail::Status;

namespace {

constexpr int kPageSize = 16384;

// An empty database or user name throws before the client library is called. The deadline is
// rounded up to whole seconds: 1500 ms gives 2, and 400 ms gives 1, where truncation would give 0
// and drop the limit.
AttachBlock loginBlock(const Login& login)
{
    if (login.database.isEmpty())
        throw LogicException("Database::Connect", "Введите имя Базы данных.");
    if (login.user.isEmpty())
        throw LogicException("Database::Connect", "Введите имя пользователя.");

    AttachBlock block{isc_dpb_version1};
    // The tag's presence is what counts: it tells the client that the block's strings are UTF-8,
    // as toUtf8() makes them.
    block.add(isc_dpb_utf8_filename, {});
    block.add(isc_dpb_user_name, login.user.toUtf8());
    block.add(isc_dpb_password, login.password.toUtf8());
    if (!login.role.isEmpty())
        block.add(isc_dpb_sql_role_name, login.role.toUtf8());
    block.addNumber(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    // A server that takes the connection and never answers is given up as a call would be.
    if (const auto seconds = std::chrono::ceil<std::chrono::seconds>(callDeadline()).count(); seconds > 0)
        block.addNumber(isc_dpb_connect_timeout, static_cast<qint32>(seconds));
    return block;
}

// An empty server gives "localhost:" and the path, so even a local file is reached through a
// server.
QByteArray connectionString(const Login& login)
{
    return (login.host() + ':' + login.database).toUtf8();
}

} // namespace

Database::Database(Login login) : m_attachment(std::make_shared<detail::Attachment>())
{
    m_attachment->login = std::move(login);
}

void Database::connect()
{
    if (connected())
        return;
    const QByteArray block = loginBlock(m_attachment->login).bytes();
    Status status;
    const detail::ProgramSignals kept;
    detail::noteCall();
    // The temporary string lives until this full expression ends, so its pointer holds for the
    // whole call. There is no handle yet for the watchdog to cut; the timeout in the block bounds
    // the wait.
    detail::client().isc_attach_database(status, 0, connectionString(m_attachment->login).constData(),
                                         &m_attachment->handle, static_cast<short>(block.size()),
                                         block.constData());
    status.throwIfFailed();
}

void Database::create()
{
    if (connected())
        throw LogicException("Database::Create", "Database is already connected.");
    AttachBlock block = loginBlock(m_attachment->login);
    block.addNumber(isc_dpb_overwrite, 0);
    block.addNumber(isc_dpb_page_size, kPageSize);
    block.addNumber(isc_dpb_force_write, 0);
    block.add(isc_dpb_set_db_charset, "WIN1251");
    Status status;
    const detail::ProgramSignals kept;
    detail::client().isc_create_database(status, 0, connectionString(m_attachment->login).constData(),
                                         &m_attachment->handle, static_cast<short>(block.bytes().size()),
                                         block.bytes().constData(), 0);
    status.throwIfFailed();
}

void Database::disconnect()
{
    if (!connected())
        return;
    m_attachment->closeDependents();
    Status status;
    m_attachment->watched(
        [&] { return detail::client().isc_detach_database(status, &m_attachment->handle); });
    // Cleared before any throw: a failed detach can leave the handle set, and connected() would go
    // on answering true. The marks of an earlier cut must not pass to the next connection.
    m_attachment->handle = 0;
    m_attachment->lost = false;
    m_attachment->cutBy = 0;
    // A connection already gone needs no detaching, so that error is swallowed.
    if (!engine::isConnectionLost(status.code()))
        status.throwIfFailed();
}

void Database::drop()
{
    m_attachment->requireConnected("Database::Drop");
    m_attachment->closeDependents();
    Status status;
    m_attachment->watched([&] { return detail::client().isc_drop_database(status, &m_attachment->handle); });
    m_attachment->check(status);
}

void Database::abortWaitingCalls() const
{
    detail::abortWaitingCalls(*m_attachment);
}

bool Database::connected() const
{
    return m_attachment->handle != 0;
}

bool Database::lost() const
{
    return m_attachment->lost;
}

QStringList Database::attachedUsers() const
{
    m_attachment->requireConnected("Database::Users");
    const char request[] = {isc_info_user_names, isc_info_end};
    QByteArray answer(32000, '\0');
    Status status;
    m_attachment->watched([&] {
        return detail::client().isc_database_info(status, &m_attachment->handle, sizeof request, request,
                                                  static_cast<short>(answer.size()), answer.data());
    });
    m_attachment->check(status);

    // Each item: tag, two bytes of length, one byte of name length, the name.
    QStringList users;
    // For SYSDBA the length is 7, one count byte and six letters, so the step to the next tag is 3
    // + 7 = 10 bytes. The cast to uchar keeps a name length above 127 from turning negative.
    for (const char* item = answer.constData(); *item == isc_info_user_names;
         item += 3 + detail::client().isc_vax_integer(item + 1, 2))
        users << detail::fromServerText(QByteArrayView(item + 4, static_cast<uchar>(item[3])));
    return users;
}

Transaction::Transaction(const Database& database, Access access, OnLock onLock)
    : m_state(std::make_shared<detail::TransactionState>(database))
{
    // The version tag must come first. The block is built once and serves each start() of this
    // transaction.
    m_state->options.append(char(isc_tpb_version3))
        .append(char(access == Access::Write ? isc_tpb_write : isc_tpb_read))
        .append(char(isc_tpb_concurrency))
        .append(char(onLock == OnLock::Wait ? isc_tpb_wait : isc_tpb_nowait))
        .append(char(isc_tpb_no_auto_undo));
    database.attachment().transactions.insert(m_state.get());
}

void Transaction::start()
{
    if (started())
        return;
    detail::Attachment& attachment = database().attachment();
    attachment.requireConnected("Transaction::Start");
    Status status;
    // What follows the 1, the number of databases, is variadic: no prototype converts the length,
    // so it must be cast to int by hand.
    attachment.watched([&] {
        return detail::client().isc_start_transaction(status, &m_state->handle, 1, &attachment.handle,
                                                      static_cast<int>(m_state->options.size()),
                                                      m_state->options.constData());
    });
    attachment.check(status);
}

void Transaction::commit()
{
    requireStarted("Transaction::Commit");
    Status status;
    database().attachment().watched(
        [&] { return detail::client().isc_commit_transaction(status, &m_state->handle); });
    // Both steps come before check(), so an error thrown there cannot skip them. commitRetaining()
    // leaves the counter alone, as its transaction goes on.
    ++m_state->run;
    m_state->abandon();
    database().attachment().check(status);
}

void Transaction::commitRetaining()
{
    requireStarted("Transaction::CommitRetain");
    Status status;
    database().attachment().watched(
        [&] { return detail::client().isc_commit_retaining(status, &m_state->handle); });
    database().attachment().check(status);
}

void Transaction::rollback()
{
    if (!started())
        return;
    Status status;
    database().attachment().watched(
        [&] { return detail::client().isc_rollback_transaction(status, &m_state->handle); });
    // A failed rollback can leave the handle set, and start() would then return early without
    // starting anything.
    m_state->handle = 0;
    ++m_state->run;
    database().attachment().check(status);
}

bool Transaction::started() const
{
    return m_state->handle != 0;
}

const Database& Transaction::database() const
{
    return m_state->database;
}

void Transaction::requireStarted(const char* context) const
{
    if (!started())
        throw LogicException(context, "Transaction is not started.");
}

} // namespace fb
