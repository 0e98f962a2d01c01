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
constexpr int kRuns = 3;
constexpr double kWindowAllowanceMs = 100;
constexpr double kLongestHoldMs = 100;

/// The parts of the modification, each with its prices in roubles and dollars.
int fetchPartsBare()
{
    return bareFetch("select P.ID, P.CHNMOD, P.CHN, P.CHNSYF, P.NAME, P.FULL_NUM, M.MONEY_ID, "
                     "M.COST_0, M.DATE_0, M.SOURCE_ID from PARTS_MOD L "
                     "left join PARTS P on P.ID=L.PARTS_ID "
                     "left join PARTS_MONEY M on M.PARTS_ID=P.ID and M.MONEY_ID+0 in (1, 2) "
                     "where L.MOD_MOD_ID=9001");
}

struct SearchTimes {
    double toPaintedGrid = std::numeric_limits<double>::max(); ///< the best run's
    double longestHold = 0;                                    ///< of the event loop, in any run
};

/// From Enter in the dialog's name field to its painted grid of found rows, while a timer notes how long the
/// event loop was held at a time.
SearchTimes timeSearch(QDialog& dialog, const char* gridName, int hits)
{
    dialog.show();
    QApplication::processEvents();
    auto& grid = *dialog.findChild<CReportControl*>(gridName);
    QWidget& name = *dialog.findChild<QComboBox*>("name")->lineEdit();
    SearchTimes times;
    for (int run = 0; run <= kRuns; ++run) {
        QElapsedTimer clock;
        clock.start();
        qint64 lastTurn = 0;
        double longest = 0;
        const auto turn = [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, static_cast<double>(now - lastTurn) / 1e6);
            lastTurn = now;
        };
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, turn);
        ticks.start(1);

        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&name, &enter);
        while (grid.rowCount() < hits && clock.elapsed() < 60'000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        grid.repaint();
        turn();
        const double milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        require(grid.rowCount() == hits, "every row found");
        if (run > 0) { // the first warms the server's caches
            times.toPaintedGrid = std::min(times.toPaintedGrid, milliseconds);
            times.longestHold = std::max(times.longestHold, longest);
        }
    }
    dialog.close();
    return times;
}

QList<Measurement> searchRows(const char* name, const SearchTimes& times, double bare)
{
    return {{name, times.toPaintedGrid, bare, 2, kWindowAllowanceMs},
            {QString(name) + "-hold", times.longestHold, kLongestHoldMs}};
}

const Benchmark worksSearch("works-search", [] {
    const double bare = bestTime([] {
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
    return searchRows("works-search", timeSearch(dialog, "foundWorks", kWorksOfModification), bare);
});

const Benchmark partsSearch("parts-search", [] {
    const double bare =
        bestTime([] { require(fetchPartsBare() == 2 * kPartsOfModification, "every price"); });
    applySkin();
    CConclCardItem calculation;
    calculation.NewRecord();
    calculation.record.act.MOD_MOD_ID = kLargeModification;
    calculation.record.concl.MONEY_ID = 1;
    CPartsSelectDlg dialog(calculation, nullptr);
    return searchRows("parts-search", timeSearch(dialog, "foundParts", kPartsOfModification), bare);
});

const Benchmark partsSelect("parts-select", [] {
    const double ours = bestTime([] {
        const CTransactionGuard guard(fb::Access::Read);
        _PARTS parts;
        parts.Mode = PartsMode::OfTwoModifications;
        parts.ID = kLargeModification;
        parts.ConvertRules = std::make_shared<const ConvertRuleList>(
            ConvertRuleList{{.SRC_MONEY_ID = 1, .COEF = 1}, {.SRC_MONEY_ID = 2, .COEF = 75}});
        require(DbSelect(parts) && parts.Rows.size() == kPartsOfModification &&
                    parts.Rows.back().PriceList.size() == 2,
                "every part with both prices");
    });
    const double bare =
        bestTime([] { require(fetchPartsBare() == 2 * kPartsOfModification, "every price"); });
    return QList<Measurement>{{"parts-select", ours, bare, 1.5}};
});

} // namespace
