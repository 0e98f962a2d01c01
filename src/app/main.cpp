#include "app/application.h"
#include "platform/font_configuration.h"
#include "shared/task_dialog.h"

#include <QApplication>

int main(int argc, char** argv)
{
    FontConfigurationLoader fonts; // read while Qt starts, not at the first text
    const QApplication qt(argc, argv);
    fonts.wait();
    const DialogPresenter presenter;
    CVELMSApp program;
    return program.InitInstance() ? QApplication::exec() : EXIT_SUCCESS;
}
