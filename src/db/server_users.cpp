/*
 * Accounts and their access modes travel by two routes: accounts over a service connection opened
 * for each call, roles as SQL on the shared session. Each function finishes the service call first
 * and goes on to the roles only if it succeeded. The two steps share no transaction, so when the
 * roles fail the answer is false while the account change stands.
 */
#include "db/server_users.h"

#include "db/login.h"
#include "db/session.h"
#include "platform/firebird/service.h"

namespace {

// setRoles revokes just these, so a mode whose role is missing here would keep it after a change.
constexpr AccessMode kModesWithRoles[] = {AccessMode::Admin, AccessMode::User, AccessMode::Viewer};

template <class Work>
bool onService(Work&& work)
{
    try {
        fb::Service service(currentLogin());
        work(service);
        return true;
    } catch (...) {
        reportServiceException();
        return false;
    }
}

QString quotedName(const QString& name)
{
    // Names cannot be bound as parameters in grant and revoke; a"b becomes "a""b".
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

/// Revokes every role from the user and grants the one of the mode, in one transaction.
bool setRoles(const QString& user, std::optional<AccessMode> mode)
{
    CTransactionGuard guard(fb::Access::Write);
    DbRun([&](fb::Statement& statement) {
        // Revoking a role that was not granted only warns.
        for (const AccessMode revoked : kModesWithRoles)
            statement.run("revoke " + roleName(revoked) + " from " + quotedName(user));
        if (mode && !roleName(*mode).isEmpty())
            statement.run("grant " + roleName(*mode) + " to " + quotedName(user));
    });
    // DbRun's result can be dropped: a statement that throws marks the session failed, and commit
    // then answers false.
    return guard.commit();
}

} // namespace

bool ListServerUsers(QList<ServerUser>& users)
{
    users.clear();
    QList<fb::User> accounts;
    if (!onService([&](fb::Service& service) { accounts = service.users(); }))
        return false;
    for (const fb::User& account : accounts)
        users.append({.name = account.name, .comment = account.firstName});

    const CTransactionGuard guard(fb::Access::Read);
    if (DbRun([&](fb::Statement& statement) {
            for (ServerUser& user : users)
                user.mode = GetAccessModeFromRoles(statement, user.name);
        }))
        return true;
    users.clear();
    return false;
}

bool AddServerUser(const ServerUser& user)
{
    if (!onService([&](fb::Service& service) {
            service.addUser({.name = user.name, .password = user.password, .firstName = user.comment});
        }))
        return false;
    return user.mode == AccessMode::NoAccess || setRoles(user.name, user.mode);
}

bool ModifyServerUser(const ServerUser& user)
{
    if (!onService([&](fb::Service& service) {
            service.modifyUser({.name = user.name, .password = user.password, .firstName = user.comment});
        }))
        return false;
    if (user.name == LoginUser) {
        if (user.mode)
            CurrentAccessMode = *user.mode;
        if (!user.password.isEmpty())
            LoginPassword = user.password;
    }
    // An unset mode also reaches setRoles, which then revokes the listed roles and grants none.
    return user.mode == AccessMode::Sysdba || setRoles(user.name, user.mode);
}

bool DeleteServerUser(const QString& name)
{
    // Role grants are stored in the database, not with the account, so they need revoking
    // separately.
    return onService([&](fb::Service& service) { service.removeUser(name); }) && setRoles(name, std::nullopt);
}
