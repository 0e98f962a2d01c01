#include "editor/document/template_store.h"

#include "platform/firebird/exceptions.h"
#include "platform/firebird/statement.h"

#include <algorithm>
#include <cctype>

namespace editor {

namespace {

/// With the row locked: whether it still holds the expected body. The length is compared first, so that a body
/// that changed size is not read.
bool holds(fb::Statement& statement, const QByteArray& expected)
{
    if (statement.isNull(2) ? !expected.isEmpty() : statement.integer(2) != expected.size())
        return false;
    const std::optional<fb::Blob> stored = statement.blob(1);
    return (stored ? stored->readAll() : QByteArray()) == expected;
}

} // namespace

TemplateWrite writeTemplateBody(const fb::Login& login, qint64 id, const QByteArray& expected,
                                const QByteArray& body)
{
    fb::Database database(login);
    database.connect();
    {
        // Released before the database is left; a transaction that was not committed is rolled back.
        fb::Transaction transaction(database, fb::Access::Write, fb::OnLock::Fail);
        transaction.start();
        fb::Statement statement(transaction);
        bool found = false;
        try {
            // The lock is taken as the row is fetched.
            found = statement.run("select BODY, octet_length(BODY) from REPORTS where ID=? with lock", id).fetch();
        } catch (const fb::SQLException& error) {
            // Being written now, or written and committed since this transaction began.
            if (error.engineCode() == fb::engine::kLockConflict || error.engineCode() == fb::engine::kDeadlock)
                return TemplateWrite::Changed;
            throw;
        }
        if (!found)
            return TemplateWrite::Missing;
        if (!holds(statement, expected))
            return TemplateWrite::Changed;
        statement.run("update REPORTS set BODY=? where ID=?", fb::Blob::create(transaction, body), id);
        statement.run("select octet_length(BODY) from REPORTS where ID=?", id);
        if (!statement.fetch() || statement.integer(1) != body.size())
            throw fb::Exception("Шаблон дошел до сервера Базы данных не полностью.");
        transaction.commit();
    }
    database.disconnect();
    return TemplateWrite::Stored;
}

bool isWholeRtf(const QByteArray& bytes)
{
    if (!bytes.startsWith("{\\rtf"))
        return false;
    int depth = 0;
    qsizetype i = 0;
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\\') {
            // An escaped character, or "\binN" followed by N bytes of data that are no text.
            if (bytes.mid(i + 1, 3) == "bin") {
                qsizetype digits = i + 4;
                while (digits < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[digits])))
                    ++digits;
                const qint64 length = bytes.mid(i + 4, digits - i - 4).toLongLong();
                i = digits + (digits < bytes.size() && bytes[digits] == ' ' ? 1 : 0) + length - 1;
            } else {
                ++i;
            }
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            break;
        }
    }
    if (depth != 0 || i >= bytes.size())
        return false;
    // Only line ends and zero bytes may follow, as some programs leave them.
    return std::all_of(bytes.begin() + i + 1, bytes.end(),
                       [](char c) { return c == '\r' || c == '\n' || c == '\0' || c == ' '; });
}

} // namespace editor
