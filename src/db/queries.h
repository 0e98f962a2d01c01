#pragma once

// Small queries that need no table class. Those that take a statement or a transaction throw, for use inside
// table operations; the others run on the shared statement and report their own errors.

#include "platform/firebird/statement.h"

/// The next value of GEN_<table>_ID.
qint64 NextGeneratorId(const fb::Transaction& transaction, const QString& table);

/// Adds a row to a table of ID and NAME and gives its ID.
qint64 InsertNamedRow(const fb::Statement& beside, const QString& table, const QString& name);

/// Whether any row was deleted.
bool DeleteByKey(fb::Statement& statement, const QString& table, qint64 key, const QString& column = "ID");

/// The ID of the first row whose column equals the value in any letter case; 0 when there is none.
qint64 FindIdByText(const QString& table, const QString& column, const QString& value,
                    const QString& extraCondition = {});

/// The first column of the first row of a query with one parameter; empty when there is none.
QString LoadQueryText(const QString& sql, qint64 id);

/// The attachments of users to the shared database, this one included; none after an error, which was shown.
std::optional<int> GetAttachedUserCount();

/// A read-only statement on another database of the same server, which it keeps open; none after an error.
std::optional<fb::Statement> OpenSecondDatabase(const QString& path);
