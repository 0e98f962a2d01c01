/*
 * Carries blobs between the database and files or memory. The saving functions meet in
 * SaveBlobToFile, which settles the path, writes the file and turns a failure into a message and
 * an empty result. Most queries run through DbRun on the shared statement; SaveQueryBlobToFileOn
 * uses the caller's statement instead.
 */
#include "db/blobs.h"

#include "db/session.h"
#include "platform/code_page.h"
#include "platform/folders.h"
#include "platform/whole_file.h"

#include <QFile>

namespace {

QString fullPath(const QString& path)
{
    if (path.contains('/'))
        return path;
    const QString folder = privateTempFolder();
    return folder.isEmpty() ? QString() : folder + '/' + path;
}

// Takes the first column of the first row; the keys are bound in the order of the query's
// parameters. The file is written while the row is still the current one.
template <class... Keys>
QString saveFirstBlob(fb::Statement& statement, const QString& sql, const QString& path, Keys... keys)
{
    return statement.run(sql, keys...).fetch() ? SaveBlobColumnToFile(statement, 1, path) : QString();
}

} // namespace

void SetBlobParamFromFile(fb::Statement& statement, int index, const QString& path)
{
    if (path.isEmpty())
        return statement.setNull(index);
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // One check covers a failed open and a failed read. An empty file passes it and is stored as
    // an empty blob, not as NULL.
    if (file.error() != QFile::NoError)
        throw fb::ValueException("Не удалось прочитать файл.", path + "\nВыберите файл заново.");
    // The blob is created in the transaction of the statement that will store it.
    statement.set(index, fb::Blob::create(statement.transaction(), bytes));
}

std::optional<QByteArray> LoadQueryBlob(const QString& sql, qint64 id)
{
    // Stays without a value unless a blob was read, so an empty blob can be told from none.
    std::optional<QByteArray> bytes;
    DbRun([&](fb::Statement& statement) {
        if (const auto blob = statement.run(sql, id).fetch() ? statement.blob(1) : std::nullopt)
            bytes = blob->readAll();
    });
    return bytes;
}

std::optional<QString> LoadBlobText(const QString& sql, qint64 id)
{
    const auto bytes = LoadQueryBlob(sql, id);
    return bytes ? std::optional(cp1251::decode(*bytes)) : std::nullopt;
}

QString SaveBlobToFile(const fb::Blob& blob, const QString& path)
{
    try {
        // The blob is read in full first, so a failing read ends here before any file is touched.
        const QByteArray bytes = blob.readAll();
        const QString target = fullPath(path);
        const FileWrite written = writeFileWhole(target, bytes);
        if (written)
            return target;
        ShowTaskMessage("Ошибка: не удалось загрузить изображение из Базы данных!", written.reason);
    } catch (...) {
        reportCurrentException();
    }
    return {};
}

QString SaveBlobColumnToFile(const fb::Statement& fetched, int column, const QString& path)
{
    const auto blob = fetched.blob(column);
    return blob ? SaveBlobToFile(*blob, path) : QString();
}

QString SaveQueryBlobToFile(const QString& sql, qint64 id, const QString& path)
{
    QString saved;
    DbRun([&](fb::Statement& statement) { saved = saveFirstBlob(statement, sql, path, id); });
    return saved;
}

QString SaveQueryBlobToFileTwoKeys(const QString& sql, qint64 firstId, qint64 secondId, const QString& path)
{
    QString saved;
    DbRun([&](fb::Statement& statement) { saved = saveFirstBlob(statement, sql, path, firstId, secondId); });
    return saved;
}

QString SaveQueryBlobToFileOn(fb::Statement& statement, const QString& sql, qint64 id, const QString& path)
{
    // DbRun is not involved here, so an error of the query itself has to be caught and reported in
    // this function.
    try {
        return saveFirstBlob(statement, sql, path, id);
    } catch (...) {
        reportCurrentException();
        return {};
    }
}
