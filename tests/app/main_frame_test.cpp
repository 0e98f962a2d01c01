/*
 * Checks the main window: which ribbon commands are enabled, how editor windows are registered,
 * activated and closed, and whether the help and the About box show what they should. The first
 * ribbon tests build a frame with made-up openers, so that a click has a known effect; the others
 * use the frame of the test program. Lists of commands are taken from ribbonTable, so a new
 * command is covered without a change here.
 */
#include "app/commands.h"
#include "db/login.h"
#include "shell/ribbon_table.h"
#include "support/program/program_test.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

using MainFrame = ProgramTest;

/// Every command of the ribbon with the same opener.
CommandTable allCommands(const std::function<void(CMainFrame&)>& opener)
{
    CommandTable table;
    for (const RibbonTabSpec& tab : ribbonTable()) {
        for (const RibbonGroupSpec& group : tab.groups) {
            for (const RibbonCommandSpec& spec : group.commands)
                table[spec.command] = opener;
        }
    }
    return table;
}

std::vector<Command> disabledCommands(const CMainFrame& frame)
{
    // The openers are empty because only the keys of the table are used. The result keeps the
    // table's order, on which ElementsAre in the ribbon test depends.
    std::vector<Command> disabled;
    for (const auto& [command, opener] : allCommands({})) {
        if (!control(frame, commandName(command)).isEnabled())
            disabled.push_back(command);
    }
    return disabled;
}

// Stands in for an editor with unsaved data: while refuses is set, its close event is not accepted
// and the window stays.
class Editor final : public QDialog {
public:
    bool refuses = false;

private:
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuses); }
};

QPointer<Editor> openEditor(CMainFrame& frame, Command command)
{
    auto editor = std::make_unique<Editor>();
    // The frame takes ownership in the next line, so the pointer is taken before the move. It
    // turns null when the editor is deleted, which tells the caller whether the frame kept the
    // window or dropped it.
    QPointer<Editor> watched = editor.get();
    frame.RegisterEditorWindow(command, std::move(editor));
    return watched;
}

TEST(Ribbon, OffersOnlyUpdateAndBackupUntilTheDatabaseIsUpdated)
{
    // Each opener only clears the mismatch, so a click on Updates has the effect of a finished
    // update.
    CommandTable table = allCommands([](CMainFrame&) { DbVersionMismatch = false; });
    // Commands without an opener stay disabled whatever the state of the database, as the last
    // check shows.
    table.erase(Command::Import);
    table.erase(Command::ReportTemplates);
    CMainFrame frame(table);
    // Has to be set before InitAfterLogin, after which the ribbon is expected to show the
    // restricted state.
    DbVersionMismatch = true;
    frame.InitAfterLogin();
    present(frame);
    const auto disabled = disabledCommands(frame);
    // All but Updates and Backup are disabled. The size alone would not tell which two are left,
    // so the next check names them.
    EXPECT_EQ(disabled.size(), allCommands({}).size() - 2);
    EXPECT_THAT(disabled, testing::Not(testing::Contains(testing::AnyOf(Command::Updates, Command::Backup))));

    click(frame, commandName(Command::Updates));
    EXPECT_THAT(disabledCommands(frame), testing::ElementsAre(Command::ReportTemplates, Command::Import));
}

TEST(Ribbon, ReportTemplatesNeedTheEditorProgram)
{
    const CMainFrame frame(allCommands([](CMainFrame&) {}));
    // The expectation follows the build at hand: with or without the editor program the test
    // holds, and the button must agree with the file.
    EXPECT_EQ(control(frame, commandName(Command::ReportTemplates)).isEnabled(),
              QFile::exists(buildPath("bin/Editor")));
}

TEST_F(MainFrame, EveryButtonHasAnIconAndFitsASmallScreen)
{
    for (const QToolButton* button : frame().findChildren<QToolButton*>()) {
        // Buttons without an action are not commands, such as the scroll buttons that Qt puts in a
        // tab bar.
        if (button->defaultAction()) {
            EXPECT_FALSE(button->icon().pixmap(32).isNull()) << button->objectName().toStdString();
        }
    }
    screenshot(frame(), "main-frame");
    showTab(frame(), "Сервис");
    screenshot(frame(), "main-frame-service");
}

TEST_F(MainFrame, ACommandHasOneWindowUntilThatCloses)
{
    EXPECT_FALSE(frame().ActivateEditorWindow(Command::Acts));
    const auto first = openEditor(frame(), Command::Acts);
    // The command already has a window, so the second editor is deleted and its pointer is null.
    EXPECT_FALSE(openEditor(frame(), Command::Acts));
    present(frame());
    EXPECT_TRUE(frame().ActivateEditorWindow(Command::Acts));
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));

    QTest::keyClick(first, Qt::Key_Escape);
    // Registered before settle handles the pending events: the place must be free as soon as the
    // first window closes, without waiting for the event loop.
    const auto second = openEditor(frame(), Command::Acts);
    settle();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(frame().editorWindow(Command::Acts), second);
}

/// The titles of the help pages that the window's help button opens, one for each of its pages.
QStringList helpTitles(QWidget& window)
{
    auto* pages = window.findChild<QTabWidget*>("pages");
    QStringList titles;
    // A window without a tab widget counts as one page, so its help is opened once.
    for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
        if (pages)
            pages->setCurrentIndex(page);
        // The page is switched before the click because the help depends on the page that is
        // shown.
        click(window, "help");
        titles += control<QTextBrowser>(window, "helpPage").documentTitle();
    }
    return titles;
}

/// An exception must not pass through the event loop.
QStringList guarded(QStringList (*titles)(QWidget&), QWidget& window)
{
    try {
        return titles(window);
    } catch (const std::exception& error) {
        // Records the failure without leaving the function, so the window can still be closed and
        // the remaining commands are tried.
        ADD_FAILURE() << error.what();
        return {};
    }
}

TEST_F(MainFrame, EveryCommandOpensItsWindowAndItsHelpFindsEachPage)
{
    const CommandTable openers = commandTable();
    std::set<Command> offered;
    for (const RibbonTabSpec& tab : ribbonTable()) {
        for (const RibbonGroupSpec& group : tab.groups) {
            for (const RibbonCommandSpec& spec : group.commands) {
                EXPECT_TRUE(openers.contains(spec.command)) << commandName(spec.command).toStdString();
                offered.insert(spec.command);
            }
        }
    }
    if (!QFile::exists(buildPath("bin/Editor")))
        offered.erase(
            Command::ReportTemplates); // it waits for the editor, see ReportTemplatesNeedTheEditorProgram
    // Gathered while the windows open and compared at the end, so a command that is offered but
    // opens nothing is found too.
    std::set<Command> opened;
    inEveryRibbonWindow([&](QWidget& window, Command command) {
        opened.insert(command);
        const QStringList titles = guarded(helpTitles, window);
        EXPECT_FALSE(titles.isEmpty());
        // A window without a page of its own would be shown the contents, which have no title.
        EXPECT_FALSE(titles.contains(QString())) << titles.join(", ").toStdString();
    });
    EXPECT_EQ(opened, offered);
}

TEST_F(MainFrame, F1TellsOfTheMainWindowAndTheHelpButtonListsEveryPage)
{
    QTest::keyClick(&frame(), Qt::Key_F1);
    auto& page = control<QTextBrowser>(frame(), "helpPage");
    EXPECT_EQ(page.documentTitle(), "Главное окно и режимы доступа");
    click(frame(), commandName(Command::Help));
    // The Help command loads the contents into the same browser, so the reference taken after F1
    // still serves.
    EXPECT_TRUE(page.toPlainText().startsWith("Содержание"));
}

TEST_F(MainFrame, StaysOpenWhileAnEditorRefusesToClose)
{
    const auto willing = openEditor(frame(), Command::Acts);
    const auto unsaved = openEditor(frame(), Command::Calculations);
    unsaved->refuses = true;
    EXPECT_FALSE(frame().close());
    settle();
    // The editor that agreed is gone although the frame stayed open: a refusal does not bring back
    // windows already closed.
    EXPECT_FALSE(willing);
    // An assertion, because the lines below use the pointer and would crash on null.
    ASSERT_TRUE(unsaved && unsaved->isVisible() && frame().isVisible());

    unsaved->refuses = false;
    EXPECT_TRUE(frame().close());
    settle();
    EXPECT_FALSE(unsaved);
}

TEST_F(MainFrame, AboutBoxShowsTheVersionsAndLinksOnlyToTheWeb)
{
    // Only a web address may become a link. The first entry is markup with a file address, which
    // has to appear as plain text and not be interpreted.
    const std::pair<QString, Qt::TextFormat> addresses[] = {{"<a href=file:///bin/sh>x</a>", Qt::PlainText},
                                                            {"https://example.org/support", Qt::RichText}};
    for (const auto& [address, format] : addresses) {
        execute("update SETTINGS set BUILD=12345, SUPPORT_URL='" + address + "'");
        // Connects after the change, so that the window opens in a session that began with the new
        // settings.
        connectAs(AccessMode::Viewer);
        inModalWindow([&] { clickRibbon(Command::About); },
                      [&, format = format](QWidget& about) {
                          EXPECT_THAT(textOf(about, "programVersion").toStdString(),
                                      testing::MatchesRegex("[0-9]+(\\.[0-9]+){3}"));
                          EXPECT_EQ(textOf(about, "databaseVersion"), "12345");
                          EXPECT_EQ(control<QLabel>(about, "supportLink").textFormat(), format);
                          screenshot(about, "about");
                          click(about, "close");
                      });
    }
}

} // namespace
