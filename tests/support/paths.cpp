/*
 * Builds paths below the source, build and scratch folders and reads or writes whole files,
 * throwing when that fails.
 */
#include "support/paths.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

QString sourcePath(const QString& relative)
{
    return SOURCE_FOLDER "/" + relative;
}

QString buildPath(const QString& relative)
{
    return BUILD_FOLDER "/" + relative;
}

QString scratchPath(const QString& name)
{
    // Made at the first call and shared by later ones; being static, it is deleted at the
    // program's normal exit.
    static const QTemporaryDir folder;
    return folder.filePath(name);
}

QString writeScratchFile(const QString& name, const QByteArray& bytes)
{
    QFile file(scratchPath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    return file.fileName();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}
