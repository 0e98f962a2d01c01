/*
 * Seals texts with libsodium's secretbox under one random key kept in a file. Sealing and opening
 * both get the key from userKey(), which first asks secretKeyProblem() whether others can reach
 * the file, and makes a new key when none of the right length is there. Failures come out as empty
 * values; only secretKeyProblem() gives a reason.
 */
#include "platform/secret.h"

#include "platform/folders.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>
#include <unistd.h>

namespace {

constexpr QLatin1StringView kPrefix("v1:");

uchar* raw(QByteArray& bytes)
{
    return reinterpret_cast<uchar*>(bytes.data());
}

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

QString keyPath()
{
    return GetAppDataFolder() + "/secret.key";
}

// A foreign owner counts too, since the owner of a file can change its mode at will.
bool isExposed(const QFileInfo& key)
{
    constexpr auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    return (key.permissions() & others) || key.ownerId() != ::getuid();
}

/// Made on first use; empty on failure, and for a key that is exposed.
QByteArray userKey()
{
    // sodium_init() returns 1 when it has run before, so only a negative result is a failure. An
    // exposed key stops here, before the removal below.
    if (sodium_init() < 0 || !secretKeyProblem().isEmpty())
        return {};
    QFile file(keyPath());
    if (file.size() == crypto_secretbox_KEYBYTES)
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();

    file.remove(); // a key of another length protects nothing that could still be read
    const QByteArray key = randomBytes(crypto_secretbox_KEYBYTES);
    // A key that did not reach the file is not handed out: a later run could not open what it
    // sealed.
    const bool stored =
        CreateDirectoryPath(file.fileName()) &&
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) &&
        file.write(key) == key.size() && file.flush();
    return stored ? key : QByteArray();
}

} // namespace

QString protectSecret(const QString& secret)
{
    QByteArray key = userKey();
    if (key.isEmpty())
        return {};
    QByteArray plain = secret.toUtf8();
    QByteArray nonce = randomBytes(crypto_secretbox_NONCEBYTES);
    QByteArray box(plain.size() + crypto_secretbox_MACBYTES, Qt::Uninitialized);
    crypto_secretbox_easy(raw(box), raw(plain), plain.size(), raw(nonce), raw(key));
    // Opening needs the same nonce, so it goes in front of the box. An 8-byte secret gives a
    // 24-byte box, 48 bytes with the nonce, 64 Base64 characters and 67 with the prefix.
    return kPrefix + QString::fromLatin1((nonce + box).toBase64());
}

QString unprotectSecret(const QString& protectedText)
{
    if (!protectedText.startsWith(kPrefix))
        return {};
    const QByteArray stored = QByteArray::fromBase64(protectedText.sliced(kPrefix.size()).toLatin1());
    QByteArray key = userKey();
    QByteArray nonce = stored.left(crypto_secretbox_NONCEBYTES);
    QByteArray box = stored.mid(crypto_secretbox_NONCEBYTES);
    // A box long enough also proves the nonce whole, since the box begins only after it.
    if (key.isEmpty() || box.size() < crypto_secretbox_MACBYTES)
        return {};
    QByteArray plain(box.size() - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(raw(plain), raw(box), box.size(), raw(nonce), raw(key)) != 0)
        return {};
    return QString::fromUtf8(plain);
}

QString secretKeyProblem()
{
    const QFileInfo key(keyPath());
    if (!key.exists() || !isExposed(key))
        return {};
    return QString("Файл ключа, которым защищены сохраненные пароли, могут читать или изменять другие "
                   "пользователи. Введите пароль. Чтобы программа снова запоминала пароли, сделайте файл "
                   "доступным только себе (chmod 600 \"%1\") или удалите его.")
        .arg(key.filePath());
}
