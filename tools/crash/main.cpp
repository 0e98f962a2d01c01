// tavo-crash SERVER FOLDER COMMAND [ARGUMENT...]: the part of tools/crash-saves and tools/concurrent-edits
// that speaks to the database, through the program's own acts, locks and transactions.
//
//   prepare              makes FOLDER/crash.fdb with twenty acts and a calculation of each
//   save SEED            saves acts and calculations until it is killed; when a save fails it checks what the
//                        user is shown
//   check                every act and calculation whole and unlocked
//   edit SECONDS NUMBER  one of the concurrent editors; logs each save that succeeded
//   verify LOG...        every save of the logs is in the database, and nothing else
//
// Exit codes: 0 as it should be, 1 a fault found (described on the standard error stream), 2 could not run.

#include "db/session.h"
#include "documents/act_item.h"
#include "documents/calculation_item.h"
#include "documents/record_lock.h"
#include "platform/profile.h"
#include "tavodb/creation.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <map>
#include <set>

namespace {

constexpr int kDocumentCount = 20;
constexpr auto kDatabaseName = "crash.fdb";
/// Of the documents that the tools make; the demonstration data has documents of its own, which they leave
/// alone.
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

    MessageResult show(const Message& message) override
    {
        return note(message.instruction + " " + message.content);
    }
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

/// The documents of one kind that the tools made.
std::vector<qint64> idsOf(const QString& sql)
{
    std::vector<qint64> ids;
    const CTransactionGuard guard(fb::Access::Read);
    DbRun([&](fb::Statement& statement) {
        for (statement.run(sql, kNumberPrefix); statement.fetch();)
            ids.push_back(statement.integer(1));
    });
    return ids;
}

// A generation of a document is what one save writes: its header names the generation and the number of its
// rows, and every row carries the generation. A document that is not whole shows in them.
QString generationText(int generation)
{
    return QString("поколение %1").arg(generation);
}

QByteArray photoBytes(int generation)
{
    return generationText(generation).toUtf8().repeated(2000);
}

int rowsOfGeneration(int generation)
{
    return 1 + generation % 4;
}

template <class Row>
Row newRow()
{
    Row row;
    row.RowState = RowState::New;
    return row;
}

/// What a failed save must leave as it was: the header, and the state and the written value of each row of
/// two lists.
template <class Header, class First, class Second>
struct Edits {
    Header header;
    First first;
    Second second;
    bool operator==(const Edits&) const = default;
};

template <class Header, class First, class Second>
Edits<Header, First, Second> makeEdits(const Header& header, First first, Second second)
{
    return {header, std::move(first), std::move(second)};
}

template <class Rows, class Projection>
auto statesOf(const Rows& rows, Projection projection)
{
    using Value = std::decay_t<std::invoke_result_t<Projection, decltype(*rows.begin())>>;
    std::vector<std::pair<RowState, Value>> states;
    for (const auto& row : rows)
        states.emplace_back(row.RowState, std::invoke(projection, row));
    return states;
}

template <class Rows>
void deleteAll(Rows& rows)
{
    for (auto& row : rows)
        row.RowState = RowState::Deleted;
}

/// An act: the place is the header, the damages and the one photograph the rows. The concurrent editors raise
/// the mileage and add a damage.
struct Acts {
    using Item = CAktCardItem;
    static constexpr auto kName = "act";

    static std::vector<qint64> ids()
    {
        return idsOf("select ID from AKTS where AKT_NUM starting with ? order by ID");
    }
    static void setId(ActRecord& record, qint64 id) { record.act.ID = id; }

    static void makeGeneration(ActRecord& record, int generation)
    {
        const int damages = rowsOfGeneration(generation);
        record.act.PLACE = QString("%1 из %2").arg(generationText(generation)).arg(damages);
        deleteAll(record.damages);
        deleteAll(record.photos);
        for (int i = 0; i < damages; ++i) {
            __AKTS_DAMAGES& damage = record.damages.append({{RowState::New}});
            damage.PART_NAME = QString("деталь %1").arg(i + 1);
            damage.DAMAGE = generationText(generation);
        }
        __AKTS_PHOTOS& photo = record.photos.append({{RowState::New}});
        photo.NOTE = generationText(generation);
        photo.Photo = photoBytes(generation);
    }

    /// Whether the act is one generation throughout; says what is wrong otherwise.
    static bool isWhole(const ActRecord& record, fb::Statement& statement)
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

    static auto edits(const ActRecord& record)
    {
        return makeEdits(
            record.act, statesOf(record.damages, &__AKTS_DAMAGES::DAMAGE),
            statesOf(record.photos, [](const __AKTS_PHOTOS& photo) { return photo.Photo.size(); }));
    }

    static void addEdit(ActRecord& record, const QString& marker)
    {
        record.act.ACT_PROBEG += 1;
        record.damages.append({{RowState::New}}).DAMAGE = marker;
    }
    static double editCount(const ActRecord& record) { return record.act.ACT_PROBEG; }
    static std::set<QString> editMarkers(const ActRecord& record)
    {
        std::set<QString> markers;
        for (const __AKTS_DAMAGES& damage : record.damages)
            markers.insert(damage.DAMAGE);
        return markers;
    }
};

/// A calculation of one of the acts: the additional equipment's cost is the generation and the cost of
/// additional completeness the number of parts; the parts and the one material are the rows. The concurrent
/// editors raise the economic obsolescence and add a part.
struct Calculations {
    using Item = CConclCardItem;
    static constexpr auto kName = "calculation";

    static std::vector<qint64> ids()
    {
        return idsOf("select ID from CONCLUSIONS where NUM_CONCL starting with ? order by ID");
    }
    static void setId(Calculation& record, qint64 id) { record.concl.ID = id; }

    static void makeGeneration(Calculation& record, int generation)
    {
        const int parts = rowsOfGeneration(generation);
        record.concl.COST_DOP_OBORUD = generation;
        record.concl.COST_DOP_KOMPL = parts;
        deleteAll(record.parts);
        deleteAll(record.materials);
        for (int i = 0; i < parts; ++i) {
            __CONCL_PARTS& part = record.parts.append(newRow<__CONCL_PARTS>());
            part.NAME_MANUAL = generationText(generation);
            part.COST_MANUAL = generation;
            part.CHN = QString("%1").arg(i + 1);
        }
        __CONCL_MATS& material = record.materials.append(newRow<__CONCL_MATS>());
        material.PART_NAME = generationText(generation);
        material.QUANTITY = 1;
        material.COST_MANUAL = generation;
    }

    static bool isWhole(const Calculation& record, fb::Statement&)
    {
        const int generation = static_cast<int>(record.concl.COST_DOP_OBORUD);
        const QString expected = generationText(generation);
        bool whole = record.parts.size() == static_cast<qsizetype>(record.concl.COST_DOP_KOMPL) &&
                     record.materials.size() == 1;
        for (const __CONCL_PARTS& part : record.parts)
            whole &= part.NAME_MANUAL == expected && part.COST_MANUAL == generation;
        for (const __CONCL_MATS& material : record.materials)
            whole &= material.PART_NAME == expected && material.COST_MANUAL == generation;
        if (!whole)
            fault(
                QString("calculation %1 of generation %2 has %3 parts and %4 materials of other generations")
                    .arg(record.id())
                    .arg(generation)
                    .arg(record.parts.size())
                    .arg(record.materials.size()));
        return whole;
    }

    static auto edits(const Calculation& record)
    {
        return makeEdits(record.concl, statesOf(record.parts, &__CONCL_PARTS::NAME_MANUAL),
                         statesOf(record.materials, &__CONCL_MATS::PART_NAME));
    }

    static void addEdit(Calculation& record, const QString& marker)
    {
        record.concl.COST_ECON_USTAR += 1;
        record.parts.append(newRow<__CONCL_PARTS>()).NAME_MANUAL = marker;
    }
    static double editCount(const Calculation& record) { return record.concl.COST_ECON_USTAR; }
    static std::set<QString> editMarkers(const Calculation& record)
    {
        std::set<QString> markers;
        for (const __CONCL_PARTS& part : record.parts)
            markers.insert(part.NAME_MANUAL);
        return markers;
    }
};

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
        CAktCardItem act;
        act.NewRecord();
        __AKTS& header = act.record.act;
        header.AKT_NUM = kNumberPrefix + QString::number(i);
        header.MOD_MOD_ID = model;
        header.AKT_DATE = header.DTP_DATE = QDate(2020, 3, 1);
        header.PRODUCE_DATE = QDate(2015, 1, 1);
        Acts::makeGeneration(act.record, 0);
        if (act.IsValid() != Validity::Valid || !act.InsertRecord())
            fail("an act could not be made");

        CConclCardItem calculation;
        calculation.NewRecord();
        calculation.record.concl.NUM_CONCL = kNumberPrefix + QString::number(i);
        calculation.record.concl.CONCL_DATE = QDate(2020, 3, 2);
        calculation.record.concl.AKTS_ID = act.GetID();
        Calculations::makeGeneration(calculation.record, 0);
        if (calculation.IsValid() != Validity::Valid || !calculation.InsertRecord())
            fail("a calculation could not be made");
    }
    return EXIT_SUCCESS;
}

/// What a card window does from "Изменить" to "Сохранить": the lock, the record read afresh, the edit, the
/// lock taken again and given up for the write, and the lock taken back after a failure.
enum class Saved { Yes, Taken, Failed };
template <class Kind>
Saved editAndSave(typename Kind::Item& item, RecordLock& lock, qint64 id,
                  const std::function<void(typename Kind::Item::Record&)>& edit)
{
    Kind::setId(item.record, id);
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

/// One save of a generation; false once a save failed, after it checked what the user was shown.
template <class Kind>
bool saveGeneration(qint64 id, int generation, bool& sound)
{
    typename Kind::Item item;
    RecordLock lock;
    std::optional<decltype(Kind::edits(item.record))> edits;
    const int messagesBefore = messages.count;
    const Saved saved = editAndSave<Kind>(item, lock, id, [&](typename Kind::Item::Record& record) {
        Kind::makeGeneration(record, generation);
        edits.emplace(Kind::edits(record));
    });
    const QString name = QString("%1 %2").arg(Kind::kName).arg(id);
    if (saved == Saved::Yes) {
        say(QString("saved %1 %2").arg(name).arg(generation));
        lock.release();
        return true;
    }
    // Only the server's end can make a save fail here: it must have been said, and the edits kept.
    sound = messages.count > messagesBefore;
    if (!sound)
        fault(QString("the save of %1 failed without a word").arg(name));
    if (edits && Kind::edits(item.record) != *edits) {
        fault(QString("the failed save of %1 lost its edits").arg(name));
        sound = false;
    }
    if (saved == Saved::Taken) {
        fault(QString("%1 was locked, with nobody else editing").arg(name));
        sound = false;
    }
    say(QString("refused %1 %2: %3").arg(name).arg(generation).arg(messages.last));
    return false;
}

int save(quint32 seed)
{
    if (!DbConnect())
        fail("no connection");
    QRandomGenerator random(seed);
    const std::vector<qint64> acts = Acts::ids();
    const std::vector<qint64> calculations = Calculations::ids();
    const auto any = [&](const std::vector<qint64>& ids) {
        return ids[random.bounded(static_cast<int>(ids.size()))];
    };
    bool sound = true;
    for (int generation = static_cast<int>(seed % 1000) * 100'000 + 1;; ++generation) {
        const bool saved = random.bounded(2) == 0
                               ? saveGeneration<Acts>(any(acts), generation, sound)
                               : saveGeneration<Calculations>(any(calculations), generation, sound);
        if (!saved)
            return sound ? EXIT_SUCCESS : EXIT_FAILURE;
    }
}

/// A document whose lock is still held after everyone left.
template <class Item>
bool isLocked(Item& item, const char* name)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        RecordLock lock;
        if (lock.acquire(item) == RecordLock::Outcome::Held)
            return !lock.release();
        QThread::msleep(1000); // time enough for the server to notice a client that is gone
    }
    fault(QString("%1 %2 is still locked").arg(name).arg(item.GetID()));
    return true;
}

template <class Kind>
bool checkAll()
{
    const std::vector<qint64> ids = Kind::ids();
    bool sound = ids.size() == kDocumentCount;
    if (!sound)
        fault(QString("%1 %2s in place of %3").arg(ids.size()).arg(Kind::kName).arg(kDocumentCount));
    for (const qint64 id : ids) {
        typename Kind::Item item;
        if (!item.LoadRecord(id))
            fail(QString("%1 %2 could not be read").arg(Kind::kName).arg(id));
        fb::Transaction transaction(*SharedDatabase(), fb::Access::Read);
        transaction.start();
        fb::Statement statement(transaction);
        sound &= Kind::isWhole(item.record, statement);
        transaction.commit();
        sound &= !isLocked(item, Kind::kName);
    }
    return sound;
}

int check()
{
    if (!DbConnect())
        fail("no connection");
    const bool acts = checkAll<Acts>();
    const bool calculations = checkAll<Calculations>();
    return acts && calculations && messages.count == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

QString editMarker(int editor, int number)
{
    return QString("правка %1.%2").arg(editor).arg(number);
}

/// Each save raises a count of the document by one and adds a row named after it. A save that overwrote
/// another with what it had read before shows as a count below the number of saves.
int edit(int seconds, int editor)
{
    if (!DbConnect())
        fail("no connection");
    QRandomGenerator random(qint64{editor} * 7919 + QCoreApplication::applicationPid());
    const std::vector<qint64> acts = Acts::ids();
    const std::vector<qint64> calculations = Calculations::ids();
    const QDeadlineTimer deadline{std::chrono::seconds(seconds)};
    int saves = 0, taken = 0, failed = 0;
    const auto once = [&]<class Kind>(const std::vector<qint64>& ids) {
        typename Kind::Item item;
        RecordLock lock;
        const qint64 id = ids[random.bounded(static_cast<int>(ids.size()))];
        const QString marker = editMarker(editor, saves + failed + 1);
        const int messagesBefore = messages.count;
        const Saved saved = editAndSave<Kind>(
            item, lock, id, [&](typename Kind::Item::Record& record) { Kind::addEdit(record, marker); });
        lock.release();
        const QString name = QString("%1 %2").arg(Kind::kName).arg(id);
        if (saved == Saved::Yes) {
            say(QString("saved %1 %2").arg(name, marker));
            ++saves;
        } else if (saved == Saved::Taken) {
            ++taken; // a card that another window has open: the window says so, the lock does not
        } else {
            ++failed;
            say(QString("refused %1 %2: %3").arg(name, marker, messages.last));
            if (messages.count == messagesBefore)
                fault(QString("a save of %1 did not happen, without a word").arg(name));
        }
    };
    while (!deadline.hasExpired()) {
        if (random.bounded(2) == 0)
            once.template operator()<Acts>(acts);
        else
            once.template operator()<Calculations>(calculations);
    }
    say(QString("done %1 saves, %2 locked by others, %3 refused").arg(saves).arg(taken).arg(failed));
    return EXIT_SUCCESS;
}

/// Every save of the logs is in the documents of the kind, and nothing else.
template <class Kind>
bool verifyAll(std::map<QString, std::set<QString>>& logged, int& saves)
{
    bool sound = true;
    for (const qint64 id : Kind::ids()) {
        typename Kind::Item item;
        if (!item.LoadRecord(id))
            fail(QString("%1 %2 could not be read").arg(Kind::kName).arg(id));
        std::set<QString> stored;
        for (const QString& marker : Kind::editMarkers(item.record)) {
            if (marker.startsWith("правка "))
                stored.insert(marker);
        }
        const QString name = QString("%1 %2").arg(Kind::kName).arg(id);
        const std::set<QString>& expected = logged[name];
        saves += static_cast<int>(expected.size());
        if (stored != expected || Kind::editCount(item.record) != static_cast<double>(expected.size())) {
            fault(QString("%1: %2 saves logged, %3 of their rows stored, count %4")
                      .arg(name)
                      .arg(expected.size())
                      .arg(stored.size())
                      .arg(Kind::editCount(item.record)));
            sound = false;
        }
        sound &= !isLocked(item, Kind::kName);
    }
    return sound;
}

int verify(const QStringList& logs)
{
    if (!DbConnect())
        fail("no connection");
    std::map<QString, std::set<QString>> logged;
    static const QRegularExpression savedLine("^saved (\\w+ \\d+) (.+)$");
    for (const QString& path : logs) {
        QFile log(path);
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            fail("no log " + path);
        while (!log.atEnd()) {
            const auto line = savedLine.match(QString::fromUtf8(log.readLine()).trimmed());
            if (line.hasMatch())
                logged[line.captured(1)].insert(line.captured(2));
        }
    }
    int saves = 0;
    const bool acts = verifyAll<Acts>(logged, saves);
    const bool calculations = verifyAll<Calculations>(logged, saves);
    const bool sound = acts && calculations;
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
