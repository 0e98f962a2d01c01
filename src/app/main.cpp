// The main program, which TAVOApp (src/starter/main.cpp) loads and runs.

#include "app/application.h"
#include "shared/task_dialog.h"
#include "shell/database_worker.h"

#include <QApplication>

extern "C" int tavoProgramMain(int argc, char** argv)
{
    const QApplication qt(argc, argv);
    const DialogPresenter presenter;
    const DatabaseWorker worker;
    CVELMSApp program;
    return program.InitInstance() ? QApplication::exec() : EXIT_SUCCESS;
}
