#pragma once

#include <QString>

QString sourcePath(const QString& relative);
QString buildPath(const QString& relative);

/// In a folder that goes away with the test program.
QString scratchPath(const QString& name);
/// Gives the file's path.
QString writeScratchFile(const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& path);
