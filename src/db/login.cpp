#include "db/login.h"

#include "db/session.h"
#include "db/settings.h"
#include "db/structure.h"
#include "platform/profile.h"

namespace {

AccessMode queryAccessMode(const fb::Login& login)
{
    const WaitCursor wait;
    fb::Database database(login);
    database.connect();
    fb::Transaction transaction(database, fb::Access::Read, fb::OnLock::Wait);
    transaction.start();
    fb::Statement statement(transaction);
    return GetAccessModeFromRoles(statement, login.user);
}

void askToUpdate(const QString& instruction, const QString& reason)
{
    ShowTaskMessage({.instruction = instruction,
                     .content = reason + "\nОбновления можно скачать на ",
                     .link = {"сайте разработчика", GetSettingsUpdateUrl()}});
}

/// An older database is let in, to be updated; a newer one is not.
bool judgeStructure(int version)
{
    DbVersionMismatch = version != kStructureVersion;
    if (version < kStructureVersion)
        askToUpdate("Обновите Базу данных.",
                    "Текущая версия Программы требует более позней версии Базы данных.");
    else if (version > kStructureVersion)
        askToUpdate("Обновите программу.",
                    "Текущая версия Базы данных требует более позней версии Программы.");
    return version <= kStructureVersion;
}

} // namespace

AccessMode GetAccessModeFromRoles(fb::Statement& statement, const QString& user)
{
    if (user == kSuperuserName)
        return AccessMode::Sysdba;

    AccessMode best = AccessMode::NoAccess;
    statement.run("select RDB$RELATION_NAME from RDB$USER_PRIVILEGES where RDB$PRIVILEGE='M' and RDB$USER=?",
                  user);
    while (statement.fetch()) {
        const auto role = statement.get<QString>(1);
        for (const AccessMode mode : {AccessMode::Admin, AccessMode::User, AccessMode::Viewer}) {
            if (role == roleName(mode))
                best = std::min(best, mode);
        }
    }
    return best;
}

bool TestLogin(const QString& user, const QString& password, const QString& server, const QString& path)
{
    const fb::Login login{server, path, user, password};
    try {
        CurrentAccessMode = queryAccessMode(login);
    } catch (const fb::SQLException& error) {
        if (error.engineCode() == fb::engine::kIoError)
            ShowTaskMessage("Файл " + path + " не найден.");
        else
            ReportDbError(error.message(), error.engineCode());
        return false;
    } catch (const fb::Exception&) {
        reportCurrentException();
        return false;
    }
    if (CurrentAccessMode == AccessMode::NoAccess) {
        ShowTaskMessage("У Вас нет прав доступа.", "Обратитесь к администратору базы данных.");
        return false;
    }

    LoginServer = login.host();
    LoginDbPath = path;
    LoginUser = user;
    LoginPassword = password;
    return true;
}

bool logIn(const fb::Login& typed, bool rememberPassword)
{
    if (!TestLogin(typed.user, typed.password, typed.server, typed.database) || !DbConnect())
        return false;
    invalidateSettings(); // an earlier attempt may have read another database's

    RememberedLogin{.user = typed.user,
                    .password = rememberPassword ? typed.password : QString(),
                    .server = typed.server,
                    .database = typed.database}
        .save();
    return judgeStructure(GetSettingsVersion());
}
