// Every window of the ribbon on the screen of the test: inside it, and every command button reachable,
// in sight or by scrolling the contents that hold it.

#include "app/commands.h"
#include "documents/calculation_item.h"
#include "refdata/catalogue/materials_selection.h"
#include "refdata/catalogue/model_chooser.h"
#include "refdata/catalogue/parts_selection.h"
#include "refdata/catalogue/works_selection.h"
#include "reports/report_type_dialog.h"
#include "shell/login_dialog.h"
#include "support/program/program_test.h"
#include "support/program/selection_windows.h"
#include "valuation/wear/wear_dialog.h"

#include <QAbstractButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>

namespace {

using Screens = ProgramTest;

/// On the screen and whole, unless a scroll area holds it, which must then be in sight itself.
void expectReachable(QWidget& window)
{
    // The rectangles measured below are final only once the window has stopped laying itself out.
    settle();
    const QRect screen = window.screen()->availableGeometry();
    const QString title = window.windowTitle();
    // frameGeometry() includes the title bar and borders, so a window fails even when just its
    // frame crosses the edge of the area left free by taskbars.
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << title.toStdString() << ": " << describe(window.frameGeometry()).toStdString() << " on "
        << describe(screen).toStdString();
    // The search goes through nested children too, so buttons deep inside panels and scrolled
    // contents are tested as well.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // The scroll buttons of tabs and the title buttons of a panel are Qt's own, shown as they are needed.
        if (!button->isVisibleTo(&window) || qobject_cast<const QTabBar*>(button->parentWidget()) ||
            button->objectName().startsWith("qt_"))
            continue;
        const QWidget* holder = scrolledBy(*button, window);
        // When the holder is the window itself, the button is measured; otherwise the scroll area
        // is measured in its place. A button scrolled out of view therefore passes as long as its
        // area is whole.
        const QWidget& shown = holder == &window ? static_cast<const QWidget&>(*button) : *holder;
        const QRect onScreen(shown.mapToGlobal(QPoint()), shown.size());
        const QRect inSight = inSightOf(shown, window);
        // Two things can fail here: the rectangle crosses the edge of the screen, or a parent
        // clips it, so that the part in sight is smaller than the widget.
        EXPECT_TRUE(screen.contains(onScreen) && inSight.size() == shown.size())
            << title.toStdString() << ": «"
            << (button->text().isEmpty() ? button->objectName() : button->text()).toStdString() << "» "
            << describe(onScreen).toStdString() << ", in sight " << describe(inSight).toStdString();
    }
}

QString screenName(const QWidget& window)
{
    // This is the full size of the screen, taskbars included, and gives for example "1920x1080".
    // Screenshots from different screens thus get different names.
    const QSize size = window.screen()->size();
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

TEST_F(Screens, TheDialogsOfTheCardsOpenInsideTheScreenWithTheirCommandsInReach)
{
    connectAs(AccessMode::User);
    CConclCardItem calculation;
    startCalculationOfTheFirstModel(calculation);
    // The dialogs are built inside the functions, so one exists only while its own function runs.
    // They hold `calculation` by reference, which is why it is declared before them.
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"login", [&] { CLoginDlg(&frame()).exec(); }},
        {"model-chooser", [&] { CSelectModelDlg(&frame()).exec(); }},
        {"works-selection", [&] { CWorksSelectDlg(calculation, &frame()).exec(); }},
        {"parts-selection", [&] { CPartsSelectDlg(calculation, &frame()).exec(); }},
        {"materials-selection", [&] { CMaterialSelectDlg(calculation, &frame()).exec(); }},
        {"wear", [&] { CIznosDlg(calculation, nullptr, &frame()).exec(); }},
        {"report-type", [&] { CReportTypeDlg(1, "Калькуляция", &frame()).exec(); }},
    };
    for (const auto& [name, open] : dialogs) {
        SCOPED_TRACE(name);
        // exec() returns only after the dialog closes, so the check has to end with close(), or
        // the loop would stay at this dialog.
        inModalWindow(open, [&, name = name](QWidget& dialog) {
            expectReachable(dialog);
            screenshot(dialog, screenName(dialog) + "-" + name);
            dialog.close();
        });
    }
}

TEST_F(Screens, EveryWindowOpensInsideTheScreenWithItsCommandsInReach)
{
    const QString size = screenName(frame());
    present(frame());
    for (const char* tab : {"Редакторы", "Сервис"}) {
        showTab(frame(), tab);
        expectReachable(frame());
        for (const QToolButton* button : frame().findChildren<QToolButton*>()) {
            // Just the large buttons with the caption under the icon are measured. A width below
            // the size hint means that the caption is cut.
            if (button->isVisibleTo(&frame()) && button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << "cut: " << button->text().toStdString();
            }
        }
        screenshot(frame(), size + "-ribbon-" + QString(tab));
    }
    // The windows are named after their commands, with the size of the main frame's screen taken
    // once above.
    inEveryRibbonWindow([&](QWidget& window, Command command) {
        expectReachable(window);
        screenshot(window, size + "-" + commandName(command));
    });
}

} // namespace
