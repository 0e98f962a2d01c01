/*
 * Times the import of user data from one demonstration database into another, once against the
 * server's backup and restore of the source, and once against an import of a tenth of the
 * documents. Sources and an empty target are built first as files beside the large database. Each
 * run copies the empty target, points the shared session at the copy, imports, and then returns
 * the session to the large database. That session and `LoginDbPath` are global, so the order of
 * disconnecting, switching and connecting matters.
 */
#include "bench.h"

#include "admin/user_data_import.h"
#include "common/messages.h"
#include "common/progress.h"
#include "db/session.h"
#include "tavodb/creation.h"
#include "tavodb/script.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kDocuments = 2000;
constexpr int kRuns = 2;

/// Takes the messages of the import, which tells its outcome, and stops the run on any but success.
class Outcome final : public MessagePresenter {
public:
    // Takes the place of the current presenter for as long as the object lives; the destructor
    // puts the former one back, also when an exception leaves the scope.
    Outcome() : m_previous(setMessagePresenter(this)) {}
    ~Outcome() override { setMessagePresenter(m_previous); }

    MessageResult show(const Message& message) override
    {
        // The outcome is known only by this exact text, so it must change together with the
        // import's message. The last message shown decides.
        m_succeeded = message.instruction == "Импорт данных произведен успешно.";
        return MessageResult::Ok;
    }
    void showDatabaseError(const QString& detail, const QString&) override
    {
        throw std::runtime_error("no error, but " + detail.toStdString());
    }
    bool succeeded() const { return m_succeeded; }

private:
    MessagePresenter* m_previous;
    bool m_succeeded = false;
};

QString folderOfTheDatabases()
{
    return QFileInfo(LoginDbPath).path();
}

/// A demonstration database with that many more acts and calculations.
QString makeSource(int documents)
{
    fb::Login login = currentLogin();
    login.role.clear();
    // The count is part of the name, so sources of 200 and 2000 documents can exist side by side.
    login.database = folderOfTheDatabases() + QString("/import-source-%1.fdb").arg(documents);
    QFile::remove(login.database);
    createDatabase(login, Contents::Demonstration);
    QFile script(":/benchmarks/import_source.sql");
    require(script.open(QIODevice::ReadOnly), "the source's script");
    fb::Database database(login);
    database.connect();
    for (const QString& sql : splitScript(
             QString::fromUtf8(script.readAll()).replace("{documents}", QString::number(documents)))) {
        // Each statement is committed by itself, so the next one finds its results already in the
        // database.
        fb::Transaction transaction(database, fb::Access::Write);
        transaction.start();
        fb::Statement(transaction).run(sql);
        transaction.commit();
    }
    // Firebird does not renew the selectivity of its indexes as rows are added; without this, its
    // query plans would rest on the figures from before the script filled the tables.
    refreshIndexStatistics(database);
    database.disconnect();
    return login.database;
}

/// One import of the source into a fresh copy of an empty demonstration database, between which the session
/// goes over to the copy and back to the large database.
TimedRun importRun(const QString& source, const QString& emptyTarget)
{
    // The paths are captured by value, since the returned function runs after this one has ended.
    return [=] {
        const QString large = LoginDbPath;
        const QString target = folderOfTheDatabases() + "/import-target.fdb";
        DbDisconnect();
        // QFile::copy does not overwrite, so a target left by a stopped run must go first.
        QFile::remove(target);
        require(QFile::copy(emptyTarget, target), "a copy of the target");
        LoginDbPath = target;
        require(DbConnect(), "a connection to the target");
        double milliseconds = 0;
        {
            // The inner scope ends the capture of messages before the session is switched back.
            // Only the import itself is on the clock, not the copying or connecting around it,
            // which is why `timed` is not used here.
            const Outcome outcome;
            QElapsedTimer timer;
            timer.start();
            ImportUserDataThread(source);
            milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            require(outcome.succeeded() && !IsProgressAborted(), "a successful import");
        }
        DbDisconnect();
        QFile::remove(target);
        LoginDbPath = large;
        require(DbConnect(), "the connection again");
        return milliseconds;
    };
}

QString makeEmptyTarget()
{
    fb::Login login = currentLogin();
    login.role.clear();
    login.database = folderOfTheDatabases() + "/import-empty.fdb";
    QFile::remove(login.database);
    createDatabase(login, Contents::Demonstration);
    return login.database;
}

const Benchmark import("import", [] {
    const QString source = makeSource(kDocuments);
    const QString empty = makeEmptyTarget();

    // The server's own copy of the same database: a backup and a restore of it.
    const QString backup = folderOfTheDatabases() + "/import-source.fbk";
    const QString restored = folderOfTheDatabases() + "/import-restored.fdb";
    const QString service = LoginServer + ":service_mgr";
    const TurnTimes times =
        bestInTurns(importRun(source, empty), timed([&] {
                        runServerTool("gbak", {"-backup", "-se", service, source, backup});
                        // `-rep` lets each run replace the database restored by the one before.
                        runServerTool("gbak", {"-create", "-rep", "-se", service, backup, restored});
                    }),
                    kRuns);
    for (const QString& file : {source, empty, backup, restored})
        QFile::remove(file);
    return QList<Measurement>{{"import", times.ours, times.reference, 5}};
});

const Benchmark growth("import-growth", [] {
    const QString empty = makeEmptyTarget();
    const QString small = makeSource(kDocuments / 10);
    const QString large = makeSource(kDocuments);
    // Ten times the documents may take at most twelve times as long: if 200 take one second, 2000
    // may take twelve. Growth with the square of the count would come near a hundred.
    const TurnTimes times = bestInTurns(importRun(large, empty), importRun(small, empty), kRuns);
    for (const QString& file : {small, large, empty})
        QFile::remove(file);
    return QList<Measurement>{{"import-growth", times.ours, times.reference, 12}};
});

} // namespace
