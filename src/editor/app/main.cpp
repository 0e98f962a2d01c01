/*
 * Starts Qt, takes the password from the pipe and runs the event loop between InitInstance and
 * ExitInstance.
 */
#include "editor/app/editor_app.h"
#include "platform/process.h"
#include "shared/skin.h"
#include "shared/task_dialog.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    QApplication::setOrganizationName("TAVO");
    QApplication::setApplicationName("Editor");
    QApplication::setApplicationDisplayName("Редактор отчетов");
    applySkin();
    const DialogPresenter presenter;
    // Read before any window, so that the main program's pipe is not left waiting.
    const QString password = QString::fromUtf8(readPipedLine());
    editor::CEditorApp program;
    // mid(1) drops the program's own path, which parse would take for a word before the first
    // switch and so reject the line.
    if (!program.InitInstance(QApplication::arguments().mid(1), password))
        return EXIT_SUCCESS;
    const int result = QApplication::exec();
    program.ExitInstance();
    return result;
}
