#pragma once

#include <QByteArray>
#include <QString>

/// What became of writing a file whole.
struct FileWrite {
    bool written = false;
    /// The disk (or the user's share of it) had no room for the bytes.
    bool diskFull = false;
    /// Why it failed, in Russian for the user; empty once written.
    QString reason;

    explicit operator bool() const { return written; }
};

/// Writes the bytes beside the file and puts them in its place only once all of them are on the disk, so that a
/// failure, a full disk among them, leaves an earlier file of that name byte for byte as it was and no part of
/// the new one behind.
///
/// Every file the programs write goes through here: a buffered `QSaveFile` loses the error of its last write
/// when the disk is full, and its commit then puts an empty file in place of the good one.
FileWrite writeFileWhole(const QString& path, const QByteArray& bytes);
