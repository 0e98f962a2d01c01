#include "platform/argument_recorder/recording.h"

#include <QSaveFile>

int main(int argc, char* argv[])
{
    Recording recording;
    for (int i = 1; i < argc; ++i)
        recording.arguments.append(QString::fromLocal8Bit(argv[i]));
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    recording.input = input.readAll(); // to the end, which comes only when nobody can write any more

    // Whole or not at all, for the test that waits for it.
    QSaveFile output(qEnvironmentVariable(kRecordingVariable));
    if (!output.open(QIODevice::WriteOnly))
        return 1;
    QDataStream stream(&output);
    stream << recording.arguments << recording.input;
    return output.commit() ? 0 : 1;
}
