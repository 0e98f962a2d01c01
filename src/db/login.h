#pragma once

#include "db/access_mode.h"
#include "platform/firebird/statement.h"

/// The database's structure is not the one the program is built for. Set by the login; a successful update of
/// the database clears it.
inline bool DbVersionMismatch = false;

/// The most powerful mode among the user's roles.
AccessMode GetAccessModeFromRoles(fb::Statement& statement, const QString& user);

/// Tries the login on a connection of its own and sets `CurrentAccessMode`. When the user may come in, it
/// stores the login values of the shared session; otherwise it shows why not.
bool TestLogin(const QString& user, const QString& password, const QString& server, const QString& path);

/// Tests the login, opens the shared session, remembers the values for the next start and judges the
/// database's structure. False when the user has been told why the program cannot go on with it.
bool logIn(const fb::Login& typed, bool rememberPassword);
