// The templates dialog, its parameters and the report dialog ask the server only through the program's
// worker, so that over a slow or stalled link they go on painting and taking their own messages.

#include "platform/desktop.h"
#include "reports/templates_dialog.h"
#include "support/program/program_test.h"
#include "support/program/stalled_link.h"
#include "support/window_thread_calls.h"

#include <QTreeWidget>

namespace {

class ReportsWindowThread : public ProgramTest {
protected:
    ReportsWindowThread() { connectAs(AccessMode::Admin); }
};

void select(const QWidget& dialog, const QString& text)
{
    auto& templates = control<QTreeWidget>(dialog, "templates");
    const auto found = templates.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    templates.setCurrentItem(found[0]);
}

void fillParameters(const QWidget& dialog, const char* button, const QString& name,
                    ExpectedMessages* messages = nullptr, const QString& taken = {})
{
    inModalWindow([&] { click(dialog, button); },
                  [&](QWidget& parameters) {
                      if (!taken.isEmpty()) {
                          type(parameters, "name", taken);
                          if (control(parameters, "type").isEnabled())
                              choose(parameters, "type", "Акт осмотра");
                          messages->expect("Шаблон с таким именем уже существует.");
                          click(parameters, "save");
                          messages->verify();
                      }
                      type(parameters, "name", name);
                      if (control(parameters, "type").isEnabled())
                          choose(parameters, "type", "Акт осмотра");
                      click(parameters, "save");
                  });
}

void expectNone(const WindowThreadCalls& calls)
{
    QStringList ways = calls.where();
    ways.removeDuplicates();
    EXPECT_EQ(calls.count(), 0) << ways.join('\n').toStdString();
}

TEST_F(ReportsWindowThread, TheTemplatesCommandsCallTheServerOnlyThroughTheWorker)
{
    const QString act = "Акт осмотра транспортного средства";
    const std::vector<std::pair<const char*, std::function<void(CReportsSelDlg&)>>> commands = {
        {"add, first with a name that is taken",
         [&](CReportsSelDlg& dialog) { fillParameters(dialog, "add", "Акт для суда", &messages, act); }},
        {"rename",
         [&](CReportsSelDlg& dialog) {
             select(dialog, "Акт для суда");
             fillParameters(dialog, "modify", "Акт для страховой");
         }},
        {"move",
         [](CReportsSelDlg& dialog) {
             select(dialog, "Акт для страховой");
             click(dialog, "moveUp");
             click(dialog, "moveDown");
         }},
        {"delete",
         [&](CReportsSelDlg& dialog) {
             select(dialog, "Акт для страховой");
             messages.expect("Вы действительно хотите удалить шаблон?", MessageResult::Yes);
             click(dialog, "remove");
         }},
        {"edit, with an editor that does not start",
         [&](CReportsSelDlg& dialog) {
             select(dialog, act);
             messages.expect("При запуске Редактора отчетов произошла ошибка.");
             click(dialog, "edit");
         }},
    };
    for (const auto& [what, use] : commands) {
        SCOPED_TRACE(what);
        CReportsSelDlg dialog(&frame(), scratchPath("no-editor"));
        present(dialog);
        const WindowThreadCalls calls;
        use(dialog);
        messages.verify();
        expectNone(calls);
    }
    EXPECT_EQ(count("REPORTS where NAME starting with 'Акт для'"), 0);
    EXPECT_EQ(value<int>("select POS from REPORTS where ID=1"), 0);
}

/// A report printed from each card, from the dialog that offers its templates to the file written.
TEST_F(ReportsWindowThread, AReportFromEachCardCallsTheServerOnlyThroughTheWorker)
{
    QStringList opened;
    const DocumentOpener previous = setDocumentOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    for (const Command command : {Command::Acts, Command::Calculations, Command::Contracts}) {
        SCOPED_TRACE(static_cast<int>(command));
        QWidget& card = openFromRibbon(command);
        const WindowThreadCalls calls;
        inModalWindow([&] { click(card, "report"); },
                      [&](QWidget& dialog) {
                          EXPECT_NE(textOf(dialog, "template"), "");
                          type(dialog, "folder", scratchPath("Отчеты"));
                          click(dialog, "create");
                      });
        expectNone(calls);
        card.close();
    }
    setDocumentOpener(previous);
    EXPECT_EQ(opened.size(), 3);
}

using StalledReportsLink = StalledLink;

TEST_F(StalledReportsLink, ATemplateAddedWithoutAnAnswerPaintsOnAndKeepsItsParameters)
{
    connectAs(AccessMode::Admin);
    LoginServer = relay.server();
    DbConnect();
    CReportsSelDlg dialog(&frame(), scratchPath("no-editor"));
    present(dialog);
    inModalWindow([&] { click(dialog, "add"); },
                  [&](QWidget& parameters) {
                      type(parameters, "name", "Акт для суда");
                      choose(parameters, "type", "Акт осмотра");
                      messages.expect("Сервер Базы данных не отвечает");
                      const Seen seen = whileStalled([&] { click(parameters, "save"); });
                      messages.verify();
                      EXPECT_TRUE(seen.panel);
                      EXPECT_GT(seen.framePaints, 0) << "the main window did not paint while the save waited";
                      EXPECT_TRUE(parameters.isVisible());
                      EXPECT_EQ(textOf(parameters, "name"), "Акт для суда");
                      click(parameters, "save");
                  });
    EXPECT_EQ(count("REPORTS where NAME='Акт для суда' and TYPE=0"), 1);
}

} // namespace
