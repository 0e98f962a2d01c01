/*
 * Finds or builds the large database and returns its path. The file name carries a digest of the
 * script texts, so unchanged scripts lead to the file of an earlier run and a changed one leads to
 * a new build. The build works on large.fdb and renames it as its last step, so a file under a
 * digest name has gone through the whole build.
 */
#include "bench.h"

#include "tavodb/creation.h"
#include "tavodb/script.h"

#include <QCryptographicHash>
#include <QDirIterator>

#include <cstdio>

namespace {

constexpr auto kLargeScript = ":/benchmarks/large.sql";

/// Changes with any of the scripts.
QString scriptsDigest()
{
    QStringList paths{kLargeScript};
    for (QDirIterator files(":/database", QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        paths << files.next();
    // The iterator promises no order, and the digest depends on the order in which the texts are
    // added.
    paths.sort();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& path : paths) {
        QFile file(path);
        require(file.open(QIODevice::ReadOnly), "a readable script");
        hash.addData(&file);
    }
    return hash.result().toHex().left(12);
}

} // namespace

QString ensureLargeDatabase(fb::Login login, const QString& folder)
{
    const QString path = folder + "/large-" + scriptsDigest() + ".fdb";
    if (QFile::exists(path))
        return path;

    std::fputs("Building the large database...\n", stderr);
    // The pattern also matches a large.fdb left by a build that stopped midway.
    for (const QFileInfo& stale : QDir(folder).entryInfoList({"large*.fdb"}))
        QFile::remove(stale.filePath());
    login.database = folder + "/large.fdb";
    createDatabase(login, Contents::Demonstration);
    fb::Database database(login);
    database.connect();
    runScript(database, kLargeScript);
    refreshIndexStatistics(database);
    database.disconnect();
    require(QFile::rename(login.database, path), "to rename the database");
    return path;
}
