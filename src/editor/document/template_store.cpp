#include "editor/document/template_store.h"

#include "platform/firebird/statement.h"

namespace editor {

int writeTemplateBody(const fb::Login& login, qint64 id, const QByteArray& body)
{
    fb::Database database(login);
    database.connect();
    int rows = 0;
    {
        // Released before the database is left; a transaction that was not committed is rolled back.
        fb::Transaction transaction(database, fb::Access::Write, fb::OnLock::Wait);
        transaction.start();
        fb::Statement statement(transaction);
        statement.run("update REPORTS set BODY=? where ID=?", fb::Blob::create(transaction, body), id);
        rows = statement.affectedRows();
        transaction.commit();
    }
    database.disconnect();
    return rows;
}

} // namespace editor
