#include "support/program/program_test.h"

#include "app/commands.h"
#include "shared/ribbon.h"
#include "shared/skin.h"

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
