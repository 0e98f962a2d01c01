/*
 * Does small lookups and writes. In the SQL put together here, names and extra conditions are
 * pasted into the text while values go as parameters. The functions on the shared statement fill a
 * variable inside the `DbRun` callback, so when nothing is read the caller gets its initial value.
 */
#include "db/queries.h"

#include "common/text.h"
#include "db/session.h"
#include "db/tables/named_lists.h"

qint64 NextGeneratorId(const fb::Transaction& transaction, const QString& table)
{
    fb::Statement statement(transaction);
    // RDB$DATABASE has exactly one row, so the generator steps once. A rollback does not take the
    // step back, so gaps in the IDs are normal.
    statement.run("select gen_id(GEN_" + table + "_ID, 1) from RDB$DATABASE").fetch();
    return statement.integer(1);
}

qint64 InsertNamedRow(const fb::Statement& beside, const QString& table, const QString& name)
{
    fb::Statement statement = beside.sibling();
    _ID_NAME row(table);
    row.NAME = name;
    // The insert sets the ID that is returned below.
    row.Insert(statement);
    return row.ID;
}

bool DeleteByKey(fb::Statement& statement, const QString& table, qint64 key, const QString& column)
{
    return statement.run("delete from " + table + " where " + column + "=?", key).affectedRows() > 0;
}

qint64 FindIdByText(const QString& table, const QString& column, const QString& value,
                    const QString& extraCondition)
{
    // Both sides are in capitals. Without an "order by", which of several matching rows comes
    // first is not fixed.
    QString sql = "select ID from " + table + " where UPPER(" + column + ")=?";
    if (!extraCondition.isEmpty())
        sql += " and " + extraCondition;

    qint64 id = 0;
    DbRun([&](fb::Statement& statement) {
        try {
            if (statement.run(sql, ToUpper(value)).fetch())
                id = statement.integer(1);
        } catch (const fb::ValueException&) {
            // No row holds a text that cannot be stored.
        }
    });
    return id;
}

QString LoadQueryText(const QString& sql, qint64 id)
{
    QString text;
    DbRun([&](fb::Statement& statement) {
        if (statement.run(sql, id).fetch())
            text = statement.text(1);
    });
    return text;
}

std::optional<int> GetAttachedUserCount()
{
    // In a transaction, which connects again where the connection was lost.
    const CTransactionGuard guard(fb::Access::Read);
    std::optional<int> count;
    DbRun([&](fb::Statement&) {
        QStringList users = SharedDatabase()->attachedUsers();
        // The server's own background workers can be listed as attachments; left in, these two
        // would turn one user into three.
        users.removeAll("Cache Writer");
        users.removeAll("Garbage Collector");
        count = static_cast<int>(users.size());
    });
    return count;
}

std::optional<fb::Statement> OpenSecondDatabase(const QString& path)
{
    // Set again so that a failure here is shown even if an earlier error has used up the flag.
    ReportErrorOnce = true;
    try {
        fb::Database database({LoginServer, path, LoginUser, LoginPassword});
        database.connect();
        fb::Transaction transaction(database, fb::Access::Read, fb::OnLock::Wait);
        transaction.start();
        return fb::Statement(transaction);
    } catch (...) {
        reportCurrentException();
        return std::nullopt;
    }
}
