/*
 * Opens a card on act 4, gives the act a calculation behind the card's back and then presses
 * "edit". What the card read on opening is out of date by then, so the command itself must find
 * the new row, refuse the user and disable its buttons.
 */
#include "documents/act_item.h"
#include "shell/cards/card_sheet.h"
#include "support/program/program_test.h"

namespace {

/// The card commands over an act, with an empty page.
class BareActSheet final : public CardSheet<CAktCardItem> {
public:
    explicit BareActSheet(qint64 id)
        : CardSheet(Command::Acts, "Акт", std::make_unique<CAktCardItem>(), nullptr)
    {
        addPage<CCardPropertyPage>("Акт", Command::DataPage, DialogId::ActParametersPage, *this);
        start(id);
        present(*this);
    }
};

using ActProtection = ProgramTest;

TEST_F(ActProtection, AnActThatHasJustGotACalculationIsForAdministrators)
{
    connectAs(AccessMode::User);
    BareActSheet card(4);
    execute("insert into CONCLUSIONS (ID, AKTS_ID) values (900, 4)");
    messages.expect("Данные не могут быть изменены.");
    click(card, "edit");
    EXPECT_EQ(card.item().mode(), CardItemMode::View);
    EXPECT_FALSE(control(card, "edit").isEnabled() || control(card, "delete").isEnabled());
    // This must go through: a refused edit may not leave the act's row locked.
    execute("update AKTS set NOTE='not locked' where ID=4");

    connectAs(AccessMode::Admin);
    // The calculation is still there; only the access mode differs.
    BareActSheet administrators(4);
    click(administrators, "edit");
    EXPECT_EQ(administrators.item().mode(), CardItemMode::Edit);
}

} // namespace
