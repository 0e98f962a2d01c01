/*
 * Measures how card windows place and size themselves: where one goes when it unfolds near the
 * lower edge of the screen, and how tall cards open with and without grids. Positions are compared
 * by the frame, title bar included, within the area the desktop leaves free.
 */
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"

#include <QHeaderView>
#include <QScreen>

namespace {

using CardWindow = ProgramTest;

TEST_F(CardWindow, GrowsUpwardsWhereTheScreenEndsBelowIt)
{
    QWidget& card = openFromRibbon(Command::Clients);
    const QRect screen = card.screen()->availableGeometry();
    const int folded = card.frameGeometry().height();
    // Leaves only a few lines below the frame, far fewer than unfolding needs.
    card.move(card.x(), screen.bottom() - folded - 10);

    click(card, "expander");
    const QRect grown = card.frameGeometry();
    ASSERT_GT(grown.height(), folded + 150);
    // As far up as it must go, and no further than the top of the screen.
    EXPECT_EQ(grown.top(), std::max(screen.top(), screen.bottom() + 1 - grown.height()));

    // Folding again shortens the card from below and does not bring it back down.
    const int top = grown.top();
    click(card, "expander");
    EXPECT_EQ(card.frameGeometry().top(), top);
}

TEST_F(CardWindow, OpensTallWhenItsPagesHaveGridsAndAsLargeAsItNeedsOtherwise)
{
    QWidget& calculation = openFromRibbon(Command::Calculations);
    auto& rates = control<CReportControl>(calculation, "hourRates");
    const int shown = gridRows(rates).size();
    ASSERT_GE(shown, 5);
    settle();
    // Every hour rate of the demonstration profile at once, on the smallest screen.
    const QRect last = rates.visualRect(rates.model()->index(shown - 1, rates.header()->logicalIndexAt(0)));
    // The rectangle of a hidden cell is empty, so that is ruled out first. The column is the one
    // at the left edge, whichever it is after reordering.
    EXPECT_TRUE(!last.isEmpty() && rates.viewport()->rect().contains(last)) << calculation.height();
    const QRect screen = calculation.screen()->availableGeometry();
    EXPECT_GT(calculation.height(), calculation.minimumSizeHint().height());
    EXPECT_LE(calculation.frameGeometry().height(), screen.height());

    QWidget& client = openFromRibbon(Command::Clients);
    EXPECT_LE(client.height(), client.sizeHint().height());
}

} // namespace
