/*
 * Measures two things on one long calculation of the large database: reading it whole into a
 * record, and changing one cell in its open card. The load is set against bare selects of the same
 * tables, the edit against a plain repaint of the same grid. Both take turns with their reference,
 * and the results are checked after the timing, so that a run which did too little cannot pass as
 * a quick one.
 */
#include "bench.h"

#include "app/commands.h"
#include "documents/calculation_item.h"
#include "shared/grid/report_control.h"
#include "shared/skin.h"
#include "shell/main_frame.h"
#include "valuation/calculation/calculation_card.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// The bare queries below spell out the same number in their text, so the two must change together.
constexpr qint64 kLongCalculation = 100'000; // see large.sql

const Benchmark calcLoad("calc-load", [] {
    constexpr int kRuns = 30;
    CConclCardItem item;
    const TimedRun ours = timed([&] { require(item.LoadRecord(kLongCalculation), "the calculation"); });
    const TimedRun bare = timed([] {
        bareFetchAll({"select * from CONCLUSIONS where ID=100000", "select * from AKTS where ID=100000",
                      "select * from MOD_MOD where ID=9001", "select * from AKTS_WORKS where AKTS_ID=100000",
                      "select * from CONCL_WORKS where CONCLUSIONS_ID=100000",
                      "select * from GROUP_WORKS_CONCL_MONEY where CONCLUSIONS_ID=100000",
                      "select * from CONCL_PARTS where CONCL_ID=100000",
                      "select * from CONCL_MATS where CONCL_ID=100000",
                      "select * from CONCL_MOD_COST where CONCL_ID=100000",
                      "select * from CONCL_GODN_OSTAT where CONCL_ID=100000"});
    });
    const TurnTimes times = bestInTurns(ours, bare, kRuns);
    // One item serves every run, so this looks at what the last load left in it.
    require(item.record.works.size() == 300 && item.record.parts.size() == 200 &&
                worksTotal(item.record.concl) > 0,
            "its rows and totals");
    return QList<Measurement>{{"calc-load", times.ours, times.reference, 2}};
});

constexpr int kEditRuns = 20;

/// A key pressed and let go, as the widget would receive it with the focus.
void press(QWidget& receiver, Qt::Key key)
{
    // sendEvent delivers at once and returns when the key is handled, so the caller can look for
    // its effect on the next line.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&receiver, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&receiver, &up);
}

/// On the works page of the long calculation: the hours of one work typed and committed with Enter, until the
/// grid with its sums is painted again, against a plain repaint of that grid.
const Benchmark cellEdit("cell-edit", [] {
    applySkin();
    CMainFrame frame(commandTable());
    OpenConclCard(&frame, kLongCalculation, Opening::Modeless);
    QWidget& card = *frame.editorWindow(Command::Calculations);
    card.resize(1366, 768);
    QApplication::processEvents();
    card.findChild<QAbstractButton*>("edit")->click();
    card.findChild<QTabWidget*>("pages")->setCurrentIndex(1);
    QApplication::processEvents();
    const auto grids = card.findChildren<CReportControl*>("grid");
    // More than one page may hold a control named "grid"; the visible one belongs to the page just
    // chosen, once the events above have shown it.
    const auto shown = std::ranges::find_if(grids, &QWidget::isVisible);
    require(shown != grids.end(), "the works page shown");
    CReportControl& grid = **shown;
    constexpr int kHours = 5; // the column "Н/ч*K"
    const int row = 1;        // the first work, below its group's caption
    require(grid.recordAt(row) != nullptr, "a work in the second row");

    int edits = 0;
    const TimedRun ours = timed([&] {
        grid.setFocus();
        grid.focusCell(row, kHours);
        press(grid, Qt::Key_F2);
        auto* editor = grid.findChild<QLineEdit*>("cellEditor");
        require(editor && editor->isVisible(), "an open cell editor");
        // The text alternates so that each run changes the value: the first types 2, the second 3,
        // the third 2 again.
        editor->setText(++edits % 2 ? "2" : "3");
        press(*editor, Qt::Key_Return);
        // Deferred deletions wait for an event loop that the timed work does not return to. Left
        // alone, the old editor would still be a child of the grid, and findChild could give it to
        // the next run.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor
        grid.viewport()->repaint();
    });
    const TurnTimes times = bestInTurns(ours, timed([&] { grid.viewport()->repaint(); }), kEditRuns);
    // Twenty runs and the warming one make 21 edits; 21 is odd, so the cell must end with "2,00".
    require(grid.model()->index(row, kHours).data().toString() == (edits % 2 ? "2,00" : "3,00"),
            "the typed hours shown");
    return QList<Measurement>{{"cell-edit", times.ours, times.reference, 3}};
});

} // namespace
