/*
 * Drives the contract card through its controls and compares the result with the database and with
 * a printed file. One test takes a contract from refused saves through a valid one to a search by
 * mask and its deletion; the other prints an existing contract from a small template. Expected
 * messages are registered before the click that raises them, and windows opened from the card are
 * handled inside the call that opens them.
 */
#include "platform/desktop.h"
#include "reports/engine/rtf_text.h"
#include "support/program/program_test.h"

namespace {

using ContractCard = ProgramTest;

TEST_F(ContractCard, CreatesFindsAndDeletes)
{
    connectAs(AccessMode::User);
    QWidget& card = openFromRibbon(Command::Contracts);
    screenshot(card, "card-contracts");
    messages.expect("Данные не могут быть удалены.");
    click(card, "delete");

    click(card, "create");
    EXPECT_EQ(textOf(card, "currency"), "Российский рубль (RUB)");
    type(card, "number", "7/ё");
    type(card, "fee", "1 234,5");
    type(card, "text", "первая\nвторая");
    choose(card, "firm", "ООО «Демо-Экспертиза»");
    // The client is created from within the unsaved contract, and the card's list must offer it
    // once that window closes.
    inModalWindow([&] { click(card, "clientLink"); },
                  [](QWidget& clients) {
                      click(clients, "create");
                      type(clients, "surname", "Новосёлов");
                      click(clients, "save");
                      click(clients, "close");
                  });
    // Only the surname was filled in, yet the text of the item keeps two trailing spaces.
    choose(card, "client", "Новосёлов  ");
    // The signing date is still empty here; with it typed below, the next refusal is about the
    // term instead.
    messages.expect("Внесите все необходимые данные.");
    click(card, "save");
    type(card, "signed", "5.3.21");
    // A term that ends before it begins is refused, and nothing is stored.
    type(card, "begins", "10.3.21");
    type(card, "ends", "9.3.21");
    messages.expect("Дата окончания срока действия не может быть раньше даты его начала.");
    click(card, "save");
    // Two contracts existed before, so the refused one has added nothing; the enabled button lets
    // the user correct the dates and try again.
    EXPECT_EQ(count("DOGOVORS"), 2);
    EXPECT_TRUE(control(card, "save").isEnabled());
    type(card, "ends", "");
    click(card, "save");
    EXPECT_EQ(textOf(card, "fee"), "1 234,50");
    // Shows how typed text is stored: "1 234,5" as 1234.5, "5.3.21" as 2021-03-05, and the cleared
    // end date as null.
    EXPECT_EQ(value<QString>(
                  "select TEXT from DOGOVORS where HONORAR=1234.5 and WR_DATE='2021-03-05' and CLIENTS_ID>6 "
                  "and END_DATE is null and MONEY_ID=1"),
              "первая\nвторая");
    showTab(card, "Список договоров");
    screenshot(card, "card-contracts-list");

    click(card, "mask");
    type(card, "signedTo", "31.12.2021");
    screenshot(card, "card-contracts-mask");
    click(card, "search");
    // The mask narrows the card to the contract signed on 5 March 2021, so the deletion below
    // removes that one and the count returns to 2.
    EXPECT_EQ(card.windowTitle() + textOf(card, "number"), "Договор [ 1 из 1 ]7/ё");
    messages.expect("Данные будут удалены.", MessageResult::Yes);
    click(card, "delete");
    EXPECT_EQ(count("DOGOVORS"), 2);
}

TEST_F(ContractCard, PrintsTheContractWithItsClientAndFirm)
{
    // Each bracketed number is a field; in order they become the number, client, firm, fee and
    // currency of the contract.
    execute("insert into REPORTS (ID, TYPE, NAME, POS, BODY) values (950, 2, 'Договор кратко', 90, "
            "'{\\rtf1 [52] [611] [100] [660] [312]}')");
    connectAs(AccessMode::Viewer);
    QStringList opened;
    // Records the path instead of opening the document in another program.
    const DocumentOpener previous = setDocumentOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    QWidget& card = openFromRibbon(Command::Contracts);
    EXPECT_EQ(textOf(card, "number"), "Д-2024/01");
    inModalWindow([&] { click(card, "report"); },
                  [&](QWidget& dialog) {
                      choose(dialog, "template", "Договор кратко");
                      // The slash of "Д-2024/01" becomes an underscore, since in a file name it
                      // would separate folders.
                      EXPECT_EQ(textOf(dialog, "fileName"), "Договор кратко (№ Д-2024_01)");
                      type(dialog, "folder", scratchPath("договоры"));
                      click(dialog, "create");
                  });
    // Put back before the ASSERT, which leaves the test at once when it fails, while the opener
    // refers to a local variable.
    setDocumentOpener(previous);
    ASSERT_EQ(opened, QStringList{scratchPath("договоры/Договор кратко (№ Д-2024_01).rtf")});
    EXPECT_EQ(readFile(opened.front()),
              "{\\rtf1 " + EscapeRtfText(u"Д-2024/01") + ' ' + EscapeRtfText(u"Ясенев Пётр Ильич") + ' ' +
                  EscapeRtfText(u"ООО «Демо-Экспертиза»") + " 5 500,00 " + EscapeRtfText(u"руб.") + "}");
}

} // namespace
