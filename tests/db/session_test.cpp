/*
 * Drives the database layer through nested transactions, lost connections, server errors, access
 * rights, blobs and cached settings, against a real server. Session adds helpers that store a post
 * and list the posts, so a test can tell from one table which writes survived. Writes usually go
 * through committed(), which reports whether the whole group was stored, and a message is
 * announced with messages.expect before the call that shows it. Tests that stop the server run one
 * of their own, and nextAction marks the point from which a failed connection may be tried again.
 * Rights connects under several access modes and probes the tables in turn.
 */
#include "db/blobs.h"
#include "db/caches.h"
#include "db/settings.h"
#include "db/tables/named_lists.h"
#include "db/tables/people.h"
#include "platform/folders.h"
#include "support/database_test.h"
#include "support/own_server.h"

namespace {

using fb::Access;
using testing::ElementsAre;
using testing::IsEmpty;

class Session : public DatabaseTest {
protected:
    Session() : DatabaseTest(Contents::Working) {}

    static bool addPost(const QString& name)
    {
        _ID_NAME post("POSTS");
        post.NAME = name;
        return DbInsert(post);
    }
    // Shows committed rows only: inside an open guard it does not see what the guard has written.
    std::vector<QString> posts() { return column<QString>("select NAME from POSTS order by ID"); }
};

TEST_F(Session, ExplicitLevelsCommitOrUndoAllSoFar)
{
    EXPECT_TRUE(DbBeginTransaction(Access::Write));
    addPost("a");
    // False says that no new transaction was opened, not that the call failed; the depth still
    // grows to 2.
    EXPECT_FALSE(DbBeginTransaction(Access::Read));
    EXPECT_EQ(TransactionDepth(), 2);
    // Ending an inner explicit level commits what has been written so far, although one level is
    // still open.
    EXPECT_TRUE(DbEndTransaction(true));
    EXPECT_THAT(posts(), ElementsAre("a"));

    addPost("b");
    DbBeginTransaction(Access::Write);
    // Undoing the inner level takes back everything since the last commit, so "b" is lost with it.
    // The outer level goes on, and "c" is stored.
    DbEndTransaction(false);
    addPost("c");
    EXPECT_TRUE(DbEndTransaction(true));
    EXPECT_THAT(posts(), ElementsAre("a", "c"));

    EXPECT_FALSE(addPost("outside"));
    EXPECT_FALSE(DbEndTransaction(true));
}

TEST_F(Session, GuardStoresAllOrNothing)
{
    // Puts the trouble between two writes, so that neither the earlier nor the later row may
    // remain.
    const auto saveWith = [&](const std::function<void()>& trouble) {
        return committed([&] {
            addPost("before");
            trouble();
            addPost("after");
        });
    };
    messages.expect("Текст слишком длинный.");
    EXPECT_FALSE(saveWith([] { addPost(QString(129, 'x')); }));
    messages.expect("Символ «₽» не может быть записан");
    EXPECT_FALSE(saveWith([] { addPost("100 ₽"); }));
    messages.expect("Данные не сохранены.");
    EXPECT_FALSE(saveWith([] {
        _FIRMS withoutId(kClientFirmsTable);
        DbUpdate(withoutId);
    }));
    messages.expect("Данные не сохранены.");
    // A guard that ends without being committed spoils the level around it too.
    EXPECT_FALSE(saveWith([] { const CTransactionGuard abandoned(Access::Write); }));
    messages.expect("Данные не сохранены.");
    EXPECT_FALSE(saveWith([] { // undoes "before", so "after" must not be stored alone
        _MONEY euro({.ID = 3});
        DbTrialDelete(euro, {});
    }));
    // An exception of the program's own passes through to the caller, and the writes before it are
    // undone.
    EXPECT_THROW(saveWith([] { throw std::runtime_error("bug"); }), std::runtime_error);
    EXPECT_THAT(posts(), IsEmpty());

    EXPECT_TRUE(saveWith([&] {
        const CacheLease money = AcquireMoneyCache();
        EXPECT_EQ(GetSettingsVersion(), 2103);
        // Unlike an explicit inner level, an inner guard commits nothing by itself: its success
        // only lets the outermost one store all three rows.
        EXPECT_TRUE(committed([] { addPost("inner"); }));
        EXPECT_THAT(posts(), IsEmpty());
    }));
    EXPECT_THAT(posts(), ElementsAre("before", "inner", "after"));
}

TEST_F(Session, RecoversFromAFailedCommit)
{
    fb::Transaction setUp = otherTransaction();
    fb::Statement(setUp).run("create exception AT_COMMIT 'refused'");
    // The trigger acts only at commit, so the insert of "bad" still succeeds and the failure comes
    // when the row is already written.
    fb::Statement(setUp).run(
        "create trigger T on transaction commit as begin "
        "if (exists(select 1 from POSTS where NAME='bad')) then exception AT_COMMIT; end");
    setUp.commit();
    connectAs(AccessMode::Sysdba);

    messages.expect("AT_COMMIT");
    EXPECT_FALSE(committed([] { EXPECT_TRUE(addPost("bad")); }));
    // The failed commit must have undone its row as well, or the trigger would find "bad" again
    // and refuse this one.
    EXPECT_TRUE(committed([] { addPost("good"); }));
    EXPECT_THAT(posts(), ElementsAre("good"));
}

TEST_F(Session, WithoutAConnectionNothingIsOpened)
{
    DbDisconnect();
    messages.expect("Связь с сервером Базы данных отсутствует.");
    // Here false is a failure: the depth stays 0, so there is no level to end.
    EXPECT_FALSE(DbBeginTransaction(Access::Write));
    EXPECT_EQ(TransactionDepth(), 0);
    messages.expect("Связь с сервером Базы данных отсутствует.");
    // The nested saves fail together but bring one message.
    EXPECT_FALSE(committed([] { EXPECT_FALSE(committed([] { addPost("a"); })); }));

    ASSERT_TRUE(DbConnect());
    EXPECT_TRUE(committed([] { addPost("b"); }));
    EXPECT_THAT(posts(), ElementsAre("b"));
}

TEST_F(Session, SurvivesAStoppedServer)
{
    OwnServer server;
    LoginServer = server.name();
    LoginDbPath = copyTestDatabase(Contents::Working);
    ASSERT_TRUE(DbConnect());

    messages.expect("Убедитесь, что сервер Firebird запущен");
    EXPECT_FALSE(committed([&] {
        EXPECT_TRUE(addPost("lost"));
        // Stopped between two writes: the first had succeeded but was not yet committed, so it is
        // missing at the end.
        server.stop();
        EXPECT_FALSE(addPost("too"));
    }));
    // The rest of the same action tries no more and says nothing more.
    EXPECT_FALSE(committed([] { addPost("same action"); }));
    // The user's next click begins the next action, which tries again and tells why it cannot.
    nextAction();
    messages.expect("Сервер Базы данных не найден.");
    EXPECT_FALSE(committed([] { addPost("still away"); }));

    server.start();
    // The running server alone is not enough, since an action that failed to connect does not try
    // again.
    nextAction();
    EXPECT_TRUE(committed([] { addPost("back"); }));
    EXPECT_THAT(valuesOf(selected(_ID_NAME("POSTS")).Rows, &__ID_NAME::NAME), ElementsAre("back"));
    // The local server object is destroyed before the fixture is, so the connection to it is
    // closed here.
    DbDisconnect();
}

TEST_F(Session, ConnectsAgainAtTheNextActionAfterTheServerWasAway)
{
    OwnServer server;
    LoginServer = server.name();
    LoginDbPath = copyTestDatabase(Contents::Working);
    ASSERT_TRUE(DbConnect());
    EXPECT_TRUE(committed([] { addPost("before"); }));

    // Restarted while the program stood idle: the next action finds the server up and says nothing.
    server.stop();
    server.start();
    EXPECT_TRUE(committed([] { addPost("after a restart"); }));

    // Away when a backup's end connects again: the next action after its return connects.
    server.stop();
    messages.expect("Сервер Базы данных не найден.");
    EXPECT_FALSE(DbConnect());
    // Settles the expected message now, so that it cannot be taken for one from a later step.
    messages.verify();
    server.start();
    nextAction();
    EXPECT_EQ(GetAttachedUserCount(), 1);
    EXPECT_TRUE(committed([] { addPost("after a reconnection"); }));
    EXPECT_THAT(valuesOf(selected(_ID_NAME("POSTS")).Rows, &__ID_NAME::NAME),
                testing::UnorderedElementsAre("before", "after a restart", "after a reconnection"));

    // Nothing that needs the connection goes ahead without it: the backup's question is not asked.
    server.stop();
    messages.expect("Сервер Базы данных не найден.");
    // An unknown count is nullopt and not 0, which would read as nobody being attached.
    EXPECT_EQ(GetAttachedUserCount(), std::nullopt);
    DbDisconnect();
}

TEST_F(Session, ServerErrorsAreShownOnceALevel)
{
    _ID_NAME missing("NO_SUCH_TABLE");
    const CTransactionGuard guard(Access::Read);
    messages.expect("NO_SUCH_TABLE");
    EXPECT_FALSE(DbSelect(missing));
    EXPECT_TRUE(messages.last().content.endsWith("\nСборка БД: 2103\n"));
    // The same level has already reported this error, so the second failure is silent.
    EXPECT_FALSE(DbSelect(missing));

    const CTransactionGuard inner(Access::Read);
    messages.expect("NO_SUCH_TABLE");
    EXPECT_FALSE(DbSelect(missing));
    messages.expect("Неопознанная ошибка Базы данных.");
    // Even a thrown number is caught and reported, and the error shown before at this level does
    // not hold it back.
    EXPECT_FALSE(DbRun([](fb::Statement&) { throw 1; }));
}

TEST_F(Session, ARowThatAnotherUserIsChangingIsAConflict)
{
    // The update stays uncommitted while the program tries to change the same row, and so keeps
    // that row locked.
    fb::Statement other(otherTransaction());
    other.run("update MONEY set NAME='чужое' where ID=2");
    messages.expect("Произошел конфликт изменения данных.");
    _MONEY dollar({.ID = 2});
    EXPECT_FALSE(committed([&] { DbUpdate(dollar); }));
}

TEST_F(Session, RowsInUseAreRefusedInTheCallersWords)
{
    _MONEY rouble({.ID = 1}); // the default currency
    _MONEY euro({.ID = 3});
    messages.expect("уже используется");
    EXPECT_FALSE(DbTrialDelete(rouble, "Эта валюта уже используется"));
    // An empty text refuses without a message.
    EXPECT_FALSE(DbTrialDelete(rouble, ""));
    EXPECT_TRUE(DbTrialDelete(euro, "не показывается"));
    // The trials leave the table as it was: the euro could go, yet it is still there.
    EXPECT_EQ(count("MONEY"), 3);

    messages.expect("FOREIGN KEY");
    EXPECT_FALSE(committed([&] { DbDelete(rouble); }));
    // True means that nothing went wrong, not that the row is gone: the rouble is in use and
    // stays.
    EXPECT_TRUE(committed([&] { EXPECT_TRUE(DbDeleteIfUnused(rouble) && DbDeleteIfUnused(euro)); }));
    EXPECT_THAT(column("select ID from MONEY order by ID"), ElementsAre(1, 2));
}

TEST_F(Session, FindsANameAsDataInAnyCase)
{
    execute("insert into POSTS values (7, 'Д''Артаньян ёж'); insert into POSTS values (8, 'д''артаньян Ёж')");
    const CTransactionGuard guard(Access::Read);
    // Both rows match when case is ignored, and 7 is returned; the extra condition below leaves
    // out 7 and gives 8.
    EXPECT_EQ(FindIdByText("POSTS", "NAME", "д'АРТАНЬЯН ЁЖ"), 7);
    EXPECT_EQ(FindIdByText("POSTS", "NAME", "д'АРТАНЬЯН ёж", "ID<>7"), 8);
    // Run as SQL, this would match every row.
    EXPECT_EQ(FindIdByText("POSTS", "NAME", "' or ''='"), 0);
    EXPECT_EQ(FindIdByText("POSTS", "NAME", QString(500, 'x')), 0);
}

TEST_F(Session, CountsOnlyUsersAttachments)
{
    EXPECT_EQ(GetAttachedUserCount(), 1);
    const auto second = OpenSecondDatabase(databasePath);
    EXPECT_EQ(GetAttachedUserCount(), 2);
    messages.expect("No such file");
    EXPECT_FALSE(OpenSecondDatabase(databasePath + "x"));
}

TEST_F(Session, BlobsAreReadToTheirEnd)
{
    // Stored in short segments, with a zero byte inside.
    execute("insert into REPORTS (ID, BODY) values (901, cast(x'7b00e0' as blob) || x'7d' || lpad('', 3000, "
            "'z'));"
            "insert into REPORTS (ID) values (902)");
    const QByteArray body = QByteArray::fromHex("7b00e07d") + QByteArray(3000, 'z');
    const QString sql = "select BODY from REPORTS where ID=?";
    const CTransactionGuard guard(Access::Read);

    // Byte e0 is read as a Cyrillic letter, as in Windows-1251, and the zero byte does not end the
    // text.
    EXPECT_EQ(LoadBlobText(sql, 901), QString('{') + QChar(0) + "а}" + QString(3000, 'z'));
    EXPECT_FALSE(LoadBlobText(sql, 902) || LoadBlobText(sql, 903));
    EXPECT_EQ(SaveQueryBlobToFile(sql, 902, "report_tmp.rtf"), "");

    // A bare file name goes into the private folder, while a full path is used as it is.
    const QString path = SaveQueryBlobToFile(sql, 901, "report_tmp.rtf");
    EXPECT_EQ(path, privateTempFolder() + "/report_tmp.rtf");
    EXPECT_EQ(readFile(path), body);
    EXPECT_FALSE(QFile::permissions(privateTempFolder()) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(SaveQueryBlobToFileTwoKeys(sql + " and TYPE=?", 901, 0, scratchPath("x")), scratchPath("x"));
    messages.expect("не удалось загрузить изображение");
    EXPECT_EQ(SaveQueryBlobToFile(sql, 901, scratchPath("missing/x")), "");
}

TEST_F(Session, SettingsAreCachedUntilInvalidated)
{
    _SETTINGS changed(GetSettingsRow());
    changed.KOEF_PARTS = 1.05;
    changed.METODIK = 2;
    changed.SUPPORT_URL = "https://example.org";
    changed.Mode = SettingsMode::KeepAddresses;
    ASSERT_TRUE(committed([&] { DbUpdate(changed); }));
    // Storing does not refresh the cache: the old 1 is returned until invalidateSettings is
    // called.
    EXPECT_EQ(GetSettingsKoefParts(), 1);
    invalidateSettings();
    EXPECT_EQ(GetSettingsKoefParts(), 1.05);
    EXPECT_EQ(GetSettingsMetodik(), 2);
    // KeepAddresses left the address out of the update.
    EXPECT_EQ(GetSettingsSupportUrl(), "");

    changed.Mode = SettingsMode::Everything;
    ASSERT_TRUE(committed([&] { DbUpdate(changed); }));
    invalidateSettings();
    EXPECT_EQ(GetSettingsSupportUrl(), "https://example.org");
}

class Rights : public Session {
protected:
    /// The tables in which the server lets the connected user insert, update or delete.
    QStringList writableTables()
    {
        QStringList writable;
        // Tries the statement and takes any server error but a missing permission as allowed,
        // since the server then did not object to the user's rights. The guard is never committed,
        // so each trial is undone.
        const auto allowed = [](const QString& sql) {
            const CTransactionGuard guard(Access::Write);
            try {
                SharedStatement()->run(sql);
            } catch (const fb::SQLException& error) {
                return error.engineCode() != fb::engine::kNoPermission;
            }
            return true;
        };
        for (const QString& table : column<QString>("select RDB$RELATION_NAME from RDB$RELATIONS "
                                                    "where RDB$SYSTEM_FLAG=0")) {
            // Any column will do, as the update sets it to itself.
            const auto field = value<QString>("select min(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                                              "where RDB$RELATION_NAME='" +
                                              table + "'");
            EXPECT_TRUE(allowed("select * from " + table)) << table.toStdString();
            if (allowed("insert into " + table + " default values") || allowed("delete from " + table) ||
                allowed(QString("update %1 set \"%2\"=\"%2\"").arg(table, field)))
                writable << table;
        }
        return writable;
    }
};

TEST_F(Rights, AreEnforcedByTheServer)
{
    connectAs(AccessMode::Viewer);
    EXPECT_EQ(writableTables(), QStringList());
    messages.expect("У Вас нет прав доступа для данной операции.");
    EXPECT_FALSE(committed([] { addPost("a"); }));

    connectAs(AccessMode::User);
    QStringList ofUser = writableTables();
    EXPECT_TRUE(ofUser.contains("AKTS") && ofUser.contains("CONCLUSIONS") && ofUser.contains("PARTS_MONEY"));
    EXPECT_FALSE(ofUser.contains("SETTINGS") || ofUser.contains("REPORTS"));

    connectAs(AccessMode::Admin);
    EXPECT_THAT(writableTables(), testing::UnorderedElementsAreArray(ofUser << "SETTINGS"
                                                                            << "REPORTS"));
    // A grant to PUBLIC would reach each login, whatever its mode.
    EXPECT_EQ(count("RDB$USER_PRIVILEGES P join RDB$RELATIONS R on R.RDB$RELATION_NAME=P.RDB$RELATION_NAME "
                    "where RDB$USER='PUBLIC' and RDB$SYSTEM_FLAG=0"),
              0);
}

} // namespace
