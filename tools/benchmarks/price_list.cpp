#include "bench.h"

#include "app/commands.h"
#include "shared/grid/report_control.h"
#include "shared/skin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

namespace {

// See large.sql: every tenth of its parts.
constexpr auto kWord = "кронштейн";
constexpr int kHits = 20'000;
constexpr double kWindowAllowanceMs = 100;
constexpr double kResidentLimitMb = 250;

/// From the click on "Искать" to the painted grid, in a window that has just listed the whole catalogue, so
/// that none of the parts found is read yet.
double timeToFoundParts(CMainFrame& frame)
{
    commandTable().at(Command::PartPrices)(frame);
    QWidget& window = *frame.editorWindow(Command::PartPrices);
    QApplication::processEvents();
    window.findChild<QLineEdit*>("name")->setText(kWord);
    auto& grid = *window.findChild<CReportControl*>("parts");

    QElapsedTimer timer;
    timer.start();
    window.findChild<QPushButton*>("search")->click();
    grid.repaint();
    const double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    require(grid.rowCount() >= kHits, "every part found");
    window.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return milliseconds;
}

const Benchmark priceList("price-list", [] {
    applySkin();
    restartPeak();
    const double before = peakResidentMb();
    CMainFrame frame(commandTable());
    const TurnTimes times = bestInTurns(
        [&] { return timeToFoundParts(frame); }, timed([] {
            require(bareFetch(QString("select ID from PARTS where NAME containing '%1'").arg(kWord)) >= kHits,
                    "every part found");
        }));
    return QList<Measurement>{{"price-list", times.ours, times.reference, 2, kWindowAllowanceMs},
                              {"price-list-resident", peakResidentMb(), before, 0, kResidentLimitMb, "MB"}};
});

} // namespace
