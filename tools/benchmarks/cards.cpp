#include "bench.h"

#include "app/commands.h"
#include "db/session.h"
#include "shared/grid/report_control.h"
#include "shared/skin.h"
#include "valuation/act/act_card.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeView>

namespace {

constexpr int kLargeListSize = 20'000;
constexpr double kWindowAllowanceMs = 100;

/// From the command to the painted list page, which is the last, taking turns with the bare fetch.
TurnTimes timeToList(Command command, const TimedRun& bare)
{
    applySkin();
    CMainFrame frame(commandTable());
    const TimedRun list = timed([&] {
        commandTable().at(command)(frame);
        QWidget& card = *frame.editorWindow(command);
        auto& pages = *card.findChild<QTabWidget*>("pages");
        QApplication::processEvents();
        pages.setCurrentIndex(pages.count() - 1);
        QApplication::processEvents();
        card.repaint();
        require(card.findChild<QTreeView*>("list")->model()->rowCount() >= kLargeListSize,
                "every record listed");
        card.close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    return bestInTurns(list, bare);
}

const Benchmark clientList("client-list", [] {
    const TurnTimes times = timeToList(
        Command::Clients, timed([] {
            bareFetch("select ID, FIRM_CLIENT_ID, POSTS_ID, S_NAME||' '||F_NAME||' '||M_NAME from CLIENTS "
                      "order by UPPER(S_NAME)");
        }));
    return QList<Measurement>{{"client-list", times.ours, times.reference, 2, kWindowAllowanceMs}};
});

const Benchmark actList("act-list", [] {
    // What the window must read: the acts, and the names that its list shows and its page offers.
    const TimedRun bare = timed([] {
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the first query is written on two lines
        bareFetchAll(
            {"select ID, AKT_NUM, AKT_DATE, OWNER_ID, EXPERTS_ID, MOD_MOD_ID, CREATE_DATE, CREATE_USER, "
             "MODIFY_DATE, MODIFY_USER from AKTS order by UPPER(AKT_NUM)",
             "select * from CLIENTS", "select * from EXPERTS", "select * from MOD_MOD",
             "select * from COLORS", "select * from DOGOVORS", "select ID, NAME from BODY_TYPE"});
    });
    const TurnTimes times = timeToList(Command::Acts, bare);
    return QList<Measurement>{{"act-list", times.ours, times.reference, 2, kWindowAllowanceMs}};
});

constexpr qint64 kPhotoActId = 99'000'000;
constexpr double kPhotoResidentLimitMb = 300;

/// The photographs page of an act that has 30 of them, scrolled to the end and back twice.
const Benchmark actPhotos("act-photos", [] {
    // The files' bytes are let go before the window opens, which holds them once.
    const auto store = [](bool add) {
        CTransactionGuard guard(fb::Access::Write);
        DbRun([&](fb::Statement& statement) {
            if (!add) {
                statement.run("delete from AKTS where ID=?", kPhotoActId);
                return;
            }
            statement.run("insert into AKTS (ID, AKT_NUM, MOD_MOD_ID) values (?, 'Фото', 9001)", kPhotoActId);
            const QList<QByteArray> photos = cameraPhotographs();
            for (int i = 0; i < photos.size(); ++i) {
                statement.prepare("insert into AKTS_PHOTOS (ID, AKTS_ID, NOTE, PHOTO) values (?, ?, ?, ?)");
                statement.set(1, kPhotoActId + i);
                statement.set(2, kPhotoActId);
                statement.set(3, QString("Снимок %1").arg(i + 1));
                statement.set(4, fb::Blob::create(statement.transaction(), photos[i]));
                statement.execute();
            }
        });
        require(guard.commit(), "the act's photographs stored or removed");
    };
    store(true);
    applySkin();
    restartPeak();
    CMainFrame frame(commandTable());
    OpenAktCard(&frame, kPhotoActId, Opening::Modeless);
    QWidget& card = *frame.editorWindow(Command::Acts);
    card.resize(1366, 768);
    card.findChild<QTabWidget*>("pages")->setCurrentIndex(4);
    QApplication::processEvents();
    auto& grid = *card.findChild<CReportControl*>("photos");
    require(grid.rowCount() == kPhotoCount, "every photograph listed");
    QScrollBar& bar = *grid.verticalScrollBar();
    const auto scrollThrough = [&] {
        QElapsedTimer timer;
        timer.start();
        for (int value = 0; value <= bar.maximum(); value += std::max(1, bar.pageStep() / 2)) {
            bar.setValue(value);
            grid.viewport()->repaint();
        }
        bar.setValue(0);
        grid.viewport()->repaint();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    const double first = scrollThrough(); // decodes each picture at the size of its cell
    const double again = scrollThrough();
    const double resident = peakResidentMb();
    card.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    store(false);
    // Scrolling back over pictures already drawn decodes nothing, so it costs a small part of the first pass.
    return QList<Measurement>{{"act-photos", resident, kPhotoResidentLimitMb, 1, 0, "MB"},
                              {"act-photos-scroll", again, first, 0.1, kWindowAllowanceMs}};
});

} // namespace
