#include "app/application.h"
#include "shared/task_dialog.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication qt(argc, argv);
    const DialogPresenter presenter;
    CVELMSApp program;
    return program.InitInstance() ? QApplication::exec() : EXIT_SUCCESS;
}
