/*
 * Gives a test a disk that really runs full, by mounting a tmpfs over a temporary folder. The
 * filler file takes up the room and is hidden from the listing, so a test sees just its own files.
 */
#include "support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <sys/mount.h>
#include <unistd.h>

namespace {

const QString kFiller = ".filler";

} // namespace

SmallDisk::SmallDisk(qint64 bytes)
{
    if (!m_folder.isValid() || geteuid() != 0)
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    m_mounted = ::mount("tavo-test", QFile::encodeName(path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData()) == 0;
}

SmallDisk::~SmallDisk()
{
    // Detaching works even while a file on it is still open. It must come before `m_folder` is
    // destroyed, which removes the folder itself.
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

qint64 SmallDisk::freeBytes() const
{
    QStorageInfo storage(path());
    storage.refresh();
    return storage.bytesAvailable();
}

void SmallDisk::fill(qint64 leave)
{
    QFile filler(file(kFiller));
    // Appending lets a second call go on where the first ended; unbuffered writes show in
    // `freeBytes` at once.
    if (!filler.open(QIODevice::Append | QIODevice::Unbuffered))
        return;
    // A tmpfs gives room a page at a time.
    constexpr qint64 kPage = 4096;
    const QByteArray page(kPage, 'x');
    while (freeBytes() > leave) {
        // With 8192 bytes free and `leave` at 5000 it writes 3192, which costs a whole page and
        // leaves 4096.
        const qint64 step = std::min(kPage, freeBytes() - leave);
        if (filler.write(page.constData(), step) != step)
            break;
    }
}

QStringList SmallDisk::files() const
{
    QStringList names = QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(kFiller);
    return names;
}
