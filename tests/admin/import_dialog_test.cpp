/*
 * Runs the import dialog on a target database and checks what arrives, what stays and what is
 * reported. Source makes a separate database changed by a script, and importFrom takes the dialog
 * through one import. Successful imports are compared by calculationIn, which shows names in place
 * of IDs, since imported rows get new IDs in the target. Failed ones are checked with contentsOf,
 * taken before the import and again after it, which must be equal. Expected messages are
 * registered before the click that starts the import.
 */
#include "admin/database_contents.h"
#include "admin/recorded_messages.h"
#include "db/structure.h"
#include "support/program/program_test.h"
#include "tavodb/script.h"

#include <QTest>

namespace {

constexpr int kImportTimeoutMs = 120'000;

/// What import_source.sql refers to that the target lacks: a colour of an act, and an item of its equipment.
constexpr auto kOmissions =
    "Записей, на которые ссылаются данные источника, нет в этой Базе данных. Ссылки на них "
    "очищены, а строки, которые без них невозможны, не перенесены:\n"
    "AKTS — очищено ссылок: 1 (COLORS_ID: 1)\n"
    "AKTS_EXTRAS — не перенесено строк: 1";

/// The price conversion rules by the names of their currencies.
constexpr auto kConversionRules =
    "select D.NAME, R.POS, S.NAME, cast(R.PERCENT as varchar(32)), cast(R.COEF as varchar(32)) from CONVERT_COST R "
    "join MONEY D on D.ID=R.DST_MONEY_ID join MONEY S on S.ID=R.SRC_MONEY_ID order by 1, 2";

/// Numbers as their digits.
QString textOf(const fb::Statement& statement, int column)
{
    // The column's text is tried first; an fb::Exception from it is taken to mean that the column
    // holds a number.
    try {
        return statement.text(column);
    } catch (const fb::Exception&) {
        // Fifteen significant digits hide the binary tail of a double, so 0.1 reads "0.1" in both
        // databases.
        return QString::number(statement.number(column), 'g', 15);
    }
}

/// A database of its own, changed by a script of this folder, and read as another workstation would.
class Source {
public:
    // The copy is made in the initialiser, so the path is ready when the body connects to run the
    // script. Each Source is a database file of its own, and changing one affects no other.
    explicit Source(const QString& script) : path(copyTestDatabase(Contents::Demonstration))
    {
        fb::Database database({testServer(), path, kSuperuserName, testPassword()});
        database.connect();
        runScript(database, sourcePath("tests/admin/" + script));
    }

    /// Each row's columns, cast to text and joined.
    QStringList rows(const QString& sql, qint64 id = 0) const { return rowsIn(path, sql, id); }

    // Opens a new connection and transaction at each call, so it sees what has been committed by
    // then and nothing that is still pending. Being static, it reads the target as well as a
    // source.
    static QStringList rowsIn(const QString& database, const QString& sql, qint64 id)
    {
        fb::Database connection({testServer(), database, kSuperuserName, testPassword()});
        connection.connect();
        fb::Transaction transaction(connection, fb::Access::Read);
        transaction.start();
        fb::Statement statement(transaction);
        statement.prepare(sql);
        // The id is bound only when the query has a parameter, and then to the first one. Other
        // queries ignore it, which is why callers may pass 0.
        if (sql.contains('?'))
            statement.set(1, id);
        QStringList rows;
        for (statement.execute(); statement.fetch();) {
            QStringList values;
            for (int column = 1; column <= statement.columnCount(); ++column)
                values << (statement.isNull(column) ? "<null>" : textOf(statement, column));
            rows << values.join('|');
        }
        return rows;
    }

    QString path;
};

/// What a calculation is made of, by the names of what it refers to, and its totals.
QStringList calculationIn(const QString& database, qint64 id)
{
    QStringList made;
    // Each query takes the calculation's ID as its one parameter. The left joins keep a row whose
    // reference is missing, with a null for the name, so a lost reference shows up as a difference
    // and not as a missing row. The lists are ordered by what is selected, because IDs differ
    // between the databases. The sums at the end are null when the calculation has no such rows.
    for (const char* sql : {
             "select C.NUM_CONCL, M.NAME, cast(C.K_WEAR as varchar(32)) from CONCLUSIONS C "
             "left join MONEY M on M.ID=C.MONEY_ID where C.ID=?",
             "select P.NAME, P.CHN, C.NAME, cast(C.COST as varchar(32)) from CONCL_PARTS C "
             "left join PARTS P on P.ID=C.PARTS_ID where C.CONCL_ID=? order by 1, 3, 4",
             "select M.NAME, cast(C.QUANTITY as varchar(32)), cast(C.COST as varchar(32)) from CONCL_MATS C "
             "left join MATERIALS M on M.ID=C.MATERIALS_ID where C.CONCL_ID=? order by 1, 2, 3",
             "select W.NAME, cast(W.NORM as varchar(32)), K.NAME, P.NAME from CONCL_WORKS W "
             "left join KOMPLEX K on K.ID=W.KOMPLEX_ID left join CONCL_WORKS P on P.ID=W.PARENT_WORK_ID "
             "where W.CONCLUSIONS_ID=? order by 1, 2, 3",
             "select cast(sum(COST) as varchar(32)), count(*) from CONCL_PARTS where CONCL_ID=?",
             "select cast(sum(QUANTITY * COST) as varchar(32)) from CONCL_MATS where CONCL_ID=?",
             "select cast(sum(NORM) as varchar(32)) from CONCL_WORKS where CONCLUSIONS_ID=?",
         })
        made << Source::rowsIn(database, sql, id);
    return made;
}

// The target gets rows of its own before each test body runs, so the tests can tell whether an
// import leaves them as they were.
class Import : public ProgramTest {
protected:
    Import() { execute(readScript("import_target.sql")); }

    static QString readScript(const QString& name)
    {
        QFile file(sourcePath("tests/admin/" + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    /// In the dialog, as a person does; `outcome` is the message that ends it.
    void importFrom(const QString& path, const QStringList& outcome = {"Импорт данных произведен успешно."})
    {
        inModalWindow([&] { clickRibbon(Command::Import); },
                      [&](QWidget& dialog) {
                          type(dialog, "source", path);
                          for (const QString& message : outcome)
                              messages.expect(message);
                          click(dialog, "import");
                          // The import is over when the dialog can be closed again; verifying the
                          // messages earlier would miss those that come at the end.
                          EXPECT_TRUE(QTest::qWaitFor([&] { return control(dialog, "close").isEnabled(); },
                                                      kImportTimeoutMs));
                          messages.verify();
                          click(dialog, "close");
                      });
    }

    // Relies on imported calculations getting IDs above the highest one the target had, so that
    // value must be read before the import. The order by ID lets callers pair them with the
    // source's calculations by position.
    std::vector<qint64> calculationsAfter(qint64 id)
    {
        return column(QString("select ID from CONCLUSIONS where ID > %1 order by ID").arg(id));
    }
};

// The parameter is the structure version that the source is brought to before it is imported.
class ImportFromStructure : public Import, public testing::WithParamInterface<int> {};

TEST_P(ImportFromStructure, EveryCalculationKeepsItsPartsAndTotalsAmongTheTargetsOwnRows)
{
    const int structure = GetParam();
    Source source("import_source.sql");
    // The script runs on the current structure first, and the downgrade then converts its rows
    // too. A version equal to the current one needs no conversion.
    if (structure < kStructureVersion)
        downgradeDatabase(source.path, structure);
    std::vector<qint64> sourceCalculations;
    for (const QString& id : source.rows("select ID from CONCLUSIONS order by ID"))
        sourceCalculations.push_back(id.toLongLong());
    // These figures are taken before the first import and are the base for every comparison after
    // the second.
    const qint64 lastBefore = value("select max(ID) from CONCLUSIONS");
    const qint64 countriesBefore = count("COUNTRY");
    const QStringList rulesBefore = Source::rowsIn(databasePath, kConversionRules, 0);
    const QStringList clientsBefore =
        Source::rowsIn(databasePath, "select S_NAME, F_NAME from CLIENTS order by 1, 2", 0);

    importFrom(source.path);
    // Nothing goes silently: the act's colour and equipment that the target lacks are named.
    EXPECT_EQ(messages.last().content, kOmissions);
    importFrom(source.path); // a second time: the documents come again, the reference rows do not

    const std::vector<qint64> imported = calculationsAfter(lastBefore);
    // Two imports must give exactly two sets. With three calculations in the source, imported[4]
    // is compared with source calculation 4 % 3 = 1, so each set must also keep the source's
    // order.
    ASSERT_EQ(imported.size(), 2 * sourceCalculations.size());
    for (std::size_t i = 0; i < imported.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calculationIn(databasePath, imported[i]),
                  calculationIn(source.path, sourceCalculations[i % sourceCalculations.size()]));
    }
    // The target's own rows must keep both their IDs and their names, whatever the source has
    // under the same numbers.
    EXPECT_EQ(value<QString>("select NAME from PARTS where ID=10000000"), "Деталь цели");
    EXPECT_EQ(value<QString>("select NAME from MATERIALS where ID=41"), "Материал цели");
    EXPECT_EQ(value<QString>("select NAME from MONEY where ID=10"), "Сом");
    EXPECT_EQ(count("COUNTRY"), countriesBefore) << "matched by name in any letter case";
    // The user's own parts and materials come along with each import, so two imports leave two of
    // each, and the material's price in its currency comes twice with them.
    EXPECT_EQ(count("PARTS where NAME='Кронштейн собственный'"), 2);
    EXPECT_EQ(count("MATERIALS where NAME='Грунт собственный'"), 2);
    EXPECT_EQ(count("MAT_MONEY P join MATERIALS M on M.ID=P.MATERIALS_ID join MONEY C on C.ID=P.MONEY_ID "
                    "where M.NAME='Грунт собственный' and C.NAME='Тенге'"),
              2);
    // Looked up by the currency's name, since its ID in the target need not be the source's.
    EXPECT_EQ(value<QString>("select C.NAME from SETTINGS S join MONEY C on C.ID=S.MONEY_ID"), "Тенге");
    EXPECT_EQ(value<double>("select KOEF_PARTS from SETTINGS"), 1.25);
    EXPECT_EQ(count("CURS_MONEY R join MONEY C on C.ID=R.MONEY_ID where C.NAME='Тенге'"), 2);
    EXPECT_EQ(value<double>("select CURS from CURS_MONEY where MONEY_ID=2 and CURS_MONEY_ID=1 and "
                            "CURS_DATE='2024-09-01'"),
              91.5)
        << "a rate of the same key replaces the target's";
    // Price sources are expected only from structure 2102 on. There the two imported parts each
    // have a price with a source, but the source itself is matched by name and exists once, 2 / 2
    // = 1. For older structures both counts are 0.
    const qint64 withSources = structure >= 2102 ? 2 : 0;
    EXPECT_EQ(count("PARTS_MONEY P join PARTS D on D.ID=P.PARTS_ID join PRICE_SOURCE S on S.ID=P.SOURCE_ID "
                    "join MONEY C on C.ID=P.MONEY_ID where D.NAME='Кронштейн собственный' and "
                    "S.NAME='Мой поставщик' and C.NAME='Тенге'"),
              withSources);
    EXPECT_EQ(count("PRICE_SOURCE where NAME='Мой поставщик'"), withSources / 2) << "matched by name";
    // The conversion rules are the source's, whatever the target had; a source without rules leaves them.
    EXPECT_EQ(Source::rowsIn(databasePath, kConversionRules, 0),
              structure >= 2102 ? source.rows(kConversionRules) : rulesBefore);

    // The act whose colour and equipment the target lacks has neither, and its photograph without a picture
    // stays behind.
    const qint64 firstImportedAct =
        value("select AKTS_ID from CONCLUSIONS where ID=" + QString::number(imported.front()));
    EXPECT_EQ(
        value(QString("select count(*) from AKTS where ID=%1 and COLORS_ID is null").arg(firstImportedAct)),
        1);
    EXPECT_EQ(count(QString("AKTS_EXTRAS where AKTS_ID=%1 and EXTRAS_ID=999").arg(firstImportedAct)), 0);
    EXPECT_EQ(count(QString("AKTS_PHOTOS where AKTS_ID=%1").arg(firstImportedAct)),
              value<qint64>("select count(*) from AKTS_PHOTOS where AKTS_ID=1 and PHOTO is not null"));

    QStringList clients = clientsBefore;
    // In structure 2100 the names of clients are in PERSONS, so they are read through a join; the
    // later ones have them in CLIENTS itself.
    const QStringList sourceClients =
        structure == 2100
            ? source.rows(
                  "select P.S_NAME, P.F_NAME from CLIENTS C join PERSONS P on P.ID=C.PERSONS_ID order by 1, 2")
            : source.rows("select S_NAME, F_NAME from CLIENTS order by 1, 2");
    // Clients are not matched with those already there: the source's full list is expected once
    // for each of the two imports.
    clients << sourceClients << sourceClients;
    // Both lists are sorted again here, because the server may order text differently from QString
    // and the merged list has no order yet.
    clients.sort();
    QStringList after = Source::rowsIn(databasePath, "select S_NAME, F_NAME from CLIENTS order by 1, 2", 0);
    after.sort();
    EXPECT_EQ(after, clients);
}

INSTANTIATE_TEST_SUITE_P(Structures, ImportFromStructure, testing::Values(2100, 2101, 2102, 2103));

TEST_F(Import, AFailureInTheLastStepLeavesTheTargetAsItWas)
{
    Source source("import_source.sql");
    const auto before = contentsOf(databasePath);
    // The test takes the settings to be the last table an import writes, so the other rows have
    // already been written when this refusal comes. The target can only be equal again if all of
    // them are rolled back together.
    refuseWrites("SETTINGS");
    importFrom(source.path, {kRefusedWrite, "Ошибка импорта данных."});
    allowWrites("SETTINGS");
    EXPECT_TRUE(contentsOf(databasePath) == before);
}

/// "Установки" being saved on another workstation while the import runs: an import that need not change the
/// settings leaves their row alone, and one that must loses the conflict whole and offers to run again.
TEST_F(Import, SettingsSavedOnAnotherWorkstationMeanwhile)
{
    // No rate profile chosen, which would be imported as a new row and so change the settings.
    execute("update SETTINGS set PROFILE_ID=0");
    // Given the target's own settings below, so that importing it leaves nothing to change in that
    // row.
    Source same("import_source.sql");
    {
        fb::Database source({testServer(), same.path, kSuperuserName, testPassword()});
        source.connect();
        fb::Transaction transaction(source, fb::Access::Write);
        transaction.start();
        // Seventeen significant digits bring a double back exactly. With fewer, KOEF_PARTS could
        // differ in its last bits and the import would then have a setting to change.
        fb::Statement(transaction)
            .run(QString("update SETTINGS set MONEY_ID=%1, KOEF_PARTS=%2, PROFILE_ID=0")
                     .arg(value("select MONEY_ID from SETTINGS"))
                     .arg(value<double>("select KOEF_PARTS from SETTINGS"), 0, 'g', 17));
        transaction.commit();
    }
    // Keeps the settings of the script, which differ from the target's, so its import has to write
    // the row.
    Source other("import_source.sql");
    const auto before = contentsOf(databasePath);

    // Left uncommitted on purpose: the pending update holds the SETTINGS row through both imports,
    // which is what the first of them runs into.
    fb::Transaction saving = otherTransaction();
    fb::Statement(saving).run("update SETTINGS set KOEF_SMALL_PARTS=KOEF_SMALL_PARTS+1");
    importFrom(other.path, {"Импорт данных не выполнен."});
    EXPECT_EQ(
        messages.last().content,
        "Другое рабочее место в это время изменило те же данные, поэтому ничего из импорта не сохранено: "
        "База данных осталась такой, какой была до импорта.\nПовторить импорт?");
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
    EXPECT_TRUE(contentsOf(databasePath) == before);

    // Succeeds while the other workstation's update is still pending, which it could not do if it
    // wrote the settings row.
    importFrom(same.path);
    // The other side must be able to commit too, which shows that neither import has touched its
    // row.
    saving.commit();
    // Source and target have equally many calculations, so one whole import doubles the count.
    // Anything left from the refused import would make it larger.
    EXPECT_EQ(count("CONCLUSIONS"), before.at("CONCLUSIONS").size() * 2);
}

constexpr int kImportSlices = 6;

/// The import refused at one write after another, in one dialog: every time the target stays row for row as
/// it was, the dialog keeps its source and can import again, and at the end the same dialog imports the
/// source whole. The writes are shared out among the slices, which run side by side: slice k refuses writes k
/// + 1, k + 1 + slices, and so on.
class ImportRefused : public Import, public testing::WithParamInterface<int> {};

TEST_P(ImportRefused, AtEachOfItsWritesTheTargetStaysAsItWasAndTheDialogCanImportAgain)
{
    Source source("import_source.sql");
    const auto before = contentsOf(databasePath);
    const qint64 lastBefore = value("select max(ID) from CONCLUSIONS");
    int refusals = 0;
    inModalWindow(
        [&] { clickRibbon(Command::Import); },
        [&](QWidget& dialog) {
            type(dialog, "source", source.path);
            RecordedMessages recorded;
            // The loop has no bound of its own and ends with the first import that has fewer
            // writes than the number to refuse. If an import made 20 writes, slice 1 would refuse
            // writes 2, 8, 14 and 20, and the run for write 26 would go through.
            for (int write = GetParam() + 1;; write += kImportSlices) {
                const RefusedRun run = runRefusingWrite(write, [&] {
                    click(dialog, "import");
                    EXPECT_TRUE(QTest::qWaitFor([&] { return control(dialog, "close").isEnabled(); },
                                                kImportTimeoutMs));
                });
                const QStringList shown = recorded.take();
                if (run.table.isEmpty()) {
                    // Confirms that the run ended for want of a write with that number, and not
                    // because a refusal was passed over.
                    EXPECT_LT(run.writes, write);
                    EXPECT_EQ(shown,
                              QStringList{QString("Импорт данных произведен успешно.\n") + kOmissions});
                    break;
                }
                SCOPED_TRACE(
                    QString("write %1 of the import, in %2").arg(write).arg(run.table).toStdString());
                ++refusals;
                // A failed ASSERT in here returns from the lambda only, so the checks after
                // inModalWindow still run.
                ASSERT_EQ(shown.size(), 2) << shown.join(" / ").toStdString();
                EXPECT_TRUE(shown[0].contains(kRefusedWrite)) << shown[0].toStdString();
                EXPECT_TRUE(shown[1].contains("Ошибка импорта данных.")) << shown[1].toStdString();
                // A transaction left open by the failed import would carry over into the next
                // round.
                EXPECT_EQ(TransactionDepth(), 0);
                const auto after = contentsOf(databasePath);
                // Compared table by table, so that a failure names the table that differs.
                for (const auto& [table, rows] : before)
                    ASSERT_EQ(after.at(table), rows) << table.toStdString();
                // Qualified to mean the global textOf, which reads a control, and not the one
                // above, which reads a column of a statement.
                ASSERT_EQ(::textOf(dialog, "source"), source.path);
                ASSERT_TRUE(control(dialog, "import").isEnabled());
            }
            click(dialog, "close");
        });
    // Each slice has to refuse at least one write, or it would pass without having tested
    // anything.
    EXPECT_GT(refusals, 0);
    const std::vector<qint64> imported = calculationsAfter(lastBefore);
    const QStringList sourceCalculations = source.rows("select ID from CONCLUSIONS order by ID");
    // One set exactly: whatever number of refused runs came before, only the last import may have
    // left calculations behind.
    ASSERT_EQ(imported.size(), std::size_t(sourceCalculations.size()));
    for (std::size_t i = 0; i < imported.size(); ++i)
        EXPECT_EQ(calculationIn(databasePath, imported[i]),
                  calculationIn(source.path, sourceCalculations[int(i)].toLongLong()));
}

// Range leaves out its end, so the slices are 0 to 5 and begin with writes 1 to 6. In steps of six
// they cover every write once between them.
INSTANTIATE_TEST_SUITE_P(Slices, ImportRefused, testing::Range(0, kImportSlices));

TEST_F(Import, ASourceThatCannotBeImportedIsRefusedBeforeAnythingIsWritten)
{
    Source source("import_source.sql");
    fb::Database database({testServer(), source.path, kSuperuserName, testPassword()});
    database.connect();
    fb::Transaction transaction(database, fb::Access::Write);
    transaction.start();
    fb::Statement(transaction).run("update SETTINGS set VERSION=2104");
    transaction.commit();
    // Disconnected before the dialog opens the same file, so the import does not meet a connection
    // of the test's own.
    database.disconnect();
    const auto before = contentsOf(databasePath);

    inModalWindow([&] { clickRibbon(Command::Import); },
                  [&](QWidget& dialog) {
                      // This refusal and the next come up during the click itself and are verified
                      // at once. The unsupported version and the missing file are found only after
                      // the import has started, so those two wait for the dialog first.
                      messages.expect("Укажите источник данных.");
                      click(dialog, "import");
                      messages.verify();
                      messages.expect("Нельзя указывать в качестве источника данных текущую Базу данных!");
                      type(dialog, "source", databasePath);
                      click(dialog, "import");
                      messages.verify();
                      screenshot(dialog, "import");

                      type(dialog, "source", source.path);
                      messages.expect("Импорт пользовательских данных для БД версии 2104 не поддерживается");
                      click(dialog, "import");
                      EXPECT_TRUE(QTest::qWaitFor([&] { return control(dialog, "close").isEnabled(); },
                                                  kImportTimeoutMs));
                      messages.verify();

                      type(dialog, "source", scratchPath("none.fdb"));
                      messages.expect("none.fdb");
                      click(dialog, "import");
                      EXPECT_TRUE(QTest::qWaitFor([&] { return control(dialog, "close").isEnabled(); },
                                                  kImportTimeoutMs));
                      messages.verify();
                      click(dialog, "close");
                  });
    // One comparison covers all four refusals, since none of them may have written anything.
    EXPECT_TRUE(contentsOf(databasePath) == before);
}

/// A database file cut short reads as it was while only its unused end is missing (the server's pages carry
/// no checksum, so neither do changed bytes show unless they break what they hit). Cut deeper, it is refused
/// with the server's own error, never as a database of some unknown version, and nothing is written.
TEST_F(Import, ASourceCutShortIsRefusedWithTheServersErrorAndNothingIsWritten)
{
    Source source("import_source.sql");
    QFile file(source.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    const auto before = contentsOf(databasePath);
    inModalWindow([&] { clickRibbon(Command::Import); },
                  [&](QWidget& dialog) {
                      // Each cut starts from the whole file, not from the shorter one before it.
                      // The size is multiplied before it is divided, so the integer arithmetic
                      // loses less than a byte: 1,000,003 bytes at 70 per cent give 700,002.
                      for (const int percent : {70, 52, 30, 10}) {
                          SCOPED_TRACE(percent);
                          type(dialog, "source",
                               writeScratchFile(QString("cut%1.fdb").arg(percent),
                                                whole.first(whole.size() * percent / 100)));
                          RecordedMessages recorded;
                          click(dialog, "import");
                          EXPECT_TRUE(QTest::qWaitFor([&] { return control(dialog, "close").isEnabled(); },
                                                      kImportTimeoutMs));
                          const QStringList shown = recorded.take();
                          ASSERT_FALSE(shown.isEmpty());
                          EXPECT_TRUE(shown[0].contains("I/O error")) << shown[0].toStdString();
                          for (const QString& text : shown) {
                              EXPECT_FALSE(text.contains("успешно")) << text.toStdString();
                              // "версии 0" would appear if an unreadable version were taken for
                              // the number 0 and reported as unsupported.
                              EXPECT_FALSE(text.contains("версии 0")) << text.toStdString();
                          }
                          // Checked after every cut, so a failure is tied to the percentage that
                          // caused it.
                          ASSERT_TRUE(contentsOf(databasePath) == before);
                      }
                      click(dialog, "close");
                  });
}

} // namespace
