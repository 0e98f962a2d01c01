/*
 * Builds the main window over a test database and opens its other windows by clicking ribbon
 * buttons. The skin is applied before the frame is made, and the frame is destroyed while the
 * database base class still exists. The sweep over the ribbon table hands each window that a
 * command opens, modal or not, to the caller's function.
 */
#include "support/program/program_test.h"

#include "app/commands.h"
#include "shared/ribbon.h"
#include "shared/skin.h"
#include "shell/ribbon_table.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>

ProgramTest::ProgramTest(Contents contents) : DatabaseTest(contents)
{
    applySkin();
    m_frame = std::make_unique<CMainFrame>(commandTable());
    m_frame->InitAfterLogin();
    present(*m_frame);
}

ProgramTest::~ProgramTest()
{
    m_frame.reset();
    settle();
}

void ProgramTest::clickRibbon(Command command)
{
    auto& ribbon = control<Ribbon>(frame(), "ribbon");
    // The button's tab has to be in front before the button can be clicked.
    ribbon.showTabOf(*control<QToolButton>(ribbon, commandName(command)).defaultAction());
    click(ribbon, commandName(command));
}

QWidget& ProgramTest::openFromRibbon(Command command)
{
    clickRibbon(command);
    QWidget* window = frame().editorWindow(command);
    if (!window)
        throw std::runtime_error("no window was opened by " + commandName(command).toStdString());
    present(*window);
    return *window;
}

void ProgramTest::inEveryRibbonWindow(const std::function<void(QWidget&, Command)>& use)
{
    for (const RibbonTabSpec& tab : ribbonTable()) {
        for (const RibbonGroupSpec& group : tab.groups) {
            for (const RibbonCommandSpec& spec : group.commands) {
                if (spec.command == Command::ReportTemplates && !QFile::exists(buildPath("bin/Editor")))
                    continue;
                SCOPED_TRACE(commandName(spec.command).toStdString());
                // A modal dialog is used while the command runs, a modeless window after it.
                QTimer modal;
                // A modal dialog keeps clickRibbon from returning, so this runs from the dialog's
                // own event loop. The timer stops first, or events handled inside `use` would
                // enter it again; closing the dialog lets the click return.
                QObject::connect(&modal, &QTimer::timeout, [&] {
                    if (QWidget* dialog = QApplication::activeModalWidget()) {
                        modal.stop();
                        present(*dialog);
                        use(*dialog, spec.command);
                        dialog->close();
                    }
                });
                modal.start(0);
                clickRibbon(spec.command);
                // Still running when no dialog came up, and it must not fire while the modeless
                // window is used.
                modal.stop();
                if (QWidget* window = frame().editorWindow(spec.command)) {
                    present(*window);
                    use(*window, spec.command);
                    window->close();
                    settle();
                }
            }
        }
    }
}
