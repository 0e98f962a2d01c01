#include "platform/folders.h"

#include "platform/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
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

namespace {

constexpr auto kPrivateFolderPattern = "tavo-XXXXXX";
/// Held in each private folder by the program that made it, for as long as it runs.
constexpr auto kOwnerLock = "owner.lock";

/// Removes the private folders of programs that ended without removing theirs: killed, or lost with the power.
/// A folder whose owner runs, or that has no owner's lock yet, stays.
void removeAbandonedFolders(const QDir& temp)
{
    const QString prefix = QString(kPrivateFolderPattern).remove('X');
    for (const QString& name : temp.entryList({prefix + "??????"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = temp.filePath(name);
        QLockFile owner(path + '/' + kOwnerLock);
        owner.setStaleLockTime(0); // only an owner that is gone makes it stale
        if (QFileInfo::exists(path + '/' + kOwnerLock) && owner.tryLock(0)) {
            owner.unlock();
            QDir(path).removeRecursively();
        }
    }
}

struct PrivateFolder {
    PrivateFolder() : folder(QDir::temp().filePath(kPrivateFolderPattern)), owner(folder.filePath(kOwnerLock))
    {
        owner.setStaleLockTime(0);
        if (folder.isValid() && owner.tryLock(0))
            removeAbandonedFolders(QDir::temp());
    }

    QTemporaryDir folder;
    QLockFile owner; ///< released before the folder goes
};

} // namespace

QString privateTempFolder()
{
    static const PrivateFolder made;
    return made.folder.isValid() ? made.folder.path() : QString();
}
