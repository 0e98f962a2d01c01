/*
 * Works the dialog of server users through its controls and checks the outcome by logging in as
 * the user it made. The first test takes one user through adding, two changes and deletion, and
 * looks after each step whether the window's thread called the server. The second tries input that
 * the profile must refuse and the limits around the superuser. Windows are nested: the first
 * function given to inModalWindow opens a window, the second works in it.
 */
#include "admin/logins.h"
#include "platform/firebird/service.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "support/window_thread_calls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

using testing::Contains;
using testing::Not;
using Users = ProgramTest;

/// Server users are shared by the tests that run at the same time.
QString freshUserName()
{
    // The process id keeps parallel test processes apart. The name is in capitals and has no
    // underscore, because the profile turns letters into capitals and refuses names such as A_B.
    return "CLERK" + QString::number(QCoreApplication::applicationPid());
}

int rowOf(const QTreeView& grid, const QString& name)
{
    // A row is its cells joined by '|'. The bar added to the name keeps CLERK12 from matching the
    // row of CLERK123.
    const QStringList rows = gridRows(grid);
    const auto found =
        std::ranges::find_if(rows, [&](const QString& row) { return row.startsWith(name + '|'); });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

void fillProfile(QWidget& profile, const QString& password, const QString& mode, const QString& comment)
{
    // The name is left to the caller, since it can be typed only for a new user and is read-only
    // in a later change.
    type(profile, "password", password);
    type(profile, "repeat", password);
    choose(profile, "mode", mode);
    type(profile, "comment", comment);
}

/// What the dialog did on the server since the last look went through the worker, so that a stalled link
/// left it painting.
void expectNoWindowThreadCalls(WindowThreadCalls& calls)
{
    QStringList ways = calls.where();
    // Only the printed list is shortened; the check below still uses the full count.
    ways.removeDuplicates();
    EXPECT_EQ(calls.count(), 0) << ways.join('\n').toStdString();
    // Starts the next step from zero, so that a call is reported at the step that made it.
    calls.clear();
}

TEST_F(Users, AUserLogsInWithTheModeThatTheDialogGaveUntilDeleted)
{
    const QString name = freshUserName();
    WindowThreadCalls calls;
    inModalWindow(
        [&] { clickRibbon(Command::Users); },
        [&](QWidget& dialog) {
            auto& grid = control<CReportControl>(dialog, "users");
            EXPECT_THAT(gridRows(grid), Contains("TEST_VIEWER|Просмотр|"));
            expectNoWindowThreadCalls(calls);

            inModalWindow([&] { click(dialog, "add"); },
                          [&](QWidget& profile) {
                              EXPECT_EQ(profile.windowTitle(), "Новый пользователь");
                              // Typed in small letters to show that the field itself turns them
                              // into capitals.
                              type(profile, "name", name.toLower());
                              EXPECT_EQ(textOf(profile, "name"), name);
                              fillProfile(profile, "Первый1", "Редактирование", "Иванов");
                              screenshot(profile, "user-profile");
                              click(profile, "ok");
                          });
            // This has to come before modeOnLogin, whose own logins on this thread would be
            // counted as well.
            expectNoWindowThreadCalls(calls);
            EXPECT_THAT(gridRows(grid), Contains(name + "|Редактирование|Иванов"));
            EXPECT_EQ(modeOnLogin(databasePath, name, "Первый1"), AccessMode::User);
            screenshot(dialog, "users");

            // Modify and delete act on the selected row, so the new user has to be selected first.
            clickCell(grid, rowOf(grid, name), 0);
            calls.clear(); // of the logins above
            inModalWindow([&] { click(dialog, "modify"); },
                          [&](QWidget& profile) {
                              EXPECT_EQ(profile.windowTitle(), "Редактирование пользователя");
                              EXPECT_TRUE(control<QLineEdit>(profile, "name").isReadOnly());
                              fillProfile(profile, "Второй2", "Просмотр", "Петров");
                              click(profile, "ok");
                          });
            expectNoWindowThreadCalls(calls);
            EXPECT_EQ(modeOnLogin(databasePath, name, "Второй2"), AccessMode::Viewer);
            // The first password must stop working: nullopt stands for a refused login, unlike
            // NoAccess, which is the mode of a login that succeeded.
            EXPECT_EQ(modeOnLogin(databasePath, name, "Первый1"), std::nullopt);

            // No new password keeps the old one; an emptied comment is emptied on the server too.
            inModalWindow([&] { click(dialog, "modify"); },
                          [&](QWidget& profile) {
                              fillProfile(profile, "", "Нет доступа", "");
                              click(profile, "ok");
                          });
            EXPECT_THAT(gridRows(grid), Contains(name + "|Нет доступа|"));
            // The login still succeeds with the second password, which shows that the empty fields
            // did not replace it.
            EXPECT_EQ(modeOnLogin(databasePath, name, "Второй2"), AccessMode::NoAccess);
            // Privilege M in Firebird's system table is membership of a role. A user without
            // access must hold none, so changing the mode has to revoke the earlier role and not
            // just grant another.
            EXPECT_EQ(count("RDB$USER_PRIVILEGES where RDB$PRIVILEGE='M' and RDB$USER='" + name + "'"), 0);

            messages.expect("Вы дейтсвительно хотите удалить пользователя " + name + "?", MessageResult::Yes);
            // Drops the login made for the check above, so that only the deletion is counted.
            calls.clear();
            click(dialog, "delete");
            expectNoWindowThreadCalls(calls);
            EXPECT_EQ(rowOf(grid, name), -1);
            click(dialog, "close");
        });
    // Uses the password that worked last, so the refusal can come only from the deletion.
    EXPECT_EQ(modeOnLogin(databasePath, name, "Второй2"), std::nullopt);
}

TEST_F(Users, TheProfileRefusesWhatTheServerShouldNotGet)
{
    inModalWindow([&] { clickRibbon(Command::Users); },
                  [&](QWidget& dialog) {
                      auto& grid = control<CReportControl>(dialog, "users");
                      clickCell(grid, rowOf(grid, kSuperuserName), 0);
                      // The superuser can be opened for a change but not deleted, and its mode is
                      // shown without being open to choice.
                      EXPECT_FALSE(control(dialog, "delete").isEnabled());
                      inModalWindow([&] { click(dialog, "modify"); },
                                    [&](QWidget& profile) {
                                        EXPECT_EQ(textOf(profile, "mode"), "SYSDBA");
                                        EXPECT_FALSE(control(profile, "mode").isEnabled());
                                        click(profile, "cancel");
                                    });

                      struct Case {
                          QString name, password, repeat, mode, message;
                      };
                      // Each row breaks one rule and is right in the rest, so the message tells
                      // which check answered. The bad names start with a digit, use Cyrillic
                      // letters or contain an underscore.
                      const Case cases[] = {
                          {"", "a", "a", "Просмотр", "Введите имя пользователя."},
                          {"SYSDBA", "a", "a", "Просмотр", "Пользователь с таким именем уже существует."},
                          {"1ABC", "a", "a", "Просмотр", "Недопустимое имя пользователя."},
                          {"ИВАН", "a", "a", "Просмотр", "Недопустимое имя пользователя."},
                          {"A_B", "a", "a", "Просмотр", "Недопустимое имя пользователя."},
                          {"ABC", "", "", "Просмотр", "Введите пароль."},
                          {"ABC", "a", "b", "Просмотр", "Пароли не совпадают."},
                          {"ABC", "a", "a", "", "Выберите режим доступа."},
                      };
                      inModalWindow([&] { click(dialog, "add"); },
                                    [&](QWidget& profile) {
                                        // The profile stays open after each refusal and keeps its
                                        // input, so every field is set again for each row.
                                        for (const Case& test : cases) {
                                            type(profile, "name", test.name);
                                            type(profile, "password", test.password);
                                            type(profile, "repeat", test.repeat);
                                            // Clears the mode left by the row before. Without this
                                            // the last row, which has no mode, would still carry a
                                            // valid one.
                                            control<QComboBox>(profile, "mode").setCurrentIndex(-1);
                                            if (!test.mode.isEmpty())
                                                choose(profile, "mode", test.mode);
                                            messages.expect(test.message);
                                            click(profile, "ok");
                                            messages.verify();
                                            EXPECT_TRUE(profile.isVisible()) << test.name.toStdString();
                                        }
                                        type(profile, "password", "123456789");
                                        // Nine characters are typed and eight stay: the field cuts
                                        // the password itself, without a message.
                                        EXPECT_EQ(textOf(profile, "password").size(), 8);
                                        click(profile, "cancel");
                                    });
                      EXPECT_EQ(rowOf(grid, "ABC"), -1);
                      click(dialog, "close");
                  });
    // The grid could lag behind the server, so the server's own list is asked too. ABC is the name
    // in the rows whose name is valid, and it would be there if one of them had got through.
    EXPECT_THAT(valuesOf(fb::Service(currentLogin()).users(), &fb::User::name), Not(Contains("ABC")));

    connectAs(AccessMode::Admin);
    for (const Command command : {Command::Users, Command::Backup}) {
        // An administrator gets a message instead of the window, so the command is clicked here
        // without inModalWindow.
        messages.expect("Эта функция доступна только суперпользователю SYSDBA.");
        clickRibbon(command);
    }
}

} // namespace
