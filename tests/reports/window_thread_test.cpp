// A template added and a report printed ask the server only through the program's worker, so that over a slow
// or stalled link the windows go on painting and taking their own messages.

#include "platform/desktop.h"
#include "reports/templates_dialog.h"
#include "support/program/program_test.h"
#include "support/program/stalled_link.h"
#include "support/window_thread_calls.h"

namespace {

class ReportsWindowThread : public ProgramTest {
protected:
    ReportsWindowThread() { connectAs(AccessMode::Admin); }
};

void expectNone(const WindowThreadCalls& calls)
{
    QStringList ways = calls.where();
    ways.removeDuplicates();
    EXPECT_EQ(calls.count(), 0) << ways.join('\n').toStdString();
}

/// A new template, first with a name that its type has already: the name is sought and the template stored.
TEST_F(ReportsWindowThread, ATemplateIsAddedOnlyThroughTheWorker)
{
    CReportsSelDlg dialog(&frame(), scratchPath("no-editor"));
    present(dialog);
    const WindowThreadCalls calls;
    inModalWindow([&] { click(dialog, "add"); },
                  [&](QWidget& parameters) {
                      type(parameters, "name", "Акт осмотра транспортного средства");
                      choose(parameters, "type", "Акт осмотра");
                      messages.expect("Шаблон с таким именем уже существует.");
                      click(parameters, "save");
                      messages.verify();
                      type(parameters, "name", "Акт для суда");
                      click(parameters, "save");
                  });
    expectNone(calls);
    EXPECT_EQ(count("REPORTS where NAME='Акт для суда' and TYPE=0 and POS=1"), 1);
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
    connectThroughTheRelay(AccessMode::Admin);
    CReportsSelDlg dialog(&frame(), scratchPath("no-editor"));
    present(dialog);
    inModalWindow([&] { click(dialog, "add"); },
                  [&](QWidget& parameters) {
                      type(parameters, "name", "Акт для суда");
                      choose(parameters, "type", "Акт осмотра");
                      waitsForTheDeadline([&] { click(parameters, "save"); });
                      EXPECT_TRUE(parameters.isVisible());
                      EXPECT_EQ(textOf(parameters, "name"), "Акт для суда");
                      click(parameters, "save");
                  });
    EXPECT_EQ(count("REPORTS where NAME='Акт для суда' and TYPE=0"), 1);
}

} // namespace
