// "Сохранить в БД" over a network that is slow, stalled or turned away: the window keeps painting and says so.

#include "editor/app/editor_app.h"
#include "editor/busy_watch.h"
#include "editor/frame/main_frame.h"
#include "editor/template_saving.h"
#include "editor/view/workspace_view.h"
#include "support/own_server.h"
#include "support/windows.h"

#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

// Saves a template while the server is paused, killed or replaced by a listener that rejects
// connections. A helper thread changes the server's state or answers for it, because the save
// holds the test's own thread until it ends. In all three cases the work must stay modified until
// a save has really succeeded, and the helper is joined before the test ends.
TEST_F(TemplateSaving, AStalledServerLeavesTheWindowPaintingAndTheWorkUnsavedUntilItAnswers)
{
    OwnServer server;
    const QString copy = copyTestDatabase(Contents::Working);
    handOver(server.name(), copy);
    editor::CEditorApp app;
    ASSERT_TRUE(app.InitInstance({"/f", file, "/n", "Калькуляция ремонта", "/i", QString::number(id), "/t", "1",
                                  "/l", "SYSDBA", "/r", "", "/s", server.name(), "/d", copy},
                                 testPassword()));
    editor::CMainFrame& frame = *app.mainFrame();
    present(frame);
    typeKeys(*frame.workspace().viewport(), " через сеть");

    // The link stalls for three seconds; meanwhile the window's thread goes on with its events.
    server.pause();
    int turns = 0;
    bool indicated = false;
    // The resume has to come from another thread: the click below does not return before the save
    // is over, and the save waits for the server.
    std::thread link([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        server.resume();
    });
    bool modifiedMeanwhile = false;
    {
        // The watch runs its callback during the save and notes whether the document was seen as
        // modified. Its counters are copied out before the scope ends and the watch goes with it.
        const BusyWatch watch([&] { modifiedMeanwhile |= app.document()->isModified(); });
        click(frame, "quick_save");
        turns = watch.turns;
        indicated = watch.indicated;
    }
    link.join();

    // More than 30 turns in a stall of three seconds is at least about ten a second; a thread
    // blocked on the network would make almost none.
    EXPECT_GT(turns, 30);
    EXPECT_TRUE(indicated);
    EXPECT_TRUE(modifiedMeanwhile);
    EXPECT_FALSE(app.document()->isModified());
    EXPECT_EQ(storedBody(server.name(), copy), app.document()->rtf().save());
}

TEST_F(TemplateSaving, AServerKilledDuringTheSaveLeavesTheTemplateAsItWasAndTheNextSaveWorks)
{
    OwnServer server;
    const QString copy = copyTestDatabase(Contents::Working);
    handOver(server.name(), copy);
    line.m_strServer = server.name();
    line.m_strDatabase = copy;
    editor::CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " до сбоя");

    // Killed while the save waits on it.
    server.pause();
    // The delay lets the save reach the paused server first, so the kill strikes a save under way
    // and not one that has yet to begin.
    std::thread crash([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        server.kill();
    });
    // Just the opening words are expected, since the messages for a missing server and for a
    // refused connection both begin with them.
    messages.expect("Сервер Базы данных");
    EXPECT_FALSE(document.DoSave());
    crash.join();
    messages.verify();
    EXPECT_TRUE(document.isModified());

    server.start();
    // Read before the second save: the row must still equal the opened file, so nothing of the
    // interrupted write was kept.
    EXPECT_EQ(storedBody(server.name(), copy), readFile(file));
    EXPECT_TRUE(document.DoSave());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(storedBody(server.name(), copy), document.rtf().save());
}

TEST_F(TemplateSaving, AConnectionTurnedAwayIsToldInRussianAndTheEditsStay)
{
    // Something at the server's address that rejects every attachment, as the server's own protocol does.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    // The port was left at 0 for the system to pick a free one; this reads back which it is, for
    // the server name below.
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::thread answering([listener] {
        for (int connection; (connection = accept(listener, nullptr, nullptr)) >= 0;) {
            char request[4096];
            // The request is read before closing because closing a TCP socket with unread data can
            // reset the connection and lose the reply.
            [[maybe_unused]] const auto received = recv(connection, request, sizeof request, 0);
            // The protocol sends integers as four bytes, highest first, so the code 4 travels as
            // 00 00 00 04.
            const quint32 reject = qToBigEndian<quint32>(4); // op_reject
            [[maybe_unused]] const auto sent = send(connection, &reject, sizeof reject, 0);
            close(connection);
        }
    });
    line.m_strServer = QString("localhost/%1").arg(ntohs(address.sin_port));
    editor::CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " отклонено");
    messages.expect("Сервер Базы данных не принял подключение.");
    EXPECT_FALSE(document.DoSave());
    messages.verify();
    EXPECT_TRUE(document.isModified());
    // Shutting the socket down wakes the thread blocked in accept, which then fails and ends the
    // loop; without that the join could wait for ever.
    shutdown(listener, SHUT_RDWR);
    close(listener);
    answering.join();
}

} // namespace
