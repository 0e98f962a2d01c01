#include "tavodb/creation.h"

#include "platform/firebird/service.h"
#include "tavodb/script.h"

#include <QDir>

namespace {

QStringList scriptsOf(Contents contents)
{
    QStringList scripts{":/database/schema.sql", ":/database/reference.sql"};
    if (contents == Contents::Demonstration) {
        for (const QFileInfo& file :
             QDir(":/database/demo").entryInfoList({"*.sql"}, QDir::Files, QDir::Name))
            scripts << file.filePath();
    }
    return scripts;
}

} // namespace

void createDatabase(const fb::Login& login, Contents contents)
{
    fb::Database database(login);
    database.create();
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
