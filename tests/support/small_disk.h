#pragma once

#include <QString>
#include <QTemporaryDir>

/// A file system of a few kilobytes of its own, to write onto until it is full: a tmpfs mounted on a fresh
/// folder and taken down again with the object. Mounting needs root; elsewhere `mounted()` is false and the
/// test skips.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_folder.path(); }
    QString file(const QString& name) const { return path() + '/' + name; }

    /// Writes a filler file until no more than `leave` bytes stay free.
    void fill(qint64 leave = 0);
    qint64 freeBytes() const;
    /// The names in the folder, the filler's aside.
    QStringList files() const;

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                                           \
    if (!(disk).mounted())                                                                                      \
    GTEST_SKIP() << "a small file system can be mounted only by root"
