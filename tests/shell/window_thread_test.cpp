// The windows ask the server only through the program's worker: what each command of a window reads or writes
// goes there, so that over a slow or stalled link the window goes on painting and taking its own messages.

#include "db/caches.h"
#include "db/records.h"
#include "db/settings.h"
#include "documents/act_item.h"
#include "documents/calculation_item.h"
#include "refdata/catalogue/material_editor.h"
#include "refdata/catalogue/materials_selection.h"
#include "refdata/catalogue/model_chooser.h"
#include "refdata/catalogue/part_editor.h"
#include "refdata/catalogue/parts_selection.h"
#include "refdata/catalogue/work_editor.h"
#include "refdata/catalogue/works_selection.h"
#include "reports/report_type_dialog.h"
#include "reports/templates_dialog.h"
#include "shared/grid/report_control.h"
#include "support/grids.h"
#include "support/program/program_test.h"
#include "support/program/selection_windows.h"
#include "support/window_thread_calls.h"
#include "valuation/wear/norm_dialog.h"
#include "valuation/wear/wear_dialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using WindowThread = ProgramTest;

/// A window of the ribbon and what a user does in it, one step after another.
struct WindowUse {
    const char* what;
    Command command;
    // Runs with the window open and the calls being counted; a message it expects must be
    // announced before the click that raises it, and is verified at the latest after it returns.
    std::function<void(QWidget& window, ExpectedMessages& messages)> use;
};

// Shows the pages one after another, since a page reads its lists when it is first shown, and goes
// back to the first so that the next step starts there. The cards call it again after a move or in
// editing, when a page may read anew.
void everyTab(QWidget& card)
{
    auto& pages = control<QTabWidget>(card, "pages");
    for (int page = 0; page < pages.count(); ++page)
        pages.setCurrentIndex(page);
    pages.setCurrentIndex(0);
}

void leaveField(const QWidget& window, const QString& name)
{
    // Sent straight to the field, whether or not it has the focus, with the reason that the Tab
    // key gives. sendEvent returns after the handling, so the event can live on the stack.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&control(window, name), &leaving);
}

/// Opens each window, lets it do what the table says, and names every call that it made on the windows'
/// thread with the way that led to it.
void requireNoWindowThreadCalls(ExpectedMessages& messages, const std::vector<WindowUse>& uses,
                                const std::function<QWidget&(Command)>& open)
{
    for (const WindowUse& use : uses) {
        SCOPED_TRACE(use.what);
        // Made before the window opens, so that the reads of the opening count too, and anew for
        // each window, so that one window's calls are not put down to the next.
        const WindowThreadCalls calls;
        QWidget& window = open(use.command);
        use.use(window, messages);
        messages.verify();
        window.close();
        // Work that the closing leaves to the event loop still belongs to this window and has to
        // run before the count.
        settle();
        QStringList ways = calls.where();
        // Shortens the report only: the same way taken twice is named once, while count still
        // tells 2.
        ways.removeDuplicates();
        EXPECT_EQ(calls.count(), 0) << ways.join('\n').toStdString();
    }
}

/// The cards, from opening to leaving: every page, the move to another record, editing, saving, deleting.
TEST_F(WindowThread, TheCardsCallTheServerOnlyThroughTheWorker)
{
    const std::vector<WindowUse> cards = {
        {"act", Command::Acts,
         [](QWidget& card, ExpectedMessages& messages) {
             everyTab(card);
             for (int i = 1; i < 4; ++i) // the first three have calculations
                 click(card, "next");
             everyTab(card);
             click(card, "edit");
             everyTab(card);
             type(card, "place", "г. Верхнеозёрск, ул. Тихая, 7");
             click(card, "save");
             // The save ended the editing, so it is begun again for the deletion, which is
             // answered with No, and for the edit after it.
             click(card, "edit");
             messages.expect("Данные будут удалены.", MessageResult::No);
             click(card, "delete");
             type(card, "place", "г. Верхнеозёрск, ул. Тихая, 9");
             // The unsaved place makes the move to the last act ask first; after the answer the
             // edit is over, and the click on first raises no second question.
             messages.expect("Данные были изменены.", MessageResult::No);
             click(card, "last");
             click(card, "first");
         }},
        {"calculation", Command::Calculations,
         [](QWidget& card, ExpectedMessages& messages) {
             everyTab(card);
             click(card, "next");
             click(card, "edit");
             everyTab(card);
             messages.expect("курс", MessageResult::Ok);
             choose(card, "showCurrency", "Евро (EUR)");
             // Verified here and not only at the end, so that the message is tied to the euro and
             // not to the dollar chosen next.
             messages.verify();
             choose(card, "showCurrency", "Доллар США (USD)");
             type(card, "date", "18.09.2024");
             // Leaving the field is a step of its own: what the card does at that moment, before
             // the save, is counted too.
             leaveField(card, "date");
             click(card, "save");
         }},
        {"client", Command::Clients,
         [](QWidget& card, ExpectedMessages& messages) {
             click(card, "expander");
             click(card, "next");
             click(card, "edit");
             everyTab(card);
             type(card, "surname", "Проверкин");
             messages.expect("Данные были изменены.", MessageResult::No);
             click(card, "mask");
         }},
        {"expert", Command::Experts, [](QWidget& card, ExpectedMessages&) { everyTab(card); }},
        {"client's firm", Command::ClientFirms,
         [](QWidget& card, ExpectedMessages& messages) {
             everyTab(card);
             click(card, "edit");
             messages.expect("Данные не могут быть удалены."); // its people work there
             click(card, "delete");
         }},
        {"valuer's firm", Command::ValuerFirms, [](QWidget& card, ExpectedMessages&) { everyTab(card); }},
        {"contract", Command::Contracts,
         [](QWidget& card, ExpectedMessages&) {
             everyTab(card);
             click(card, "edit");
             // Nothing was typed, so the move must raise no question; none is expected.
             click(card, "next");
         }},
    };
    // The return type has to be written out: a deduced one would be QWidget by value, which cannot
    // be copied.
    requireNoWindowThreadCalls(messages, cards,
                               [this](Command command) -> QWidget& { return openFromRibbon(command); });
}

/// The selection dialogs and editors that the cards and lists open, from their opening to a choice that reads
/// more.
TEST_F(WindowThread, TheSelectionDialogsAndEditorsCallTheServerOnlyThroughTheWorker)
{
    connectAs(AccessMode::User);
    CConclCardItem calculation;
    startCalculationOfTheFirstModel(calculation);
    CAktCardItem act;
    ASSERT_TRUE(act.LoadRecord(1));
    __KOMPLEX work{.ID = 1025, .WORKS_NUM_ID = 22, .MODELS_ID = 1, .CHN = "2803015", .NAME = "снятие"};
    const __MOD_MOD modification = selectById(_MOD_MOD(ModificationsMode::ById), 1);
    const CacheLease units = AcquireUnitCodesCache(); // as the material prices hold them for the editor
    // A failed ASSERT leaves only this lambda: no cell is clicked then, and the dialog is still
    // closed by the caller.
    const auto focusRow = [](QWidget& dialog, const QString& grid, int row) {
        auto& rows = control<CReportControl>(dialog, grid);
        ASSERT_GT(rows.model()->rowCount(), row);
        // logicalIndexAt takes a position in pixels, so 0 gives the column at the left edge
        // whatever the order of the columns.
        clickCell(rows, row, rows.header()->logicalIndexAt(0));
    };
    // Each function blocks in exec until its dialog is closed, so the steps in it are done by the
    // handler that inModalWindow runs meanwhile.
    const std::vector<std::pair<const char*, std::function<void()>>> dialogs = {
        {"works", [&] { CWorksSelectDlg(calculation, &frame()).exec(); }},
        {"works of an act", [&] { CWorksSelectDlg(act, &frame()).exec(); }},
        {"parts", [&] { CPartsSelectDlg(calculation, &frame()).exec(); }},
        {"replaced parts", [&] { CPartsSelectDlg(act, PartsSelectMode::ReplacedParts, &frame()).exec(); }},
        {"materials", [&] { CMaterialSelectDlg(calculation, &frame()).exec(); }},
        {"wear", [&] { CIznosDlg(calculation, nullptr, &frame()).exec(); }},
        {"norms", [&] { CNormaDlg(true, &frame()).exec(); }},
        {"model", [&] { CSelectModelDlg(&frame()).exec(); }},
        {"material editor", [&] { CMaterialEditorDlg(nullptr, 1, &frame()).exec(); }},
        {"part editor", [&] { CPartsEditorDlg(1, 1, nullptr, &frame()).exec(); }},
        {"work editor", [&] { CWorkEditorDlg(&work, modification, &frame()).exec(); }},
        {"report type", [&] { CReportTypeDlg(1, "Калькуляция", &frame()).exec(); }},
    };
    // Keyed by the names of the list above. A dialog without an entry is only opened and rejected,
    // and so is one whose name is spelled differently here.
    const std::map<QString, std::function<void(QWidget&)>> uses = {
        {"model", [&](QWidget& dialog) { focusRow(dialog, "modifications", 1); }},
        {"materials", [](QWidget& dialog) { choose(dialog, "part", "Капот"); }},
        {"material editor",
         [](QWidget& editor) {
             type(editor, "name", "Полироль для проверки");
             choose(editor, "unit", "Литр");
             click(editor, "save");
             EXPECT_FALSE(editor.isVisible()) << "the material was not stored";
         }},

    };
    __CONCL_PARTS hood; // a part whose areas are read
    hood.CHN = "8402010";
    hood.NAME = "Капот";
    // The dialogs hold the calculation by reference, so a part added now is there when they open;
    // the step for the materials chooses it by this name.
    calculation.record.parts.append(hood);
    for (const auto& [what, open] : dialogs) {
        SCOPED_TRACE(what);
        const WindowThreadCalls calls;
        inModalWindow(open, [&](QWidget& dialog) {
            if (const auto use = uses.find(what); use != uses.end())
                use->second(dialog);
            if (dialog.isVisible()) // one that stored what it edits has closed
                static_cast<QDialog&>(dialog).reject();
        });
        QStringList ways = calls.where();
        ways.removeDuplicates();
        EXPECT_EQ(calls.count(), 0) << ways.join('\n').toStdString();
    }
    // Read over another connection, so the material was committed and not only shown.
    EXPECT_EQ(count("MATERIALS where NAME='Полироль для проверки'"), 1);
}

/// The templates: moved, renamed, deleted and opened in the editor.
TEST_F(WindowThread, TheTemplatesAreChangedOnlyThroughTheWorker)
{
    // Two templates of one type at positions 0 and 1, so that the first has a neighbour to change
    // places with when it is moved down.
    execute("delete from REPORTS; insert into REPORTS (ID, TYPE, POS, NAME, BODY) values "
            "(9001, 0, 0, 'Акт осмотра', '{\\rtf1 Act}'), (9002, 0, 1, 'Акт для страховой', null)");
    connectAs(AccessMode::Admin);
    CReportsSelDlg dialog(&frame(), buildPath("bin/argument_recorder"));
    present(dialog);
    auto& templates = control<QTreeWidget>(dialog, "templates");
    // Looks the item up anew at each call, since the tree may have been filled again after a
    // change. The scroll comes before visualItemRect, whose coordinates are those of the viewport:
    // an item out of view could not be clicked.
    const auto selectFirst = [&] {
        QTreeWidgetItem* first = templates.topLevelItem(0)->child(0);
        ASSERT_NE(first, nullptr);
        templates.scrollToItem(first);
        QTest::mouseClick(templates.viewport(), Qt::LeftButton, {}, templates.visualItemRect(first).center());
    };
    const WindowThreadCalls calls;
    selectFirst();
    click(dialog, "moveDown");
    inModalWindow([&] { click(dialog, "modify"); }, [](QWidget& parameters) { click(parameters, "save"); });
    messages.expect("Вы действительно хотите удалить шаблон?", MessageResult::Yes);
    click(dialog, "remove");
    // The removal leaves one of the two templates, which is now the first child.
    selectFirst();
    click(dialog, "edit");
    QStringList ways = calls.where();
    ways.removeDuplicates();
    EXPECT_EQ(calls.count(), 0) << ways.join('\n').toStdString();
}

/// A price list, the currencies and the converter store an edit, or try a deletion.
TEST_F(WindowThread, TheListWindowsStoreOnlyThroughTheWorker)
{
    connectAs(AccessMode::User);
    const std::vector<std::tuple<const char*, Command, std::function<void(QWidget&)>>> windows = {
        {"hour rates", Command::HourRates,
         [](QWidget& window) { editCell(control<CReportControl>(window, "rates"), 0, 3, "990"); }},
        {"currencies", Command::Currencies,
         [](QWidget& dialog) { editCell(control<CReportControl>(dialog, "rates"), 0, 3, "75"); }},
        {"a currency in use", Command::Currencies,
         [this](QWidget& dialog) {
             control<CReportControl>(dialog, "currencies").focusRow(1);
             messages.expect("Эта валюта уже используется");
             click(dialog, "delete");
         }},
        {"converter", Command::PriceConverter,
         [](QWidget& dialog) { editCell(control<CReportControl>(dialog, "rules"), 0, 4, "10"); }},
    };
    for (const auto& [what, command, edit] : windows) {
        SCOPED_TRACE(what);
        const auto store = [&](QWidget& window) {
            // Begins after the opening: only the edit and what follows are counted here.
            const WindowThreadCalls calls;
            edit(window);
            click(window, "save");
            QStringList ways = calls.where();
            ways.removeDuplicates();
            EXPECT_EQ(calls.count(), 0) << ways.join('\n').toStdString();
            window.close(); // with nothing left to store, it asks nothing
        };
        // The hour rates open as a window that leaves the ribbon's click free to return; the
        // others are modal, and the click that opens them returns only after store has closed
        // them.
        if (command == Command::HourRates)
            store(openFromRibbon(command));
        else
            inModalWindow([&] { clickRibbon(command); }, store);
    }
}

/// Every other window of the ribbon as it opens, with the settings row to be read again each time.
TEST_F(WindowThread, TheRibbonsWindowsOpenCallingTheServerOnlyThroughTheWorker)
{
    // The windows in this set are not checked here; their calls are cleared below all the same, or
    // they would count for the next window.
    const std::set<Command> cards = {Command::Acts,        Command::Calculations, Command::Contracts,
                                     Command::Clients,     Command::Experts,      Command::ClientFirms,
                                     Command::ValuerFirms, Command::Help};
    invalidateSettings();
    WindowThreadCalls calls;
    inEveryRibbonWindow([&](QWidget&, Command command) {
        QStringList ways = calls.where();
        ways.removeDuplicates();
        if (!cards.contains(command)) {
            EXPECT_EQ(calls.count(), 0) << ways.join('\n').toStdString();
        }
        invalidateSettings();
        calls.clear();
    });
}

} // namespace
