#pragma once

#include "platform/firebird/database.h"

enum class Contents { Working, Demonstration };

/// Makes a new database from the scripts of database/, with forced writes. An existing file is never
/// replaced, and a database that could not be finished is removed. Throws `fb::Exception`.
void createDatabase(const fb::Login& login, Contents contents);
