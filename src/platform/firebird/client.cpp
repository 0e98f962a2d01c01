/*
 * Keeps the state shared by everything on one connection: its open transactions, its idle prepared
 * statements and the outcome of the last watched call. Failures pass through the attachment's
 * check, which turns a status into an exception and notes a lost connection. Closing the
 * dependents rolls transactions back, frees idle statements and advances the connection number, by
 * which statements still in use are recognised as void when they come back. Text conversion and
 * the parameter blocks serve the same calls.
 */
#include "platform/firebird/client.h"
#include "platform/firebird/client_library.h"

#include "platform/code_page.h"

#include <QStringDecoder>
#include <QtEndian>

#include <cstring>

#include <locale.h>

namespace fb::detail {
namespace {

constexpr std::size_t kMaxIdleStatements = 128;

void freeStatement(Prepared& statement)
{
    Status ignored;
    if (!processEnding())
        client().isc_dsql_free_statement(ignored, &statement.handle, DSQL_drop);
}

} // namespace

void Status::throwIfFailed() const
{
    if (!failed())
        return;
    QStringList lines;
    char line[1024];
    // Each call writes one line and moves the pointer on to the next part of the vector, until it
    // returns 0.
    for (const ISC_STATUS* next = m_vector; client().fb_interpret(line, sizeof line, &next) != 0;)
        lines << fromServerText(QByteArray(line));
    throw SQLException(lines.join('\n'), code(), systemError());
}

int Status::systemError() const
{
    // A local server gives the number; one across the network has put it into words, those of the C library
    // in the C locale, since the server sets no other.
    const auto numberOf = [](const char* reason) {
        static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t{});
        constexpr int kLastNumber = 133; // EHWPOISON, the last that Linux has
        for (int number = 1; number <= kLastNumber; ++number) {
            // On Linux "Connection refused" gives 111; a text that matches no number gives 0.
            if (std::strcmp(reason, strerror_l(number, plain)) == 0)
                return number;
        }
        return 0;
    };
    // Each argument is its kind and a value; a counted string has a length and an address.
    const ISC_STATUS* const end = m_vector + ISC_STATUS_LENGTH - 1;
    // The end lies one short of the array, so that the value after a kind can be read within it.
    for (const ISC_STATUS* argument = m_vector; argument < end && *argument != isc_arg_end;) {
        if (argument[0] == isc_arg_unix)
            return static_cast<int>(argument[1]);
        if (argument[0] == isc_arg_interpreted)
            return numberOf(reinterpret_cast<const char*>(argument[1]));
        argument += argument[0] == isc_arg_cstring ? 3 : 2;
    }
    return 0;
}

QByteArray toDatabaseText(QStringView text)
{
    auto bytes = cp1251::encode(text);
    if (!bytes)
        throw UnsupportedCharacter(cp1251::firstUnsupported(text));
    return std::move(*bytes);
}

QString fromServerText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    // Data in Windows-1251 is seldom valid UTF-8: a lone 0xC0, the letter А, is an error there and
    // sends the whole text to the other decoder.
    return utf8.hasError() ? cp1251::decode(bytes) : text;
}

void AttachBlock::add(int tag, const QByteArray& value)
{
    // The length is written as a single byte, so a longer value would spoil the items after it.
    if (value.size() > 255)
        throw LogicException("Database::Connect", "Слишком длинное имя или пароль.");
    m_bytes.append(char(tag)).append(char(value.size())).append(value);
}

void AttachBlock::addNumber(int tag, qint32 value)
{
    QByteArray bytes(sizeof value, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    add(tag, bytes);
}

void Descriptor::resize(int capacity)
{
    // Elements of the strictest alignment make the memory fit for the structure, and the extra one
    // covers the remainder of the division. Everything is zeroed, so earlier descriptions are
    // lost.
    m_memory.assign(XSQLDA_LENGTH(capacity) / sizeof(std::max_align_t) + 1, {});
    get()->version = SQLDA_VERSION1;
    get()->sqln = static_cast<short>(capacity);
}

Attachment::~Attachment()
{
    if (!handle)
        return;
    // Transactions and statements need the connection for their release, so they go before the
    // detach.
    closeDependents();
    Status ignored;
    if (!processEnding())
        client().isc_detach_database(ignored, &handle);
}

void Attachment::check(const Status& status)
{
    // Reading the code also clears it, so a cut is reported once. It comes before the status, as
    // even a call that succeeded has lost its connection by then.
    if (const int cut = cutBy.exchange(0); cut != 0) {
        lost = true;
        throw SQLException(cut == engine::kNoAnswer
                               ? "The server did not answer in time; the connection was closed."
                               : "The wait was cancelled; the connection was closed.",
                           cut);
    }
    if (status.failed() && engine::isConnectionLost(status.code()))
        lost = true;
    status.throwIfFailed();
}

void Attachment::requireConnected(const char* context) const
{
    if (!handle)
        throw LogicException(context, "Database is not connected.");
}

void Attachment::closeDependents()
{
    // Abandoning leaves the transaction in the set, which only its destructor leaves, so the loop
    // stays valid.
    for (TransactionState* transaction : transactions)
        transaction->abandon();
    dropPrepared();
    ++connection;
}

std::unique_ptr<Prepared> Attachment::takePrepared(const QString& sql)
{
    const auto found = std::ranges::find(idle, sql, &Prepared::sql);
    if (found == idle.end())
        return nullptr;
    // The statement leaves the list, so two users never share its handle and buffers.
    auto statement = std::move(*found);
    idle.erase(found);
    return statement;
}

void Attachment::keepPrepared(std::unique_ptr<Prepared> statement)
{
    // The connection that compiled it is gone and its handle with it, so nothing is freed on the
    // server.
    if (statement->connection != connection)
        return;
    if (statement->kind == 0 || statement->kind == isc_info_sql_stmt_ddl) {
        freeStatement(*statement);
        return;
    }
    for (Prepared::Value& parameter : statement->parameters)
        parameter.isSet = false;
    idle.push_front(std::move(statement));
    // Each call adds one statement, so dropping one from the back, the least recently used, keeps
    // the limit.
    if (idle.size() > kMaxIdleStatements) {
        freeStatement(*idle.back());
        idle.pop_back();
    }
}

void Attachment::dropPrepared()
{
    for (const auto& statement : idle)
        freeStatement(*statement);
    idle.clear();
}

TransactionState::~TransactionState()
{
    abandon();
    database.attachment().transactions.erase(this);
}

void TransactionState::abandon()
{
    // A second call ends here and does not count another run.
    if (!handle)
        return;
    Status ignored;
    if (!processEnding())
        database.attachment().watched([&] { return client().isc_rollback_transaction(ignored, &handle); });
    // Cleared even when the rollback failed, so that the handle is not used again; the new run
    // number marks earlier cursors as closed.
    handle = 0;
    ++run;
}

} // namespace fb::detail
