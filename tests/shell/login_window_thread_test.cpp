// The login, the about box, the import dialog and the checks after the login ask the server only off the
// windows' thread: the login's probe on a thread of its own, the rest through the program's worker.

#include "admin/import_dialog.h"
#include "admin/startup_checks.h"
#include "db/settings.h"
#include "shell/about_dialog.h"
#include "shell/database_worker.h"
#include "shell/login_dialog.h"
#include "support/database_test.h"
#include "support/window_thread_calls.h"
#include "support/windows.h"

#include <QWidget>

namespace {

class LoginWindowThread : public DatabaseTest {
protected:
    LoginWindowThread() { DbDisconnect(); }
    ~LoginWindowThread() override { DbDisconnect(); }

    DatabaseWorker worker;
};

void expectNone(const WindowThreadCalls& calls)
{
    QStringList ways = calls.where();
    ways.removeDuplicates();
    EXPECT_EQ(calls.count(), 0) << ways.join('\n').toStdString();
}

TEST_F(LoginWindowThread, TheLoginAndTheWindowsAfterItCallTheServerOnlyOffTheWindowsThread)
{
    {
        const WindowThreadCalls calls;
        CLoginDlg dialog;
        present(dialog);
        type(dialog, "user", kSuperuserName);
        type(dialog, "password", testPassword());
        type(dialog, "server", testServer());
        type(dialog, "database", databasePath);
        click(dialog, "enter");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(CurrentAccessMode, AccessMode::Sysdba);
        expectNone(calls);
    }
    EXPECT_TRUE(committed([] {})) << "the shared session is not connected";

    QWidget window;
    present(window);
    invalidateSettings();
    {
        const WindowThreadCalls calls;
        inModalWindow([&] { CAboutDlg(&window).exec(); },
                      [](QWidget& about) {
                          EXPECT_NE(textOf(about, "databaseVersion"), "0");
                          static_cast<QDialog&>(about).reject();
                      });
        invalidateSettings();
        inModalWindow([&] { ShowDBImportDlg({}, &window); },
                      [](QWidget& import) {
                          EXPECT_NE(textOf(import, "databaseBuild"), "Текущая версия Базы данных: 0");
                          static_cast<QDialog&>(import).reject();
                      });
        RunStartupChecks(window); // SYSDBA's: whether the database was left shut down
        expectNone(calls);
    }
}

} // namespace
