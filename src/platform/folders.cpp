#include "platform/folders.h"

#include "platform/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

QString GetAppDataFolder()
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return root.isEmpty() ? QString() : root + "/TAVOApp";
}

QString GetReportsFolder()
{
    const QString chosen = Profile().text(profile::kReportsFolder);
    return chosen.isEmpty() ? GetAppDataFolder() + "/Reports" : chosen;
}

QString GetProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString editorProgramPath()
{
    return GetProgramFolder() + "/Editor";
}

bool CreateDirectoryPath(const QString& filePath)
{
    const QString folder = QFileInfo(filePath).path();
    const QString data = GetAppDataFolder();
    if (!data.isEmpty() && (folder == data || folder.startsWith(data + '/'))) {
        if (!QDir().mkpath(data) ||
            !QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    }
    return QDir().mkpath(folder);
}

bool IsDirectory(const QString& path)
{
    return QFileInfo(path).isDir();
}

QString privateTempFolder()
{
    static const QTemporaryDir folder(QDir::temp().filePath("tavo-XXXXXX"));
    return folder.isValid() ? folder.path() : QString();
}
