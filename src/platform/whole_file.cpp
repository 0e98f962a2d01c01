#include "platform/whole_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

/// Room that the file system keeps for itself or that metadata takes, beyond the bytes themselves.
constexpr qint64 kSpareBytes = 64 * 1024;

FileWrite failed(const QSaveFile& file, const QString& path, qint64 size)
{
    FileWrite result;
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    result.diskFull = storage.isValid() && storage.bytesAvailable() < size + kSpareBytes;
    result.reason = result.diskFull
                        ? QString("На диске недостаточно места для файла %1.").arg(QDir::toNativeSeparators(path))
                        : QString("Не удалось записать файл %1: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString());
    return result;
}

} // namespace

FileWrite writeFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that every write that fails says so at once; a buffered one would fail only in the
    // commit's closing, which the commit does not count.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file, path, bytes.size());
    if (file.write(bytes) != bytes.size()) {
        const FileWrite result = failed(file, path, bytes.size());
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return failed(file, path, bytes.size());
    return {.written = true};
}
