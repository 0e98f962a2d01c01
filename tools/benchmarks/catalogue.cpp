/*
 * Measures the catalogue on a modification with 20,000 works and 20,000 parts: the search in its
 * two selection dialogs, and the select of the parts without a window. Both dialogs go through
 * `searchRows`, which presses Enter in the name field, turns the event loop until the rows are in
 * the grid, and also reports how long that loop was held. The references are bare fetches of the
 * same rows, which check their own row counts so that both sides are known to do the full work.
 */
#include "bench.h"

#include "db/records.h"
#include "db/tables/parts.h"
#include "documents/act_item.h"
#include "documents/calculation_item.h"
#include "refdata/catalogue/parts_selection.h"
#include "refdata/catalogue/works_selection.h"
#include "shared/grid/report_control.h"
#include "shared/skin.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// See large.sql.
constexpr qint64 kLargeModification = 9001;
constexpr int kPartsOfModification = 20'000;
constexpr int kWorksOfModification = 20'000;
constexpr double kWindowAllowanceMs = 100;
constexpr double kLongestHoldMs = 100;

/// The parts of the modification, each with its prices in roubles and dollars.
int fetchPartsBare()
{
    // A part gives one row for each of its two prices, so the parts come back doubled. The
    // condition on the currency stands in the join, which keeps parts without a price; the `+0`
    // keeps the server from using an index on that column.
    return bareFetch("select P.ID, P.CHNMOD, P.CHN, P.CHNSYF, P.NAME, P.FULL_NUM, M.MONEY_ID, "
                     "M.COST_0, M.DATE_0, M.SOURCE_ID from PARTS_MOD L "
                     "left join PARTS P on P.ID=L.PARTS_ID "
                     "left join PARTS_MONEY M on M.PARTS_ID=P.ID and M.MONEY_ID+0 in (1, 2) "
                     "where L.MOD_MOD_ID=9001");
}

/// From Enter in the dialog's name field to its painted grid of found rows, taking turns with the bare fetch
/// of the same rows, while a timer notes how long the event loop was held at a time.
QList<Measurement> searchRows(const char* name, QDialog& dialog, const char* gridName, int hits,
                              const TimedRun& bare)
{
    dialog.show();
    QApplication::processEvents();
    auto& grid = *dialog.findChild<CReportControl*>(gridName);
    QWidget& field = *dialog.findChild<QComboBox*>("name")->lineEdit();
    double longestHold = 0; // of the event loop, in any run
    bool warm = false;      // the first run warms the server's caches
    const TimedRun search = [&] {
        QElapsedTimer clock;
        clock.start();
        qint64 lastTurn = 0;
        double longest = 0;
        // Notes the time since the loop last came round. With ticks at 3 ms and then at 45 ms,
        // something held the loop for 42 ms between them.
        const auto turn = [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, static_cast<double>(now - lastTurn) / 1e6);
            lastTurn = now;
        };
        // The timer fires only while events are processed, so a late tick shows a held loop. It
        // also wakes the wait below, which could otherwise sleep past its limit of a minute.
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, turn);
        ticks.start(1);

        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&field, &enter);
        while (grid.rowCount() < hits && clock.elapsed() < 60'000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        grid.repaint();
        // Closes the last gap, so that the final repaint counts as a hold too.
        turn();
        const double milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        require(grid.rowCount() == hits, "every row found");
        // exchange gives the former value: false in the first run, whose hold is dropped, and true
        // in all later ones.
        if (std::exchange(warm, true))
            longestHold = std::max(longestHold, longest);
        return milliseconds;
    };
    const TurnTimes times = bestInTurns(search, bare);
    dialog.close();
    // The second row has the default factor 1 and no allowance, so the longest hold must itself
    // stay within 100 ms.
    return {{name, times.ours, times.reference, 2, kWindowAllowanceMs},
            {QString(name) + "-hold", longestHold, kLongestHoldMs}};
}

const Benchmark worksSearch("works-search", [] {
    const TimedRun bare = timed([] {
        const int rows = bareFetch("select A.ID, A.SOURCE_DOCS_ID, A.WORKS_NUM_ID, A.MODELS_ID, A.SIGN, "
                                   "A.IS_KOMPLEX, A.IS_USER, A.NUM_OP, A.CHN, A.NAME, A.NOTE, A.PARTS_NAME, "
                                   "A.IMG_LINK, A.IMG_POS, B.NORM from KOMP_MOD B join KOMPLEX A on "
                                   "A.ID=B.KOMPLEX_ID where B.MOD_MOD_ID=9001");
        require(rows == kWorksOfModification, "every work");
    });
    applySkin();
    CAktCardItem act;
    act.record.act.MOD_MOD_ID = kLargeModification;
    CWorksSelectDlg dialog(act, nullptr);
    return searchRows("works-search", dialog, "foundWorks", kWorksOfModification, bare);
});

void fetchPricedPartsBare()
{
    // 20,000 parts with two prices each must give 40,000 rows.
    require(fetchPartsBare() == 2 * kPartsOfModification, "every price");
}

const Benchmark partsSearch("parts-search", [] {
    applySkin();
    CConclCardItem calculation;
    calculation.NewRecord();
    calculation.record.act.MOD_MOD_ID = kLargeModification;
    calculation.record.concl.MONEY_ID = 1;
    CPartsSelectDlg dialog(calculation, nullptr);
    return searchRows("parts-search", dialog, "foundParts", kPartsOfModification,
                      timed(fetchPricedPartsBare));
});

const Benchmark partsSelect("parts-select", [] {
    const TimedRun ours = timed([] {
        const CTransactionGuard guard(fb::Access::Read);
        _PARTS parts;
        parts.Mode = PartsMode::OfTwoModifications;
        parts.ID = kLargeModification;
        parts.ConvertRules = std::make_shared<const ConvertRuleList>(
            ConvertRuleList{{.SRC_MONEY_ID = 1, .COEF = 1}, {.SRC_MONEY_ID = 2, .COEF = 75}});
        // Here the two price rows of a part are gathered into one record, so 40,000 fetched rows
        // become 20,000. The last record stands as a sample for the prices.
        require(DbSelect(parts) && parts.Rows.size() == kPartsOfModification &&
                    parts.Rows.back().PriceList.size() == 2,
                "every part with both prices");
    });
    const TurnTimes times = bestInTurns(ours, timed(fetchPricedPartsBare));
    return QList<Measurement>{{"parts-select", times.ours, times.reference, 1.5}};
});

} // namespace
