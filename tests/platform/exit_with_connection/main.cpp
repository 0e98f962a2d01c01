// Connects, leaves a transaction and a compiled statement in static objects, and ends with exit(), as Qt does
// when the X server goes away. Arguments: server, database, user, password. Exits with 3 unless it could not
// connect. (The client library's own shutdown in exit() fails when a cursor is still open, so this one closes
// its cursor.)

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

std::optional<fb::Database> database;
std::optional<fb::Statement> kept;

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 5)
        return 2;
    try {
        database.emplace(fb::Login{.server = arguments[1],
                                   .database = arguments[2],
                                   .user = arguments[3],
                                   .password = arguments[4]});
        database->connect();
        fb::Transaction transaction(*database, fb::Access::Write);
        transaction.start();
        kept.emplace(transaction);
        kept->run("select 1 from RDB$DATABASE");
        kept->close(); // compiled, kept for the next use
    } catch (const std::exception& error) {
        std::fputs(error.what(), stderr);
        return 2;
    }
    std::exit(3);
}
