#include "bench.h"

#include "app/commands.h"
#include "shared/skin.h"

#include <QApplication>
#include <QTabWidget>
#include <QTreeView>

namespace {

constexpr int kLargeListSize = 20'000;
constexpr double kWindowAllowanceMs = 100;

/// From the command to the painted list page, which is the last.
double timeToList(Command command)
{
    applySkin();
    CMainFrame frame(commandTable());
    return bestTime([&] {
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
}

const Benchmark clientList("client-list", [] {
    const double bare = bestTime([] {
        bareFetch("select ID, FIRM_CLIENT_ID, POSTS_ID, S_NAME||' '||F_NAME||' '||M_NAME from CLIENTS "
                  "order by UPPER(S_NAME)");
    });
    return QList<Measurement>{{"client-list", timeToList(Command::Clients), bare, 2, kWindowAllowanceMs}};
});

} // namespace
