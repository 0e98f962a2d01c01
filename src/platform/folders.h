#pragma once

#include <QString>

// Folder paths never end with a separator.

/// The user's own data folder of the main program; it is not created here.
QString GetAppDataFolder();
/// Where reports go: the profile's choice, else "Reports" in the data folder.
QString GetReportsFolder();
QString GetProgramFolder();
/// Where the template editor lies when it is installed.
QString editorProgramPath();

/// Creates the folder that the file is to lie in, with every missing parent. The program's data folder,
/// which holds the key of the remembered passwords beside reports and backups, is its owner's alone.
bool CreateDirectoryPath(const QString& filePath);
bool IsDirectory(const QString& path);

/// A folder that only this user can read and that goes away with the process; empty when none can be made.
/// Making it removes those that programs which were killed left behind.
QString privateTempFolder();
