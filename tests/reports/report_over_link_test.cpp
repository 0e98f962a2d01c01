// The report of an act with photographs over a slow link that then fails: the window paints, the wait can be
// given up, and one failure is one message and no file.

#include "platform/desktop.h"
#include "support/link_relay.h"
#include "support/program/program_test.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace {

// Each test prints the first act through the relay, which can slow or drop the link at a chosen
// moment. The program's document opener is replaced, so a finished report only leaves its path in
// `opened`.
class ReportOverLink : public ProgramTest {
protected:
    ReportOverLink()
        : m_previousOpener(setDocumentOpener([this](const QString& path) {
              opened = path;
              return true;
          }))
    {
        connectAs(AccessMode::User);
        // The relay's address goes in before DbConnect, so that the connection runs through it.
        LoginServer = relay.server();
        DbConnect();
    }
    ~ReportOverLink() override
    {
        // This body runs before the members are destroyed, so the program disconnects while the
        // relay still exists.
        DbDisconnect();
        setDocumentOpener(m_previousOpener);
    }

    /// The first act's report, with `meanwhile` 1.5 s into its writing over a link of 2 KB/s.
    void printFirstAct(const std::function<void(QWidget* panel)>& meanwhile)
    {
        QWidget& card = openFromRibbon(Command::Acts);
        bool panelShown = false;
        inModalWindow([&] { click(card, "report"); },
                      [&](QWidget& dialog) {
                          type(dialog, "folder", folder);
                          // Slowed only now, so that opening the card and the dialog is not held
                          // up too.
                          relay.slow(2048);
                          // The timer fires from an event loop, so a visible panel also shows that
                          // events are handled during the writing.
                          QTimer::singleShot(1500, [&] {
                              QWidget* panel = nullptr;
                              for (QWidget* window : QApplication::topLevelWidgets())
                                  if (window->objectName() == "waitPanel" && window->isVisible())
                                      panel = window;
                              // Kept for the check after the dialog; `meanwhile` is called even
                              // when the panel is null.
                              panelShown = panel != nullptr;
                              meanwhile(panel);
                          });
                          click(dialog, "create");
                      });
        relay.forward();
        EXPECT_TRUE(panelShown) << "no sign of the wait while the report was written";
    }

    // A folder that was never created gives an empty list too.
    QStringList reports() const { return QDir(folder).entryList({"*.rtf"}, QDir::Files); }

    LinkRelay relay;
    const QString folder = scratchPath("Отчеты по сети");
    QString opened;

private:
    DocumentOpener m_previousOpener;
};

TEST_F(ReportOverLink, ALinkThatDropsStopsTheReportWithOneMessageAndNoFile)
{
    messages.expect("Связь с сервером Базы данных отсутствует.");
    printFirstAct([&](QWidget*) { relay.drop(); });
    messages.verify();
    EXPECT_TRUE(reports().isEmpty()) << reports().join(", ").toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ReportOverLink, TheWaitCanBeGivenUpAndTheNextReportIsWhole)
{
    messages.expect("Ожидание ответа сервера Базы данных прервано");
    printFirstAct([&](QWidget* panel) {
        // ASSERT leaves only this lambda, so a missing panel skips the click and the test runs on.
        ASSERT_TRUE(panel);
        click(*panel, "abortWait");
    });
    messages.verify();
    EXPECT_TRUE(reports().isEmpty());

    // The card opened by printFirstAct is still there and is used again.
    QWidget& card = *frame().editorWindow(Command::Acts);
    inModalWindow([&] { click(card, "report"); },
                  [&](QWidget& dialog) {
                      type(dialog, "folder", folder);
                      click(dialog, "create");
                  });
    // Exactly one file: the abandoned attempt has added none to the same folder.
    EXPECT_EQ(reports().size(), 1);
    EXPECT_FALSE(opened.isEmpty());
}

} // namespace
