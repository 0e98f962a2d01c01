#pragma once

#include "platform/firebird/database.h"

enum class Contents { Working, Demonstration };

/// The server already has a file under the name that a new database was to have.
class DatabaseExists : public fb::SQLException {
public:
    explicit DatabaseExists(const fb::Login& login);
};

/// Makes a new database from the scripts of database/, with forced writes. An existing file is never
/// replaced (`DatabaseExists`), and a database that could not be finished is removed. Throws `fb::Exception`.
void createDatabase(const fb::Login& login, Contents contents);
