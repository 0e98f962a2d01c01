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
    Outcome() : m_previous(setMessagePresenter(this)) {}
    ~Outcome() override { setMessagePresenter(m_previous); }

    MessageResult show(const Message& message) override
    {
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
    login.database = folderOfTheDatabases() + QString("/import-source-%1.fdb").arg(documents);
    QFile::remove(login.database);
    createDatabase(login, Contents::Demonstration);
    QFile script(":/benchmarks/import_source.sql");
    require(script.open(QIODevice::ReadOnly), "the source's script");
    fb::Database database(login);
    database.connect();
    for (const QString& sql : splitScript(
             QString::fromUtf8(script.readAll()).replace("{documents}", QString::number(documents)))) {
        fb::Transaction transaction(database, fb::Access::Write);
        transaction.start();
        fb::Statement(transaction).run(sql);
        transaction.commit();
    }
    refreshIndexStatistics(database);
    database.disconnect();
    return login.database;
}

/// Milliseconds of the fastest import of the source into a fresh copy of an empty demonstration database.
double importTime(const QString& source, const QString& emptyTarget)
{
    const QString large = LoginDbPath;
    const QString target = folderOfTheDatabases() + "/import-target.fdb";
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < kRuns; ++run) {
        DbDisconnect();
        QFile::remove(target);
        require(QFile::copy(emptyTarget, target), "a copy of the target");
        LoginDbPath = target;
        require(DbConnect(), "a connection to the target");
        const Outcome outcome;
        QElapsedTimer timer;
        timer.start();
        ImportUserDataThread(source);
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
        require(outcome.succeeded() && !IsProgressAborted(), "a successful import");
    }
    DbDisconnect();
    QFile::remove(target);
    LoginDbPath = large;
    require(DbConnect(), "the connection again");
    return best;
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
    const double ours = importTime(source, empty);

    // The server's own copy of the same database: a backup and a restore of it.
    const QString backup = folderOfTheDatabases() + "/import-source.fbk";
    const QString restored = folderOfTheDatabases() + "/import-restored.fdb";
    const QString service = LoginServer + ":service_mgr";
    const double reference = bestTime(
        [&] {
            runServerTool("gbak", {"-backup", "-se", service, source, backup});
            runServerTool("gbak", {"-create", "-rep", "-se", service, backup, restored});
        },
        kRuns);
    for (const QString& file : {source, empty, backup, restored})
        QFile::remove(file);
    return QList<Measurement>{{"import", ours, reference, 5}};
});

const Benchmark growth("import-growth", [] {
    const QString empty = makeEmptyTarget();
    const QString small = makeSource(kDocuments / 10);
    const QString large = makeSource(kDocuments);
    const double smallTime = importTime(small, empty);
    const double largeTime = importTime(large, empty);
    for (const QString& file : {small, large, empty})
        QFile::remove(file);
    return QList<Measurement>{{"import-growth", largeTime, smallTime, 12}};
});

} // namespace
