#pragma once

// Backing up and restoring the database through the server's service manager. The workers run on a thread of
// their own while the shared session is disconnected, report through common/progress.h and show their own
// errors; the preparations run on the GUI thread before it disconnects. Paths are the server's. The
// preparations check them on this computer as well, which tells something only where the server runs here;
// the restore asks the server itself whether its target exists.

#include "platform/firebird/database.h"

#include <QDateTime>

#include <optional>

/// Windows' limit; the other systems that the server runs on allow more.
inline constexpr int kMaxPathLength = 260;
/// How long other users have before the shutdown cuts them off.
inline constexpr int kShutdownTimeoutSeconds = 10;

inline constexpr auto kBackupStageText = "Создание резервной копии...";

struct RestoreJob {
    QString backupFile;
    QString database; ///< a new file
};

/// "BACKUP_VELMS_" and the minute.
QString defaultBackupName(const QDateTime& now = QDateTime::currentDateTime());
inline constexpr auto kDefaultRestoreName = "BASE_VELMS";

/// The folder with one separator, the name and the extension.
QString filePathIn(const QString& folder, const QString& name, const QString& extension);

/// When the database is shut down, as a backup or an update cut short leaves it, offers to open it for
/// everyone; SYSDBA's work. False when it stays shut down, for which the user has been told why.
bool OfferToOpenDatabase(const fb::Login& login);

/// Checks the folder and the name, offers to open a database that was left shut down, asks whether to cut
/// other users off and whether to replace an earlier file, and gives the backup file's path. None when the
/// backup is not to start; the user has been told why.
std::optional<QString> PrepareBackupFile(const QString& folder, const QString& name);
/// The same for a restore, which never replaces a file.
std::optional<RestoreJob> PrepareRestore(const QString& backupFile, const QString& folder,
                                         const QString& name);

/// Takes the database offline for a moment to mend and sweep it, then writes the backup under a name of its
/// own, which becomes `backupFile` only when the server has written it whole; a failure removes it. What the
/// mending found is shown afterwards; only damage stops the backup. The database is brought online again on
/// every path that took it offline, once the server answers again if it was lost on the way.
void BackupThread(const fb::Login& login, const QString& backupFile);
/// Makes the new database file from the backup. A target that the server has already, even one that this
/// computer cannot see, is refused and left as it was; a failed restore removes only the file that it made.
void RestoreThread(const fb::Login& login, const RestoreJob& job);
