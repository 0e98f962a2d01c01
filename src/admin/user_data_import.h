#pragma once

#include <QString>

/// Copies the user data of another database of the system (structures 2100 to 2103) into the open one, on
/// the worker thread of `WorkerRunner` while the GUI thread keeps away from the shared session. It is stored
/// whole or not at all, and the worker tells the user which.
void ImportUserDataThread(const QString& sourcePath);

/// Whether the path leads to the open database's file.
bool isOpenDatabase(const QString& path);
