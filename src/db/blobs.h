#pragma once

#include "platform/firebird/statement.h"

/// Binds the file's bytes, or NULL for an empty path. Throws when the file cannot be read.
void SetBlobParamFromFile(fb::Statement& statement, int index, const QString& path);

// These run a query with one parameter on the shared statement. They give none when there is no row, when
// its first column is NULL or no blob, and after a reported error.
std::optional<QByteArray> LoadQueryBlob(const QString& sql, qint64 id);
std::optional<QString> LoadBlobText(const QString& sql, qint64 id);

// These write a blob into a file and give its full path; a name without a folder goes into the private
// temporary folder. The result is empty when there is no blob, and after a reported error.
QString SaveBlobToFile(const fb::Blob& blob, const QString& path);
QString SaveBlobColumnToFile(const fb::Statement& fetched, int column, const QString& path);
QString SaveQueryBlobToFile(const QString& sql, qint64 id, const QString& path);
QString SaveQueryBlobToFileTwoKeys(const QString& sql, qint64 firstId, qint64 secondId, const QString& path);
QString SaveQueryBlobToFileOn(fb::Statement& statement, const QString& sql, qint64 id, const QString& path);
