#include "support/program/program_test.h"

#include <QScreen>

namespace {

using CardWindow = ProgramTest;

TEST_F(CardWindow, GrowsUpwardsWhereTheScreenEndsBelowIt)
{
    QWidget& card = openFromRibbon(Command::Clients);
    const QRect screen = card.screen()->availableGeometry();
    const int folded = card.frameGeometry().height();
    card.move(card.x(), screen.bottom() - folded - 10);

    click(card, "expander");
    const QRect grown = card.frameGeometry();
    ASSERT_GT(grown.height(), folded + 150);
    // As far up as it must go, and no further than the top of the screen.
    EXPECT_EQ(grown.top(), std::max(screen.top(), screen.bottom() + 1 - grown.height()));

    const int top = grown.top();
    click(card, "expander");
    EXPECT_EQ(card.frameGeometry().top(), top);
}

} // namespace
