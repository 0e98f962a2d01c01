#pragma once

// The accounts of the database server, kept through its service manager, and the roles that give them their
// access modes in the open database. SYSDBA's mode comes with the name and has no role. GUI thread: the roles
// are written on the shared session. A failure has been shown when these answer false.

#include "db/access_mode.h"

#include <QList>

#include <optional>

inline constexpr int kUserNameLength = 31;
inline constexpr int kUserCommentLength = 31;

struct ServerUser {
    QString name;
    /// Only on the way to the service manager; empty in a change keeps the old one.
    QString password;
    /// Kept by the server as the user's first name.
    QString comment;
    /// Unknown until the roles have been read.
    std::optional<AccessMode> mode;
};

/// In the server's order, each with the mode that its roles give; none after a failure.
bool ListServerUsers(QList<ServerUser>& users);
bool AddServerUser(const ServerUser& user);
/// Sends the password only when one is given and the comment only when it is not empty. For the logged-in
/// user the session takes the new mode and, when given, the new password for its next connections.
bool ModifyServerUser(const ServerUser& user);
/// Removes the account and its roles.
bool DeleteServerUser(const QString& name);
