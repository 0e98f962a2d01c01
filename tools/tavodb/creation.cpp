/*
 * Builds a database in one pass: create the file, run the bundled scripts over the same
 * connection, refresh the index figures, then turn on forced writes through the service. A failure
 * after creation drops the half-made database and passes the error on to the caller.
 */
#include "tavodb/creation.h"

#include "platform/firebird/service.h"
#include "tavodb/script.h"

#include <QDir>

#include <cerrno>

namespace {

QStringList scriptsOf(Contents contents)
{
    QStringList scripts{":/database/schema.sql", ":/database/reference.sql"};
    if (contents == Contents::Demonstration) {
        // Sorted by name because the scripts run in list order: a demo file can rely only on rows
        // from files that sort before it.
        for (const QFileInfo& file :
             QDir(":/database/demo").entryInfoList({"*.sql"}, QDir::Files, QDir::Name))
            scripts << file.filePath();
    }
    return scripts;
}

/// The server refuses to replace a file in the words of the system call that failed ("open O_CREAT", "File
/// exists"), which tell an office nothing.
void createRefusingExisting(fb::Database& database, const fb::Login& login)
{
    try {
        database.create();
    } catch (const fb::SQLException& error) {
        // Both codes are needed: the same engine code with ENOENT means a missing folder to
        // reportFailure.
        if (error.engineCode() == fb::engine::kIoError && error.systemError() == EEXIST)
            throw DatabaseExists(login);
        throw;
    }
}

} // namespace

DatabaseExists::DatabaseExists(const fb::Login& login)
    : fb::SQLException(
          QString("%1 already exists on the server %2, and an existing database is never replaced. "
                  "Choose another name, or move the old file away on the server first.")
              .arg(login.database, login.server),
          fb::engine::kIoError, EEXIST)
{
}

void createDatabase(const fb::Login& login, Contents contents)
{
    fb::Database database(login);
    // Stays outside the try, so that a refused name never reaches the drop below.
    createRefusingExisting(database, login);
    try {
        for (const QString& script : scriptsOf(contents))
            runScript(database, script);
        refreshIndexStatistics(database);
        fb::Service(login).setForcedWrites(login.database, true);
    } catch (const fb::Exception&) {
        if (!database.lost())
            database.drop();
        throw;
    }
    database.disconnect();
}
