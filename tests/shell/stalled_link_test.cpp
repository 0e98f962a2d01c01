// Windows over a link to the server that stalls: they go on painting and answering, the wait has an end and
// a way out, and nothing typed is lost.

#include "support/program/stalled_link.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>

namespace {

// The command is given over a stalled link; it must end by itself with a message, and the ribbon
// must work again once whileStalled has returned.
TEST_F(StalledLink, AListThatGetsNoAnswerEndsWithTheMessageAndOpensNoWindowUntilTheServerAnswers)
{
    messages.expect("Сервер Базы данных не отвечает");
    QElapsedTimer waited;
    waited.start();
    const Seen seen = whileStalled([&] { clickRibbon(Command::Acts); });
    EXPECT_LT(waited.elapsed(), 8000);
    messages.verify();
    EXPECT_TRUE(seen.panel);
    EXPECT_GT(seen.framePaints, 0) << "the main window did not paint while the list waited";
    EXPECT_EQ(frame().editorWindow(Command::Acts), nullptr) << "a window on a list that was never read";

    // The next action connects again.
    QWidget& card = openFromRibbon(Command::Acts);
    EXPECT_EQ(card.windowTitle(), "Акт осмотра [ 1 из 5 ]");
}

TEST_F(StalledLink, TheWaitForASearchCanBeCutShortAndTheWindowStaysAsItWas)
{
    QWidget& card = openFromRibbon(Command::Acts);
    click(card, "mask");
    messages.expect("Ожидание ответа сервера Базы данных прервано");
    QElapsedTimer waited;
    waited.start();
    // The second function passed to whileStalled is given the waiting panel and presses its abort
    // button, so the message is the one for an interrupted wait and not the one for a silent
    // server.
    const Seen seen =
        whileStalled([&] { click(card, "search"); }, [](QWidget& panel) { click(panel, "abortWait"); });
    EXPECT_TRUE(seen.panel);
    EXPECT_LT(waited.elapsed(), 1900) << "«Прервать» did not end the wait before the deadline";
    messages.verify();
    EXPECT_TRUE(card.isVisible());

    // The same search again, with the mask as it was left: empty, it finds all five acts.
    click(card, "search");
    EXPECT_EQ(card.windowTitle(), "Акт осмотра [ 1 из 5 ]");
}

TEST_F(StalledLink, ASaveThatGetsNoAnswerKeepsTheEditsAndStoresThemAtTheNextTry)
{
    QWidget& card = openFromRibbon(Command::Acts);
    // Three clicks, for i = 1, 2 and 3, lead from the first act to the fourth, the one with ID 4
    // that the last query looks for.
    for (int i = 1; i < 4; ++i) // the first three have calculations, and cannot be changed
        click(card, "next");
    click(card, "edit");
    type(card, "place", "г. Верхнеозёрск, ул. Тихая, 7");
    messages.expect("Сервер Базы данных не отвечает");
    const Seen seen = whileStalled([&] { click(card, "save"); });
    messages.verify();
    EXPECT_TRUE(seen.panel);
    EXPECT_EQ(textOf(card, "place"), "г. Верхнеозёрск, ул. Тихая, 7");
    // count reads over a connection of its own, which does not pass through the relay and sees
    // only committed rows: 0 shows that the failed save left nothing behind.
    EXPECT_EQ(count("AKTS where PLACE='г. Верхнеозёрск, ул. Тихая, 7'"), 0);

    click(card, "save");
    EXPECT_EQ(count("AKTS where ID=4 and PLACE='г. Верхнеозёрск, ул. Тихая, 7'"), 1);
    EXPECT_FALSE(control(card, "save").isEnabled());
}

TEST_F(StalledLink, APriceListSearchShowsWhatItFoundAndPlaysNoHeldClickBackAfterwards)
{
    QWidget& window = openFromRibbon(Command::PartPrices);
    type(window, "name", "дверь");
    // The search starts and waits, at 1000 ms the click on close arrives and is held, and at 1700
    // ms the link forwards again. Both timers are set before the search, since its click does not
    // return until the wait is over.
    const Seen seen = whileStalled([&] {
        QTimer::singleShot(1000, [&] { click(window, "close"); }); // held while the search waits
        QTimer::singleShot(1700, [&] { relay.forward(); });
        click(window, "search");
    });
    EXPECT_TRUE(seen.panel);
    // A click played back would arrive through the event loop, so the events are let run before
    // the window is looked at.
    settle();
    EXPECT_TRUE(window.isVisible()) << "the click made while the search waited was played back";
    EXPECT_GT(control<QTreeView>(window, "parts").model()->rowCount(), 0);
}

/// The part prices' grid reads the parts it shows only as they are scrolled to: the found ones beyond the
/// first screens are read after the paint, on the worker.
TEST_F(StalledLink, PartsScrolledToOverAStalledLinkShowBlankUntilTheyAreReadAndTheWindowPaintsMeanwhile)
{
    // Must stay under 1024, the depth at which Firebird stops a recursive query.
    constexpr int kParts = 300;
    // Gives the numbers 1 to 300: the row 299 still passes I < 300 and adds 300. Each insert
    // carries its own copy, as a common table expression lives for one statement.
    const QString numbers = QString("with recursive N (I) as (select 1 from RDB$DATABASE union all "
                                    "select I + 1 from N where I < %1) ")
                                .arg(kParts);
    execute("insert into PARTS (ID, CHNMOD, CHN, CHNSYF, NAME) " + numbers +
            "select 20000000 + I, 'ST1', I, '00', 'Скоба ' || I from N; "
            "insert into PARTS_MOD (PARTS_ID, MOD_MOD_ID) " +
            numbers + "select 20000000 + I, 1 from N");
    QWidget& window = openFromRibbon(Command::PartPrices);
    type(window, "name", "скоба");
    click(window, "search");
    auto& grid = control<QTreeView>(window, "parts");
    ASSERT_EQ(grid.model()->rowCount(), kParts);
    const auto name = [&](int row) { return grid.model()->index(row, 3).data().toString(); };
    EXPECT_TRUE(name(0).startsWith("Скоба ")) << "the first screen was not read with the search";

    PaintCounter paints(window);
    int windowPaints = 0;
    QString shownMeanwhile;
    const Seen seen = whileStalled([&] {
        QTimer::singleShot(1500, [&] {
            window.update();
            // update() only asks for a paint; the events have to run before the count is read.
            QApplication::processEvents();
            windowPaints = paints.count();
            // Row 299, the last, is in view after the scroll but still unread.
            shownMeanwhile = name(kParts - 1);
            screenshot(window, "part-prices-reading");
        });
        QTimer::singleShot(1700, [&] { relay.forward(); });
        grid.scrollToBottom();
        QElapsedTimer clock;
        clock.start();
        // Runs events past 1700 ms, so that both timers fire while the action is still going on.
        while (clock.elapsed() < 1800)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }); // no message comes: the link forwards again before the deadline
    EXPECT_TRUE(seen.panel) << "nothing showed that the parts are being read";
    EXPECT_GT(windowPaints, 0) << "the window did not paint while its parts were read";
    EXPECT_EQ(shownMeanwhile, "…");
    settle();
    screenshot(window, "part-prices-read");
    for (int row = kParts - 20; row < kParts; ++row)
        EXPECT_TRUE(name(row).startsWith("Скоба ")) << row << ": " << name(row).toStdString();
}

/// A page's lists are read at its first show, and a calculation's rate when its currency is chosen.
TEST_F(StalledLink, APageShownAndACurrencyChosenWaitWithTheWindowPaintingUntilTheDeadline)
{
    QWidget& act = openFromRibbon(Command::Acts);
    waitsForTheDeadline([&] { showTab(act, "Оборудование"); });
    EXPECT_TRUE(act.isVisible());
    act.close();

    QWidget& calculation = openFromRibbon(Command::Calculations);
    click(calculation, "next");
    click(calculation, "edit");
    waitsForTheDeadline([&] { choose(calculation, "showCurrency", "Евро (EUR)"); });
    EXPECT_EQ(textOf(calculation, "showCurrency"), "Евро (EUR)") << "the choice was lost";
}

TEST_F(StalledLink, TheBackupAsksNothingOfAServerThatDoesNotAnswerAndTheWindowPaintsMeanwhile)
{
    connectThroughTheRelay(AccessMode::Sysdba);
    inModalWindow([&] { clickRibbon(Command::Backup); },
                  [&](QWidget& dialog) {
                      type(dialog, "backupFolder", scratchPath("копии по сети"));
                      messages.expect("Сервер Базы данных не отвечает");
                      const Seen seen = whileStalled([&] { click(dialog, "backup"); });
                      messages.verify();
                      EXPECT_TRUE(seen.panel);
                      // The message alone would not tell whether a backup had begun; the hidden
                      // progress shows that none is running.
                      EXPECT_FALSE(control(dialog, "backupProgress").isVisible());
                      // Closing the dialog ends its modal loop; without this the ribbon click
                      // would not return.
                      click(dialog, "close");
                  });
}

} // namespace
