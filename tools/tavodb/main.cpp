// tavodb: creates databases, and prepares the main program's login for one.

#include "platform/profile.h"
#include "tavodb/creation.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>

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
    parser.addPositionalArgument("database", "Path or alias on the server.");
    const QCommandLineOption server("server", "Firebird server, as host or host/port.", "server",
                                    "localhost");
    const QCommandLineOption user("user", "Who will own the database.", "name", "SYSDBA");
    const QCommandLineOption demo("demo", "Add the invented demonstration data.");
    const QCommandLineOption own("own", "With remember: this is the user's own server; the login fills in "
                                        "SYSDBA's password for it whatever login it remembers.");
    parser.addOptions({server, user, demo, own});
    parser.process(application);

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2 || (arguments[0] != "create" && arguments[0] != "remember"))
        parser.showHelp(EXIT_FAILURE);
    const fb::Login login{parser.value(server), arguments[1], parser.value(user),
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
        std::cerr << "tavodb: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
