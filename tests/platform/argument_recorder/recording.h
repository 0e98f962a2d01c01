#pragma once

// A stand-in for a program that the one under test starts: the recorder writes its arguments and what it read
// from its standard input into the file that the environment variable names.

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <optional>

inline constexpr auto kRecordingVariable = "ARGUMENT_RECORDER_OUTPUT";

struct Recording {
    QStringList arguments; ///< without the program
    QByteArray input;
};

/// Points the recorders started from now on at the file, which is removed first.
inline void recordInto(const QString& output)
{
    QFile::remove(output);
    qputenv(kRecordingVariable, QFile::encodeName(output));
}

/// Waits a few seconds for the file; none when it does not appear.
inline std::optional<Recording> awaitRecording(const QString& output)
{
    constexpr int kPatienceMs = 5000;
    constexpr int kPollMs = 20;
    for (QDeadlineTimer patience(kPatienceMs); !QFile::exists(output); QThread::msleep(kPollMs)) {
        if (patience.hasExpired())
            return std::nullopt;
    }
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Recording recording;
    QDataStream stream(&file);
    stream >> recording.arguments >> recording.input;
    return recording;
}
