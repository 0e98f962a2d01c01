// The login to a server that takes the connection and never answers: the wait has an end and a way out.

#include "platform/firebird/deadline.h"
#include "shell/login_dialog.h"
#include "support/database_test.h"
#include "support/link_relay.h"
#include "support/windows.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

// Shortens the call deadline to two seconds and sends the dialog through a relay, whose link a
// test can stall while the dialog logs in. The old deadline is kept and put back, as the setting
// outlives the test.
class LoginWait : public DatabaseTest {
protected:
    LoginWait() : m_deadline(fb::callDeadline())
    {
        // The base class has already connected the shared session; it is dropped so that the
        // dialog has to connect it.
        DbDisconnect();
        fb::setCallDeadline(2s);
        present(dialog);
        type(dialog, "user", testUser(AccessMode::User));
        type(dialog, "password", testPassword());
        type(dialog, "server", relay.server());
        type(dialog, "database", databasePath);
    }
    ~LoginWait() override
    {
        DbDisconnect();
        fb::setCallDeadline(m_deadline);
    }

    CLoginDlg dialog;
    LinkRelay relay;

private:
    std::chrono::milliseconds m_deadline;
};

TEST_F(LoginWait, CancelEndsTheWaitAndTheNextTryComesIn)
{
    relay.stall();
    bool connectingShown = false;
    // Set before the click on enter, which returns only when the wait is over: the timer fires
    // inside that wait.
    QTimer::singleShot(500, [&] {
        connectingShown = control(dialog, "connecting").isVisible();
        EXPECT_FALSE(control(dialog, "enter").isEnabled());
        click(dialog, "cancel");
    });
    QElapsedTimer waited;
    waited.start();
    click(dialog, "enter");
    // Cancel comes at 500 ms and the deadline at 2000, so 1500 tells one from the other.
    EXPECT_LT(waited.elapsed(), 1500) << "«Отмена» did not end the wait";
    EXPECT_TRUE(connectingShown);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(textOf(dialog, "user"), testUser(AccessMode::User));

    relay.forward();
    click(dialog, "enter");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An empty transaction commits only over a live session.
    EXPECT_TRUE(committed([] {}));
}

TEST_F(LoginWait, AServerThatNeverAnswersIsGivenUpWithAMessage)
{
    relay.stall();
    messages.expect("Сервер Базы данных не принял подключение.");
    QElapsedTimer waited;
    waited.start();
    click(dialog, "enter");
    EXPECT_LT(waited.elapsed(), 6000);
    messages.verify();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(control(dialog, "enter").isEnabled());
}

} // namespace
