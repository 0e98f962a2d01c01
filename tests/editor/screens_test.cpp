// The editor's window and every dialog it opens, on the small screens of the laptops that it is made for:
// 1024×768 and 1920×1080 at 150 %, which is 1280×720. Each opens inside the screen, its command buttons in
// sight or in a part that scrolls, and no caption of the ribbon cut. The tests of the screen run in a copy
// of this program whose only screen has the size named by TAVO_EDITOR_SCREEN.

#include "editor/frame/editor_commands.h"
#include "editor_window.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>

namespace {

using enum editor::EditorCommand;

constexpr auto kScreenVariable = "TAVO_EDITOR_SCREEN";

/// Whether the widget is whole within its parents up to the window.
bool wholeInSight(const QWidget& widget, const QWidget& window)
{
    return inSightOf(widget, window).size() == widget.size();
}

QString captionOf(const QAbstractButton& button)
{
    if (!button.text().isEmpty())
        return button.text();
    if (const auto* tool = qobject_cast<const QToolButton*>(&button); tool && tool->defaultAction())
        return tool->defaultAction()->objectName();
    return button.objectName();
}

/// The window on the screen, each of its command buttons on it and in sight, or its scroll area in sight,
/// and no caption of a tool button squeezed.
void expectReachable(QWidget& window)
{
    settle();
    const QRect screen = window.screen()->availableGeometry();
    const std::string title = window.windowTitle().toStdString();
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << title << ": " << describe(window.frameGeometry()).toStdString() << " on "
        << describe(screen).toStdString();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // The scroll buttons of tabs and the title buttons of a pane are Qt's own, shown when needed.
        if (!button->isVisibleTo(&window) || qobject_cast<const QTabBar*>(button->parentWidget()) ||
            button->objectName().startsWith("qt_") || button->window() != &window)
            continue;
        const QWidget* holder = scrolledBy(*button, window);
        const QWidget& shown = holder == &window ? static_cast<const QWidget&>(*button) : *holder;
        const QRect onScreen(shown.mapToGlobal(QPoint()), shown.size());
        EXPECT_TRUE(screen.contains(onScreen) && wholeInSight(shown, window))
            << title << ": «" << captionOf(*button).toStdString() << "» at "
            << describe(onScreen).toStdString();
        const auto* tool = qobject_cast<const QToolButton*>(button);
        if (tool && tool->toolButtonStyle() != Qt::ToolButtonIconOnly && !tool->text().isEmpty()) {
            EXPECT_GE(tool->width(), tool->sizeHint().width())
                << title << ": cut «" << tool->text().simplified().toStdString() << "»";
        }
    }
}

/// Leaves build/screenshots/<screen>-<name>.png, of a window that may take the whole small screen.
void keepShot(QWidget& window, const QString& name)
{
    settle();
    const QString path =
        buildPath("screenshots/" + qEnvironmentVariable(kScreenVariable) + "-" + name + ".png");
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()) && window.grab().save(path));
}

class EditorOnScreen : public EditorWindow {
protected:
    EditorOnScreen() : EditorWindow(1, kEmptyTemplate, Placement::AsStarted) {}

    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(kScreenVariable))
            GTEST_SKIP() << "run by EditorScreens on a screen of its own";
    }

    /// Every window that a command opens, checked, shown and closed.
    void checkEach(std::initializer_list<std::pair<editor::EditorCommand, const char*>> commands)
    {
        for (const auto& [command, name] : commands) {
            SCOPED_TRACE(name);
            inModalWindow([&, command = command] { frame().action(command)->trigger(); },
                          [&, name = name](QWidget& dialog) {
                              expectReachable(dialog);
                              keepShot(dialog, name);
                              dialog.close();
                          });
        }
    }
};

TEST_F(EditorOnScreen, TheWindowHasEveryCommandOfEachTabInReach)
{
    for (const char* tab : {"Главная", "Вставка", "Разметка страницы", "Вид"}) {
        SCOPED_TRACE(tab);
        showTab(frame(), tab);
        expectReachable(frame());
        keepShot(frame(), QString("ribbon-") + tab);
    }
    frame().action(PrintPreview)->trigger();
    expectReachable(frame());
    keepShot(frame(), "print-preview");
    click(frame(), "previewClose");

    // Restored from maximized, it keeps inside the screen too.
    frame().showNormal();
    expectReachable(frame());
}

TEST_F(EditorOnScreen, EveryDialogOpensInsideTheScreenWithItsCommandsInReach)
{
    checkEach({{Open, "open"},
               {SaveAs, "save-as"},
               {Print, "print"},
               {PrintSetup, "print-setup"},
               {Margins, "page-setup"},
               {FontLauncher, "font"},
               {Picture, "picture"},
               {Customize, "customize"}});
    for (const auto& [command, name] : {std::pair(Replace, "findDialog"), std::pair(About, "helpViewer")}) {
        SCOPED_TRACE(name);
        frame().action(command)->trigger();
        settle();
        QWidget* window = QApplication::activeWindow();
        ASSERT_TRUE(window && window != &frame()) << "no window came up";
        expectReachable(*window);
        keepShot(*window, name);
        window->close();
    }
}

/// Runs the tests above in a copy of this program on a screen of each size.
TEST(EditorScreens, EveryWindowAndDialogFitsTheSmallScreens)
{
    for (const char* size : {"1024x768", "1280x720"}) {
        SCOPED_TRACE(size);
        const QStringList sides = QString(size).split('x');
        const QString screens = writeScratchFile(
            QString("screen-%1.json").arg(size),
            QString(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                .arg(sides[0], sides[1])
                .toUtf8());
        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kScreenVariable, size);
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        // The platform named on the command line comes before the one that the environment names.
        copy.start(QCoreApplication::applicationFilePath(),
                   {"-platform", "offscreen:configfile=" + screens, "--gtest_filter=EditorOnScreen.*"});
        ASSERT_TRUE(copy.waitForFinished(120'000));
        const QString output = QString::fromUtf8(copy.readAll());
        EXPECT_TRUE(copy.exitCode() == 0 && output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
    }
}

} // namespace
