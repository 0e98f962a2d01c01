// Another workstation's editor for the tests: opens the template of the command line that follows the text,
// adds the text at its end and stores it with "Сохранить в БД". Exits with 0 when the template was stored.

#include "editor/document/editor_doc.h"

#include <QApplication>
#include <QTextCursor>

int main(int argc, char* argv[])
{
    QApplication qt(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    const auto line = editor::CEditorCommandLineInfo::parse(arguments.mid(2));
    editor::CEditorDoc document(line);
    if (!document.OnOpenDocument(line.m_strFileName))
        return 1;
    QTextCursor cursor(&document.text());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(arguments[1]);
    return document.DoSave() ? 0 : 1;
}
