#pragma once

#include "db/access_mode.h"
#include "platform/firebird/statement.h"

#include <functional>
#include <memory>

/// The database's structure is not the one the program is built for. Set by the login; a successful update of
/// the database clears it.
inline bool DbVersionMismatch = false;

/// The most powerful mode among the user's roles.
AccessMode GetAccessModeFromRoles(fb::Statement& statement, const QString& user);

/// The first contact of a login: a connection of its own, and the user's roles. It runs on a thread of its
/// own, so that the user can give up waiting for a server that does not answer; one given up on ends by
/// itself within the call deadline, and nothing comes of it.
class LoginProbe {
public:
    explicit LoginProbe(const fb::Login& login);

    bool done() const;
    void wait() const;
    /// Waits; then the mode, or the error met is thrown.
    AccessMode result() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

/// Tries the login on a connection of its own and sets `CurrentAccessMode`. When the user may come in, it
/// stores the login values of the shared session; otherwise it shows why not. `waitFor` waits for the probe
/// and answers false when the user gave up, which is no error; without one the wait has no way out.
bool TestLogin(const QString& user, const QString& password, const QString& server, const QString& path,
               const std::function<bool(const LoginProbe&)>& waitFor = {});

/// Tests the login, opens the shared session, remembers the values for the next start and judges the
/// database's structure. False when the user has been told why the program cannot go on with it, or gave up.
bool logIn(const fb::Login& typed, bool rememberPassword,
           const std::function<bool(const LoginProbe&)>& waitFor = {});
