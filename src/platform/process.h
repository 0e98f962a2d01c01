#pragma once

#include <QByteArray>
#include <QStringList>

/// Starts the program beside this one and does not wait for it; it may outlive this process, and nothing of
/// it is left behind when it ends. Each argument reaches it whole, as it stands: nothing is split or read as
/// a switch by a shell. `standardInput`, at most 64 KiB, is everything that the program can read from its
/// standard input, which ends after it; unlike the arguments, it appears in no list of processes. False when
/// the program cannot be started, a missing or non-executable file for instance.
bool startDetachedProcess(const QString& program, const QStringList& arguments,
                          const QByteArray& standardInput = {});

/// The first line of the standard input, without its end, when that input is a pipe or a file; empty when
/// it is a terminal, which the user would have to answer. Reads at most 64 KiB.
QByteArray readPipedLine();
