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
    parser.addOptions({server, user, demo});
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
        } else {
            RememberedLogin{login.user, login.password, login.server, login.database}.save();
        }
    } catch (const fb::Exception& error) {
        std::cerr << "tavodb: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
