// Makes its private folder, prints its path and waits until its input ends or it is killed.

#include "platform/folders.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char* argv[])
{
    QCoreApplication qt(argc, argv);
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly))
        return 1;
    output.write(privateTempFolder().toUtf8() + '\n');
    output.flush();
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    input.readAll();
    return 0;
}
