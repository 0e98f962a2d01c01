#pragma once

#include "db/login.h"
#include "support/database_test.h"

/// The mode that a login to the database gives the user, as the login dialog finds it; none when the server
/// refuses the login.
inline std::optional<AccessMode> modeOnLogin(const QString& database, const QString& user,
                                             const QString& password)
{
    try {
        fb::Database connection({testServer(), database, user, password});
        connection.connect();
        fb::Transaction transaction(connection, fb::Access::Read);
        transaction.start();
        fb::Statement statement(transaction);
        return GetAccessModeFromRoles(statement, user);
    } catch (const fb::SQLException&) {
        return std::nullopt;
    }
}
