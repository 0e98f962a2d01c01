// tavo-crash SERVER FOLDER COMMAND [ARGUMENT...]: the part of tools/crash-saves and tools/concurrent-edits that
// speaks to the database, through the program's own acts, locks and transactions.
//
//   prepare              makes FOLDER/crash.fdb with twenty acts
//   save SEED            saves acts until it is killed; when a save fails it checks what the user is shown
//   check                every act whole and unlocked
//   edit SECONDS NUMBER  one of the concurrent editors; logs each save that succeeded
//   verify LOG...        every save of the logs is in the database, and nothing else
//
// Exit codes: 0 as it should be, 1 a fault found (described on the standard error stream), 2 could not run.

#include "db/session.h"
#include "documents/act_item.h"
#include "documents/record_lock.h"
#include "platform/profile.h"
#include "tavodb/creation.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <map>
#include <set>

namespace {

constexpr int kDocumentCount = 20;
constexpr auto kDatabaseName = "crash.fdb";
/// Of the acts that the tools make; the demonstration data has acts of its own, which they leave alone.
constexpr auto kNumberPrefix = "Проверка ";

[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout); // the scripts read it while the process runs, and kill it at any moment
}

void fault(const QString& what)
{
    std::fprintf(stderr, "FAULT: %s\n", qPrintable(what));
}

/// Counts what the program says; a message that nobody expects is a fault, and the scripts show it.
class Messages final : public MessagePresenter {
public:
    int count = 0;
    QString last;

    MessageResult show(const Message& message) override { return note(message.instruction + " " + message.content); }
    void showDatabaseError(const QString& detail, const QString&) override { note(detail); }

private:
    MessageResult note(const QString& text)
    {
        ++count;
        last = text.simplified();
        std::fprintf(stderr, "message: %s\n", qPrintable(last));
        return MessageResult::Ok;
    }
};

Messages messages;

std::vector<qint64> actIds()
{
    std::vector<qint64> ids;
    const CTransactionGuard guard(fb::Access::Read);
    DbRun([&](fb::Statement& statement) {
        for (statement.run("select ID from AKTS where AKT_NUM starting with ? order by ID", kNumberPrefix);
             statement.fetch();)
            ids.push_back(statement.integer(1));
    });
    return ids;
}

// A generation of an act is what one save writes: its place names the generation and the number of damages, and
// every damage and the one photograph carry the generation. A document that is not whole shows in them.
QString generationText(int generation)
{
    return QString("поколение %1").arg(generation);
}

QByteArray photoBytes(int generation)
{
    return generationText(generation).toUtf8().repeated(2000);
}

void makeGeneration(ActRecord& record, int generation)
{
    const int damages = 1 + generation % 4;
    record.act.PLACE = QString("%1 из %2").arg(generationText(generation)).arg(damages);
    for (__AKTS_DAMAGES& damage : record.damages)
        damage.RowState = RowState::Deleted;
    for (__AKTS_PHOTOS& photo : record.photos)
        photo.RowState = RowState::Deleted;
    for (int i = 0; i < damages; ++i) {
        __AKTS_DAMAGES& damage = record.damages.append({{RowState::New}});
        damage.PART_NAME = QString("деталь %1").arg(i + 1);
        damage.DAMAGE = generationText(generation);
    }
    __AKTS_PHOTOS& photo = record.photos.append({{RowState::New}});
    photo.NOTE = generationText(generation);
    photo.Photo = photoBytes(generation);
}

void connect(const QString& server, const QString& folder)
{
    QFile password(folder + "/password");
    if (!password.open(QIODevice::ReadOnly))
        fail("no password in " + folder);
    LoginServer = server;
    LoginDbPath = folder + "/" + kDatabaseName;
    LoginPassword = password.readAll().trimmed();
    CurrentAccessMode = AccessMode::Sysdba;
}

int prepare()
{
    createDatabase(currentLogin(), Contents::Demonstration);
    if (!DbConnect())
        fail("no connection to the new database");
    qint64 model = 0;
    {
        const CTransactionGuard guard(fb::Access::Read);
        DbRun([&](fb::Statement& statement) {
            if (statement.run("select first 1 ID from MOD_MOD order by ID").fetch())
                model = statement.integer(1);
        });
    }
    for (int i = 1; i <= kDocumentCount; ++i) {
        CAktCardItem item;
        item.NewRecord();
        __AKTS& act = item.record.act;
        act.AKT_NUM = kNumberPrefix + QString::number(i);
        act.MOD_MOD_ID = model;
        act.AKT_DATE = act.DTP_DATE = QDate(2020, 3, 1);
        act.PRODUCE_DATE = QDate(2015, 1, 1);
        makeGeneration(item.record, 0);
        if (item.IsValid() != Validity::Valid || !item.InsertRecord())
            fail("an act could not be made");
    }
    return EXIT_SUCCESS;
}

/// The rows of the edited record that a failed save must leave as they were.
struct Edits {
    __AKTS act;
    std::vector<std::pair<RowState, QString>> damages;
    std::vector<std::pair<RowState, qsizetype>> photos;

    explicit Edits(const ActRecord& record) : act(record.act)
    {
        for (const __AKTS_DAMAGES& damage : record.damages)
            damages.emplace_back(damage.RowState, damage.DAMAGE);
        for (const __AKTS_PHOTOS& photo : record.photos)
            photos.emplace_back(photo.RowState, photo.Photo.size());
    }
    bool operator==(const Edits&) const = default;
};

/// What a card window does from "Изменить" to "Сохранить": the lock, the record read afresh, the edit, the lock
/// taken again and given up for the write, and the lock taken back after a failure.
enum class Saved { Yes, Taken, Failed };
Saved editAndSave(CAktCardItem& item, RecordLock& lock, qint64 id, const std::function<void(ActRecord&)>& edit)
{
    item.record.act.ID = id;
    if (const RecordLock::Outcome outcome = lock.acquire(item); outcome != RecordLock::Outcome::Held)
        return outcome == RecordLock::Outcome::Taken ? Saved::Taken : Saved::Failed;
    if (!item.LoadRecord(id) || item.GetID() != id) {
        lock.release();
        return Saved::Failed;
    }
    item.setMode(CardItemMode::Edit);
    edit(item.record);
    if (lock.reacquire(item) != RecordLock::Outcome::Held || !lock.release())
        return Saved::Failed;
    if (item.UpdateRecord())
        return Saved::Yes;
    if (SharedDatabase()->connected() && !SharedDatabase()->lost())
        lock.reacquire(item);
    return Saved::Failed;
}

int save(quint32 seed)
{
    if (!DbConnect())
        fail("no connection");
    QRandomGenerator random(seed);
    const std::vector<qint64> ids = actIds();
    for (int generation = static_cast<int>(seed % 1000) * 100'000 + 1;; ++generation) {
        CAktCardItem item;
        RecordLock lock;
        const qint64 id = ids[random.bounded(static_cast<int>(ids.size()))];
        std::optional<Edits> edits;
        const int messagesBefore = messages.count;
        const Saved saved = editAndSave(item, lock, id, [&](ActRecord& record) {
            makeGeneration(record, generation);
            edits.emplace(record);
        });
        if (saved == Saved::Yes) {
            say(QString("saved %1 %2").arg(id).arg(generation));
            lock.release();
            continue;
        }
        // Only the server's end can make a save fail here: it must have been said, and the edits kept.
        bool sound = messages.count > messagesBefore;
        if (!sound)
            fault(QString("the save of act %1 failed without a word").arg(id));
        if (edits && Edits(item.record) != *edits) {
            fault(QString("the failed save of act %1 lost its edits").arg(id));
            sound = false;
        }
        if (saved == Saved::Taken) {
            fault(QString("act %1 was locked, with nobody else editing").arg(id));
            sound = false;
        }
        say(QString("refused %1 %2: %3").arg(id).arg(generation).arg(messages.last));
        return sound ? EXIT_SUCCESS : EXIT_FAILURE;
    }
}

/// Whether the act is one generation throughout; says what is wrong otherwise.
bool isWhole(const ActRecord& record, fb::Statement& statement)
{
    static const QRegularExpression place("^поколение (\\d+) из (\\d+)$");
    const auto header = place.match(record.act.PLACE);
    const QString name = "act " + QString::number(record.id());
    if (!header.hasMatch()) {
        fault(name + " has the place \"" + record.act.PLACE + "\"");
        return false;
    }
    const int generation = header.captured(1).toInt();
    const QString expected = generationText(generation);
    bool whole = record.damages.size() == header.captured(2).toInt() && record.photos.size() == 1;
    for (const __AKTS_DAMAGES& damage : record.damages)
        whole &= damage.DAMAGE == expected;
    for (const __AKTS_PHOTOS& photo : record.photos) {
        statement.run("select PHOTO from AKTS_PHOTOS where ID=?", photo.ID);
        whole &= photo.NOTE == expected && statement.fetch() && statement.blob(1) &&
                 statement.blob(1)->readAll() == photoBytes(generation);
    }
    if (!whole)
        fault(QString("%1 of generation %2 has %3 damages and %4 photographs of other generations")
                  .arg(name)
                  .arg(generation)
                  .arg(record.damages.size())
                  .arg(record.photos.size()));
    return whole;
}

/// An act whose lock is still held after everyone left.
bool isLocked(CAktCardItem& item)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        RecordLock lock;
        if (lock.acquire(item) == RecordLock::Outcome::Held)
            return !lock.release();
        QThread::msleep(1000); // time enough for the server to notice a client that is gone
    }
    fault(QString("act %1 is still locked").arg(item.GetID()));
    return true;
}

int check()
{
    if (!DbConnect())
        fail("no connection");
    const std::vector<qint64> ids = actIds();
    bool sound = ids.size() == kDocumentCount;
    if (!sound)
        fault(QString("%1 acts in place of %2").arg(ids.size()).arg(kDocumentCount));
    for (const qint64 id : ids) {
        CAktCardItem item;
        if (!item.LoadRecord(id))
            fail("an act could not be read");
        fb::Transaction transaction(*SharedDatabase(), fb::Access::Read);
        transaction.start();
        fb::Statement statement(transaction);
        sound &= isWhole(item.record, statement);
        transaction.commit();
        sound &= !isLocked(item);
    }
    return sound && messages.count == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

QString editMarker(int editor, int number)
{
    return QString("правка %1.%2").arg(editor).arg(number);
}

/// Each save raises the act's mileage by one and adds a damage named after it. A save that overwrote another
/// with what it had read before shows as a mileage below the number of saves.
int edit(int seconds, int editor)
{
    if (!DbConnect())
        fail("no connection");
    QRandomGenerator random(editor * 7919 + QCoreApplication::applicationPid());
    const std::vector<qint64> ids = actIds();
    const QDeadlineTimer deadline(seconds * 1000);
    int saves = 0, taken = 0, failed = 0;
    while (!deadline.hasExpired()) {
        CAktCardItem item;
        RecordLock lock;
        const qint64 id = ids[random.bounded(static_cast<int>(ids.size()))];
        const QString marker = editMarker(editor, saves + failed + 1);
        const int messagesBefore = messages.count;
        const Saved saved = editAndSave(item, lock, id, [&](ActRecord& record) {
            record.act.ACT_PROBEG += 1;
            record.damages.append({{RowState::New}}).DAMAGE = marker;
        });
        lock.release();
        if (saved == Saved::Yes) {
            say(QString("saved %1 %2").arg(id).arg(marker));
            ++saves;
        } else if (saved == Saved::Taken) {
            ++taken; // a card that another window has open: the window says so, the lock does not
        } else {
            ++failed;
            say(QString("refused %1 %2: %3").arg(id).arg(marker).arg(messages.last));
            if (messages.count == messagesBefore)
                fault(QString("a save of act %1 did not happen, without a word").arg(id));
        }
    }
    say(QString("done %1 saves, %2 locked by others, %3 refused").arg(saves).arg(taken).arg(failed));
    return EXIT_SUCCESS;
}

int verify(const QStringList& logs)
{
    if (!DbConnect())
        fail("no connection");
    std::map<qint64, std::set<QString>> logged;
    static const QRegularExpression savedLine("^saved (\\d+) (.+)$");
    for (const QString& path : logs) {
        QFile log(path);
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            fail("no log " + path);
        while (!log.atEnd()) {
            const auto line = savedLine.match(QString::fromUtf8(log.readLine()).trimmed());
            if (line.hasMatch())
                logged[line.captured(1).toLongLong()].insert(line.captured(2));
        }
    }
    bool sound = true;
    int saves = 0;
    for (const qint64 id : actIds()) {
        CAktCardItem item;
        if (!item.LoadRecord(id))
            fail("an act could not be read");
        std::set<QString> stored;
        for (const __AKTS_DAMAGES& damage : item.record.damages) {
            if (damage.DAMAGE.startsWith("правка "))
                stored.insert(damage.DAMAGE);
        }
        const std::set<QString>& expected = logged[id];
        saves += static_cast<int>(expected.size());
        if (stored != expected || item.record.act.ACT_PROBEG != static_cast<double>(expected.size())) {
            fault(QString("act %1: %2 saves logged, %3 of their damages stored, mileage %4")
                      .arg(id)
                      .arg(expected.size())
                      .arg(stored.size())
                      .arg(item.record.act.ACT_PROBEG));
            sound = false;
        }
        sound &= !isLocked(item);
    }
    say(QString("%1 saves, all in the database: %2").arg(saves).arg(sound ? "yes" : "no"));
    return sound ? EXIT_SUCCESS : EXIT_FAILURE;
}

int run(const QStringList& arguments)
{
    if (arguments.size() < 4)
        fail("expected SERVER FOLDER COMMAND");
    connect(arguments[1], arguments[2]);
    const QString& command = arguments[3];
    if (command == "prepare")
        return prepare();
    if (command == "save" && arguments.size() == 5)
        return save(arguments[4].toUInt());
    if (command == "check")
        return check();
    if (command == "edit" && arguments.size() == 6)
        return edit(arguments[4].toInt(), arguments[5].toInt());
    if (command == "verify")
        return verify(arguments.mid(4));
    fail("unknown command " + command);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc >= 3) {
            for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) // not the user's own profile
                qputenv(variable, QByteArray(argv[2]) + "/home");
        }
        const QCoreApplication application(argc, argv);
        profile::useMainProgram();
        setMessagePresenter(&messages);
        const int code = run(QCoreApplication::arguments());
        DbDisconnect();
        return code;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tavo-crash: %s\n", error.what());
        return 2;
    }
}
