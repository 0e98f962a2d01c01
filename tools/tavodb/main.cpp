// tavodb: creates databases, and prepares the main program's login for one.

#include "platform/firebird/service.h"
#include "platform/profile.h"
#include "tavodb/creation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <iostream>
#include <optional>

#include <termios.h>
#include <unistd.h>

namespace {

/// From standard input, so that it shows neither in the process list nor on the terminal.
QString readPassword(const QString& user)
{
    termios echoing{};
    const bool isTerminal = tcgetattr(STDIN_FILENO, &echoing) == 0;
    if (isTerminal) {
        std::cerr << "Password of " << user.toStdString() << ": ";
        termios silent = echoing;
        silent.c_lflag = (silent.c_lflag & ~ECHO) | ECHONL;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    std::string line;
    std::getline(std::cin, line);
    if (isTerminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &echoing);
    return QString::fromStdString(line);
}

/// Remembers the login, and keeps the password apart as SYSDBA's of the user's own server. Without a
/// password, an own server set up before it was kept apart keeps the one that the login still remembers for
/// it.
void rememberOwnServer(const fb::Login& login)
{
    QString password = login.password;
    if (password.isEmpty()) {
        if (!OwnServerLogin::load().password.isEmpty())
            return;
        const RememberedLogin remembered = RememberedLogin::load();
        password = OwnServerLogin{login.server, login.database, remembered.password}.passwordFor(
            remembered.user, remembered.server, remembered.database);
        if (password.isEmpty())
            return;
    } else {
        RememberedLogin{login.user, password, login.server, login.database}.save();
    }
    OwnServerLogin{login.server, login.database, password}.save();
}

/// A path that names a file rather than an alias, and not from the root: the server would take it from its
/// own working folder. Made absolute from the user's when the server is this computer; none elsewhere.
std::optional<QString> serverPath(const QString& database, const QString& server)
{
    const bool file = database.contains('/') || database.endsWith(".fdb", Qt::CaseInsensitive);
    if (!file || QDir::isAbsolutePath(database))
        return database;
    if (!fb::isThisComputer(server))
        return std::nullopt;
    return QDir::cleanPath(QDir::current().absoluteFilePath(database));
}

/// One plain line for the failures that an office meets; the server's own words for the rest, and after the
/// line with `verbose`.
void reportFailure(const fb::Exception& error, const fb::Login& login, bool verbose)
{
    QString line;
    if (const auto* failed = dynamic_cast<const fb::SQLException*>(&error)) {
        using namespace fb::engine;
        if (failed->engineCode() == kNetworkError || failed->engineCode() == kUnavailable)
            line = QString("no Firebird server answers at %1: start it, or name the right one with --server.")
                       .arg(login.host());
        else if (failed->engineCode() == kBadLogin)
            line = QString("the server %1 refused the user %2 with that password.")
                       .arg(login.host(), login.user);
        else if (dynamic_cast<const DatabaseExists*>(failed))
            line = error.message();
        else if (failed->engineCode() == kIoError && failed->systemError() == ENOENT)
            line = QString("the folder of %1 does not exist on the server %2.")
                       .arg(login.database, login.host());
    }
    if (line.isEmpty()) {
        std::cerr << "tavodb: " << error.what() << '\n';
        return;
    }
    std::cerr << "tavodb: " << line.toStdString() << '\n';
    if (verbose && !dynamic_cast<const DatabaseExists*>(&error))
        std::cerr << error.what() << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    profile::useMainProgram();

    QCommandLineParser parser;
    parser.setApplicationDescription("The password is read from standard input.");
    parser.addHelpOption();
    parser.addPositionalArgument("command",
                                 "create: make a new database; an existing one is never replaced.\n"
                                 "remember: offer this database in the login dialog.");
    parser.addPositionalArgument("database",
                                 "Path or alias on the server. A relative path is taken from this "
                                 "folder when the server is this computer.");
    const QCommandLineOption server("server", "Firebird server, as host or host/port.", "server",
                                    "localhost");
    const QCommandLineOption user("user", "Who will own the database.", "name", "SYSDBA");
    const QCommandLineOption demo("demo", "Add the invented demonstration data.");
    const QCommandLineOption own("own", "With remember: this is the user's own server; the login fills in "
                                        "SYSDBA's password for it whatever login it remembers.");
    const QCommandLineOption verbose("verbose", "After a failure, also the server's own words.");
    parser.addOptions({server, user, demo, own, verbose});
    parser.process(application);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2 || (arguments[0] != "create" && arguments[0] != "remember"))
        parser.showHelp(EXIT_FAILURE);
    const std::optional<QString> database = serverPath(arguments[1], parser.value(server));
    if (!database) {
        std::cerr << QString(
                         "tavodb: %1 is a relative path, which the server %2 would take from its own working "
                         "folder: give the whole path on that server.\n")
                         .arg(arguments[1], parser.value(server))
                         .toStdString();
        return EXIT_FAILURE;
    }
    const fb::Login login{parser.value(server), *database, parser.value(user),
                          readPassword(parser.value(user))};

    try {
        if (arguments[0] == "create") {
            const Contents contents = parser.isSet(demo) ? Contents::Demonstration : Contents::Working;
            createDatabase(login, contents);
            std::cout << QString("Made %1: %2 on the server %3, owned by %4.\n")
                             .arg(contents == Contents::Demonstration
                                      ? "a database with the invented demonstration data"
                                      : "an empty working database",
                                  login.database, login.server, login.user)
                             .toStdString();
        } else if (!parser.isSet(own)) {
            RememberedLogin{login.user, login.password, login.server, login.database}.save();
        } else {
            rememberOwnServer(login);
        }
    } catch (const fb::Exception& error) {
        reportFailure(error, login, parser.isSet(verbose));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
