/*
 * Starts the whole application against a test database and checks whom the login lets in, what it
 * refuses and what it remembers. start() ends the previous program, builds a new one and hands its
 * modal login to a lambda, which types into the fields and presses a button; the result of
 * InitInstance() tells whether the program went on. The outcome is then read from what outlives
 * the login: the access mode, the shared connection, the profile and the main frame. Some tests
 * start the program more than once, because what one login saved shows only in the next.
 */
#include "app/application.h"
#include "db/login.h"
#include "db/settings.h"
#include "platform/firebird/deadline.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "shell/main_frame.h"
#include "support/database_test.h"
#include "support/link_relay.h"
#include "support/own_server.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTest>
#include <QTextBrowser>

namespace {

/// The program as the user starts it.
class Start : public DatabaseTest {
protected:
    // The flag is global and the test of an older database leaves it set, so it is cleared for the
    // tests that follow.
    ~Start() override { DbVersionMismatch = false; }

    /// Ends the running program, starts it anew and lets `use` work in the login. True when it went on.
    bool start(const std::function<void(QWidget&)>& use)
    {
        // The old application goes before its connection is dropped, and the mode is cleared
        // before the new one exists. A mode read after start() therefore comes from this login and
        // not from an earlier one.
        m_program.reset();
        DbDisconnect();
        CurrentAccessMode = AccessMode::NoAccess;
        m_program.emplace();
        bool running = false;
        // InitInstance() waits in the modal login, so `running` gets its value only after `use`
        // has closed that window, by entering or by cancelling.
        inModalWindow([&] { running = m_program->InitInstance(); }, use);
        return running;
    }

    // Sets the four fields to values that work together. A test that needs one wrong value has to
    // type it after this call, or it would be overwritten.
    void fill(QWidget& login, const QString& user) const
    {
        type(login, "user", user);
        type(login, "password", testPassword());
        type(login, "server", testServer());
        type(login, "database", databasePath);
    }

    bool startAs(const QString& user)
    {
        return start([&](QWidget& login) {
            fill(login, user);
            click(login, "enter");
        });
    }

    // The message is registered before the click that brings it. After a refusal the login must
    // still be open, so that the user can correct the entry, and callers rely on that to try
    // again.
    void expectRefusal(QWidget& login, const QString& message)
    {
        messages.expect(message);
        click(login, "enter");
        messages.verify();
        EXPECT_TRUE(login.isVisible()) << message.toStdString();
    }

    // Needs a main frame, so it is called only after a start that went on.
    static QString ribbonTab()
    {
        const auto& tabs = control<QTabBar>(*CMainFrame::instance(), "ribbonTabs");
        return tabs.tabText(tabs.currentIndex());
    }

    /// Closes the program as its main window's closing does.
    void end() { m_program.reset(); }

private:
    // Optional, so that one test can destroy the application and build it again; it is empty until
    // the first start().
    std::optional<CVELMSApp> m_program;
};

TEST_F(Start, EachAccessModeMeetsTheGate)
{
    const QString administrators = "только Администраторам.";
    const QString superuser = "только суперпользователю SYSDBA.";
    // An empty refusal means that the mode is let in. An administrator, for example, opens the
    // administration windows but is refused the service ones.
    const struct {
        AccessMode mode;
        QString caption, role, administration, service; // the last two are the refusals
    } cases[] = {
        {AccessMode::Admin, "Администрирование", "ROLE_ADMIN", {}, superuser},
        {AccessMode::User, "Редактирование", "ROLE_USER", administrators, superuser},
        {AccessMode::Viewer, "Просмотр", "ROLE_VIEWER", administrators, superuser},
        {AccessMode::Sysdba, "SYSDBA", "NONE", {}, {}},
    };
    // A message is expected only where there is a refusal, and CheckAccess() must return true
    // exactly where there is none.
    const auto expectGate = [&](std::initializer_list<DialogId> dialogs, const QString& refusal) {
        for (const DialogId dialog : dialogs) {
            if (!refusal.isEmpty())
                messages.expect(refusal);
            EXPECT_EQ(CMainFrame::CheckAccess(dialog), refusal.isEmpty());
        }
    };
    for (const auto& [mode, caption, role, administration, service] : cases) {
        SCOPED_TRACE(caption.toStdString());
        // The name is typed in lower case and must be accepted all the same.
        ASSERT_TRUE(startAs(testUser(mode).toLower()));
        EXPECT_EQ(textOf(*CMainFrame::instance(), "accessMode"), "Режим доступа:  " + caption);
        EXPECT_EQ(ribbonTab(), "Редакторы");
        // The guard lives for one round, so its transaction is over before the next startAs()
        // drops the connection.
        const CTransactionGuard guard(fb::Access::Read);
        // Asks the server for the role of the connection, which the program's own idea of the mode
        // could not prove.
        ASSERT_TRUE(SharedStatement()->run("select current_role from RDB$DATABASE").fetch());
        EXPECT_EQ(SharedStatement()->get<QString>(1), role);

        expectGate({DialogId::ReportTemplates, DialogId::Settings}, administration);
        expectGate({DialogId::Users, DialogId::Updates, DialogId::Backup, DialogId::Import}, service);
        expectGate({DialogId::Currencies}, {});
    }
}

TEST_F(Start, TheProgramClosesAtOnceAndSilentlyOverAStalledLink)
{
    const auto deadline = fb::callDeadline();
    // Ten seconds lie far above the 1500 ms allowed below, so a closing that waited for the
    // deadline would fail the test.
    fb::setCallDeadline(std::chrono::seconds(10));
    LinkRelay relay;
    ASSERT_TRUE(start([&](QWidget& login) {
        fill(login, testUser(AccessMode::User).toLower());
        // Replaces the server typed by fill(), so that the connection runs through the relay and
        // can be stalled later.
        type(login, "server", relay.server());
        click(login, "enter");
    }));
    // The link stalls only after the login is through; the time measured is that of closing alone.
    relay.stall();
    QElapsedTimer closing;
    closing.start();
    end();
    EXPECT_LT(closing.elapsed(), 1500) << "the program waited for the server to close";
    messages.verify(); // none at all
    EXPECT_FALSE(SharedDatabase()->connected());
    relay.forward();
    fb::setCallDeadline(deadline);
}

TEST_F(Start, TheMostPowerfulRoleCounts)
{
    // One user gets a weaker role beside the own one and the other a stronger role, so neither the
    // first nor the last role found would pass both checks.
    execute("grant ROLE_VIEWER to TEST_ADMIN; grant ROLE_USER to TEST_VIEWER;");
    fb::Statement statement(otherTransaction());
    EXPECT_EQ(GetAccessModeFromRoles(statement, "TEST_ADMIN"), AccessMode::Admin);
    EXPECT_EQ(GetAccessModeFromRoles(statement, "TEST_VIEWER"), AccessMode::User);
    // The quotes belong to the name, which no user bears, so no role is found.
    EXPECT_EQ(GetAccessModeFromRoles(statement, "X' or ''='"), AccessMode::NoAccess);
}

TEST_F(Start, ARefusedLoginSaysWhyAndRemembersNothing)
{
    // A server that ran and was stopped supplies a name at which nothing answers.
    OwnServer stopped;
    stopped.stop();
    const QString missing = scratchPath("missing.fdb");
    const std::tuple<const char*, QString, QString> mistakes[] = {
        {"password", "wrong", "Неверные Имя пользователя или Пароль."},
        {"user", testUser(AccessMode::NoAccess), "У Вас нет прав доступа."},
        {"database", missing, "Файл " + missing + " не найден."},
        {"server", stopped.name(), "Сервер Базы данных не найден."},
    };
    EXPECT_FALSE(start([&](QWidget& login) {
        // The login is painted first, and the main frame comes under it.
        ASSERT_TRUE(
            QTest::qWaitFor([] { return CMainFrame::instance() && CMainFrame::instance()->isVisible(); }));
        EXPECT_TRUE(CMainFrame::instance()->isMaximized());
        settle();
        EXPECT_EQ(QApplication::activeWindow(), &login);
        for (const auto& [field, text, message] : mistakes) {
            // All the fields are made right again in each round, so exactly one of them is wrong
            // when the button is pressed.
            fill(login, kSuperuserName);
            type(login, field, text);
            expectRefusal(login, message);
        }
        click(login, "cancel");
    }));
    EXPECT_FALSE(SharedDatabase()->connected());
    // Four refusals and a cancel must leave no trace of a database in the profile.
    EXPECT_FALSE(Profile().contains(profile::kDbPath));
}

TEST_F(Start, AnOlderDatabaseIsLetInToBeUpdated)
{
    // The address is written while the database is still whole; the message about the update must
    // carry it as its link.
    execute("update SETTINGS set UPDATE_URL='https://example.org/new'");
    downgrade(2102);
    messages.expect("Обновите Базу данных.");
    // The message does not stop the login: the program goes on, with the mismatch flag set and the
    // service tab in front.
    ASSERT_TRUE(startAs(kSuperuserName));
    EXPECT_EQ(messages.last().link.address, "https://example.org/new");
    EXPECT_TRUE(DbVersionMismatch);
    EXPECT_EQ(ribbonTab(), "Сервис");
}

TEST_F(Start, ANewerDatabaseIsRefusedAndTheNextOneJudgedAfresh)
{
    execute("update SETTINGS set VERSION=2104, BUILD=99999");
    EXPECT_TRUE(start([&](QWidget& login) {
        fill(login, kSuperuserName);
        expectRefusal(login, "Обновите программу.");
        // The second attempt is made in the same login window. The flag and the build number
        // checked below must come from this copy and not from the refused database with build
        // 99999.
        type(login, "database", copyTestDatabase(Contents::Working));
        click(login, "enter");
    }));
    EXPECT_FALSE(DbVersionMismatch);
    EXPECT_NE(GetSettingsBuild(), 99999);
}

TEST_F(Start, ThePasswordIsRememberedProtectedAndOnlyOnRequest)
{
    const auto stored = [] { return Profile().text(profile::kPassword); };
    const auto remembers = [](QWidget& login) {
        return control<QCheckBox>(login, "rememberPassword").isChecked();
    };
    const QString hexadecimal = testPassword().toLatin1().toHex().toUpper();
    RememberedLogin{"TEST_USER", {}, testServer(), databasePath}.save();
    // Puts the password into the profile as bare hexadecimal digits, a form the login must still
    // read: Enter alone gets in below.
    Profile().setValue(profile::kPassword, hexadecimal);

    EXPECT_TRUE(start([&](QWidget& login) {
        EXPECT_TRUE(remembers(login));
        screenshot(login, "login");
        typeKeys(*login.focusWidget(), "\n");
    }));
    // After that login the stored value is present but shows neither the digits nor the password
    // itself.
    EXPECT_FALSE(stored().isEmpty() || stored().contains(hexadecimal) || stored().contains(testPassword()));

    EXPECT_TRUE(start([&](QWidget& login) {
        // Clearing the box and entering must wipe the stored password as well.
        click(login, "rememberPassword");
        click(login, "enter");
    }));
    EXPECT_EQ(stored(), "");

    start([&](QWidget& login) {
        EXPECT_FALSE(remembers(login));
        // The two texts are joined, so equality with the user's name also proves that the password
        // field is empty.
        EXPECT_EQ(textOf(login, "user") + textOf(login, "password"), "TEST_USER");
        click(login, "cancel");
    });
}

TEST_F(Start, APasswordSealedWithAKeyOthersCanReadIsNotFilledIn)
{
    RememberedLogin{"TEST_USER", testPassword(), testServer(), databasePath}.save();
    QFile::setPermissions(GetAppDataFolder() + "/secret.key",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Registered before the start, because the message comes while the login opens and is verified
    // as the first step inside it.
    messages.expect("Сохраненный пароль не подставлен.");
    EXPECT_TRUE(start([&](QWidget& login) {
        messages.verify();
        EXPECT_EQ(textOf(login, "user"), "TEST_USER");
        EXPECT_EQ(textOf(login, "password"), "");
        EXPECT_FALSE(control<QCheckBox>(login, "rememberPassword").isChecked());
        type(login, "password", testPassword());
        click(login, "enter");
    }));
    EXPECT_EQ(CurrentAccessMode, AccessMode::User);
}

TEST_F(Start, SysdbaOfTheOwnServerIsFilledInWhateverLoginIsRemembered)
{
    // Two logins are stored side by side, the one for the own server and the one last remembered,
    // and the user name typed decides which password appears.
    OwnServerLogin{testServer(), databasePath, testPassword()}.save();
    // Another user's login, remembered with its password, has replaced SYSDBA's.
    RememberedLogin{"TEST_USER", "Другой", testServer(), databasePath}.save();
    EXPECT_TRUE(start([&](QWidget& login) {
        EXPECT_EQ(textOf(login, "password"), "Другой");
        type(login, "user", "SYSDBA");
        EXPECT_EQ(textOf(login, "password"), testPassword());
        // Not for another database, nor once a password is typed.
        type(login, "database", databasePath + "x");
        // A password that was filled in is taken away when the database no longer matches.
        EXPECT_EQ(textOf(login, "password"), "");
        type(login, "password", "своё");
        type(login, "database", databasePath);
        // A password typed by hand stays, even though user, server and database match again.
        EXPECT_EQ(textOf(login, "password"), "своё");
        // Emptying the field gives up the typed password, so naming the user again fills in the
        // stored one.
        type(login, "password", "");
        type(login, "user", "SYSDBA");
        EXPECT_EQ(textOf(login, "password"), testPassword());
        click(login, "rememberPassword");
        click(login, "enter");
    }));
    EXPECT_EQ(CurrentAccessMode, AccessMode::Sysdba);
}

TEST_F(Start, TheLoginKeepsItsWidthAndHasItsHelp)
{
    constexpr int kWider = 640;
    // The first login is cancelled, so the width has to be kept without a successful login.
    start([&](QWidget& login) {
        login.resize(kWider, login.height());
        click(login, "help");
        EXPECT_EQ(control<QTextBrowser>(login, "helpPage").documentTitle(), "Авторизация");
        screenshot(control(login, "helpViewer"), "help");
        click(login, "cancel");
    });
    start([&](QWidget& login) {
        EXPECT_EQ(login.width(), kWider);
        click(login, "cancel");
    });
}

} // namespace
