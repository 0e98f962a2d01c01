#include "documents/calculation_item.h"
#include "refdata/catalogue/parts_selection.h"
#include "refdata/catalogue/works_selection.h"
#include "shared/task_dialog.h"
#include "support/link_relay.h"
#include "support/program/program_test.h"
#include "support/program/selection_windows.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

/// The catalogue's searches when what was typed cannot be stored, or the link to the server is gone.
class SearchFaults : public ProgramTest {
protected:
    SearchFaults() { connectAs(AccessMode::User); }

    /// The works or the parts selection of a new calculation, in `use`.
    void inSelection(bool works, const std::function<void(QWidget&, const std::function<bool()>&)>& use)
    {
        startCalculationOfTheFirstModel(calculation);
        answerWindows(
            [&] {
                if (works)
                    CWorksSelectDlg(calculation, &frame()).exec();
                else
                    CPartsSelectDlg(calculation, &frame()).exec();
            },
            {[&](QWidget& dialog) {
                const auto searching = [&dialog] {
                    return static_cast<CCatalogueSelectDlg&>(dialog).isSearching();
                };
                use(dialog, searching);
            }});
    }

    CConclCardItem calculation;
};

TEST_F(SearchFaults, TextTheDatabaseCannotStoreIsRefusedBeforeAnyQuery)
{
    for (const bool works : {true, false}) {
        inSelection(works, [&](QWidget& dialog, const std::function<bool()>& searching) {
            type(dialog, "name", "дверь😀");
            messages.expect("Символ «😀» не может быть записан в Базу данных");
            click(dialog, "search");
            EXPECT_FALSE(searching());
            messages.verify();
            click(dialog, "cancel");
        });
    }
}

/// The real message window, as the program shows it: it must take the user's Enter, and then the click.
TEST_F(SearchFaults, ALostServerGivesAMessageThatCanBeAnsweredAndEveryWindowAnswersAgain)
{
    LinkRelay relay;
    LoginServer = relay.server();
    ASSERT_TRUE(DbConnect());
    const DialogPresenter presenter;

    for (const bool works : {true, false}) {
        inSelection(works, [&](QWidget& dialog, const std::function<bool()>& searching) {
            relay.drop();
            type(dialog, "name", "дверь");
            // The message runs its own loop; it is answered from inside, as a person would.
            bool answered = false;
            int shown = 0;
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                auto* message = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!message || message->objectName() != "taskDialog")
                    return;
                ++shown;
                EXPECT_TRUE(searching());
                // Enter in the first round, a click on the button in the second.
                if (works)
                    QTest::keyClick(message, Qt::Key_Return);
                else
                    QTest::mouseClick(message->findChild<QPushButton*>(), Qt::LeftButton);
                answered = !message->isVisible();
                if (!answered)
                    message->done(0); // or the test would hang where the user did
            });
            answer.start(50);
            click(dialog, "search");
            waitForSearch(searching);
            EXPECT_TRUE(answered) << "the message took no answer";
            EXPECT_EQ(shown, 1) << "one failure, one message";
            waitForSearch(searching);

            // The server is back: the same window searches again, and finds.
            relay.forward();
            click(dialog, "search");
            waitForSearch(searching);
            EXPECT_GT(control<QTreeView>(dialog, works ? "foundWorks" : "foundParts").model()->rowCount(), 0);
            answer.stop();
            click(dialog, "cancel");
        });
    }
    EXPECT_TRUE(frame().isEnabled());
    DbDisconnect();
}

} // namespace
