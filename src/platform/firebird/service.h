#pragma once

#include "platform/firebird/database.h"

#include <QList>

#include <memory>

namespace fb {

namespace engine {
/// The service's refusal of a restore whose target exists.
inline constexpr int kRestoreTargetExists = 336330766;
/// The disk that a backup is written to is full.
inline constexpr int kBackupDiskFull = 336331022;
/// The database is shut down: only SYSDBA and its owner get in.
inline constexpr int kDatabaseShutDown = 335544528;
/// A shutdown of a database that is shut down already.
inline constexpr int kShutdownModeInvalid = 335544835;
} // namespace engine

/// An account of the server. In a change, empty fields stay as they are.
struct User {
    QString name;
    QString password;
    QString firstName;
    QString middleName;
    QString lastName;
};

/// Whether the server ("host" or "host/port", empty for this computer) runs on this computer, so that its
/// paths are this computer's.
bool isThisComputer(const QString& server);

/// What a validation found: how many pages or records of each kind it counted.
struct Validation {
    struct Count {
        QString kind; ///< in Russian, as the user is told
        int number = 0;
        bool operator==(const Count&) const = default;
    };
    /// Damage to the data.
    QList<Count> errors;
    /// What a server that stopped short leaves behind, such as pages taken and not yet used; the mending sets
    /// them right.
    QList<Count> warnings;
    /// Of the warnings, what the mending found again after it had gone over them: it cannot set that right.
    QList<Count> unmended;
};

/// A connection to the server's service manager. Every operation waits for its end and throws what the
/// service reports on the way. Paths are the server's.
class Service {
public:
    /// Connects with the login's server, user and password.
    explicit Service(const Login& login);
    ~Service();

    /// Cuts off the other attachments after the time-out and keeps ordinary users out.
    void shutdown(const QString& database, int timeoutSeconds);
    /// Brings the database online again.
    void restart(const QString& database);
    /// Validates and mends every page and record, ignoring checksums and removing unreachable shadows, and
    /// gives what it found. Goes over the database again until it finds nothing more to mend. Needs the
    /// database to itself: shut down, with nobody attached.
    Validation repair(const QString& database);
    void sweep(const QString& database);
    void setForcedWrites(const QString& database, bool forced);
    /// Without garbage collection.
    void backup(const QString& database, const QString& backupFile);
    /// Makes `database`, which must not exist: the service refuses an existing one
    /// (`engine::kRestoreTargetExists`), though only after it has opened it, which writes to a database's
    /// header. Gives the service's report, line by line. The service may end without an error where the
    /// backup file ends too soon, and then leaves `database` offline and short of what the file held: the
    /// restore is complete only when `database` is online afterwards.
    QStringList restore(const QString& backupFile, const QString& database);

    QList<User> users();
    void addUser(const User& user);
    void modifyUser(const User& user);
    void removeUser(const QString& name);

private:
    class Request;
    struct Handle;

    /// Starts the request and returns all that the service gives as `outputItem` until it ends.
    QByteArray run(const Request& request, char outputItem);
    void run(const Request& request);
    void writeUser(char action, const User& user);
    /// One validation that mends what it finds.
    Validation mend(const QString& database);

    std::unique_ptr<Handle> m_handle;
    Login m_login;
};

} // namespace fb
