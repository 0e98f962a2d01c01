/*
 * Takes a login from the typed values to an open shared session. `logIn` first has `TestLogin`
 * probe the database over a separate connection, which settles the access mode and, on success,
 * stores the login values; then it connects the session, remembers the values and compares
 * structure versions. The probe's thread and its caller meet in one state block, guarded by a
 * mutex and owned jointly.
 */
#include "db/login.h"

#include "db/database_work.h"
#include "db/session.h"
#include "db/settings.h"
#include "db/structure.h"
#include "platform/profile.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Runs on the probe's thread, so it opens its own connection and leaves the shared session alone.
AccessMode queryAccessMode(const fb::Login& login)
{
    fb::Database database(login);
    database.connect();
    fb::Transaction transaction(database, fb::Access::Read, fb::OnLock::Wait);
    transaction.start();
    fb::Statement statement(transaction);
    return GetAccessModeFromRoles(statement, login.user);
}

/// Waits for the probe where nobody can give up waiting.
bool waitToTheEnd(const LoginProbe& probe)
{
    const WaitCursor wait;
    probe.wait();
    return true;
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
    // The flag is set for any difference, also when the login goes on. If the program expects 12,
    // a database at 11 gives a message, a set flag and true; one at 13 gives a message, a set flag
    // and false.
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
    // The superuser gets in by name, without a look at the roles.
    if (user == kSuperuserName)
        return AccessMode::Sysdba;

    AccessMode best = AccessMode::NoAccess;
    // Privilege M is membership of a role, whose name then stands in the relation column.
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

// Mode and error are written together with `done` under the lock, so whoever sees `done` set sees
// the final outcome.
struct LoginProbe::State {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    AccessMode mode = AccessMode::NoAccess;
    std::exception_ptr error;
};

LoginProbe::LoginProbe(const fb::Login& login) : m_state(std::make_shared<State>())
{
    // The thread holds the state, so that a probe given up on ends by itself, into nothing.
    std::thread([state = m_state, login] {
        // The outcome is gathered in locals so that the lock is free during the slow query and
        // `done()` can answer at once.
        AccessMode mode = AccessMode::NoAccess;
        std::exception_ptr error;
        try {
            mode = queryAccessMode(login);
        } catch (...) {
            // An exception leaving the thread would end the program, so it is kept for `result()`
            // to throw on the caller's thread.
            error = std::current_exception();
        }
        const std::scoped_lock held(state->lock);
        state->mode = mode;
        state->error = error;
        state->done = true;
        state->ended.notify_all();
    }).detach();
}

bool LoginProbe::done() const
{
    const std::scoped_lock held(m_state->lock);
    return m_state->done;
}

void LoginProbe::wait() const
{
    std::unique_lock held(m_state->lock);
    // The condition covers a probe that ended before the wait began, as well as spurious wake-ups.
    m_state->ended.wait(held, [this] { return m_state->done; });
}

AccessMode LoginProbe::result() const
{
    // Must come before the lock is taken here, since `wait` locks the same mutex, which is not
    // recursive.
    wait();
    const std::scoped_lock held(m_state->lock);
    if (m_state->error)
        std::rethrow_exception(m_state->error);
    return m_state->mode;
}

bool TestLogin(const QString& user, const QString& password, const QString& server, const QString& path,
               const std::function<bool(const LoginProbe&)>& waitFor)
{
    const fb::Login login{server, path, user, password};
    const LoginProbe probe(login);
    // Giving up leaves `CurrentAccessMode` and the stored login values as they were.
    if (!(waitFor ? waitFor : waitToTheEnd)(probe))
        return false;
    try {
        CurrentAccessMode = probe.result();
    } catch (const fb::SQLException& error) {
        // Server errors are shown directly rather than through `reportCurrentException`, where a
        // cleared `ReportErrorOnce` would hide them.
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

bool logIn(const fb::Login& typed, bool rememberPassword,
           const std::function<bool(const LoginProbe&)>& waitFor)
{
    if (!TestLogin(typed.user, typed.password, typed.server, typed.database, waitFor) ||
        !databaseWork(DbConnect))
        return false;
    invalidateSettings(); // an earlier attempt may have read another database's

    // Saved before the versions are compared, so a login turned away by a newer database is
    // remembered too.
    RememberedLogin{.user = typed.user,
                    .password = rememberPassword ? typed.password : QString(),
                    .server = typed.server,
                    .database = typed.database}
        .save();
    return judgeStructure(GetSettingsVersion());
}
