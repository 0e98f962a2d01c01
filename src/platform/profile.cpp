#include "platform/profile.h"

#include "platform/code_page.h"
#include "platform/secret.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

/// Pairs of the digits 0-9 and A-F. Read at every start: a regular expression would be compiled first.
bool isHexadecimal(const QString& text)
{
    return !text.isEmpty() && text.size() % 2 == 0 && std::ranges::all_of(text, [](QChar c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    });
}

/// Earlier versions kept the password as hexadecimal text.
QString readPassword(const QString& stored)
{
    if (isHexadecimal(stored))
        return cp1251::decode(QByteArray::fromHex(stored.toLatin1()));
    return unprotectSecret(stored);
}

constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

/// A remembered password that the key would unseal, were it not exposed.
bool isWithheld(const QString& stored)
{
    return !stored.isEmpty() && !isHexadecimal(stored) && !secretKeyProblem().isEmpty();
}

/// The file holds the remembered logins and passwords; an older version made it readable by all.
void keepToOwner(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists() && (file.permissions() & ~(kOwnerOnly | QFile::ReadUser | QFile::WriteUser)))
        QFile::setPermissions(path, kOwnerOnly);
}

} // namespace

Profile::Profile()
{
    keepToOwner(fileName());
}

// The settings are written whole in place of the file, keeping its permissions; a new file is first made
// empty with those of its own.
Profile::~Profile()
{
    if (!QFileInfo::exists(fileName()) && !allKeys().isEmpty() && QDir().mkpath(QFileInfo(fileName()).path()))
        QFile(fileName()).open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
    sync();
    keepToOwner(fileName());
}

void profile::useMainProgram()
{
    QCoreApplication::setOrganizationName("TAVO");
    QCoreApplication::setApplicationName("TAVOApp");
}

RememberedLogin RememberedLogin::load()
{
    const Profile settings;
    const QString password = settings.text(profile::kPassword);
    const bool withheld = isWithheld(password) || isWithheld(settings.text(profile::kOwnPassword));
    return {.user = settings.text(profile::kLogin, "SYSDBA"),
            .password = readPassword(password),
            .server = settings.text(profile::kServer),
            .database = settings.text(profile::kDbPath, "BASE_TAVO"),
            .withheldBecause = withheld ? secretKeyProblem() : QString()};
}

void RememberedLogin::save() const
{
    Profile settings;
    settings.setValue(profile::kLogin, user);
    settings.setValue(profile::kServer, server);
    settings.setValue(profile::kDbPath, database);
    settings.setValue(profile::kPassword, password.isEmpty() ? QString() : protectSecret(password));
}

OwnServerLogin OwnServerLogin::load()
{
    const Profile settings;
    return {.server = settings.text(profile::kOwnServer),
            .database = settings.text(profile::kOwnDbPath),
            .password = unprotectSecret(settings.text(profile::kOwnPassword))};
}

void OwnServerLogin::save() const
{
    Profile settings;
    settings.setValue(profile::kOwnServer, server);
    settings.setValue(profile::kOwnDbPath, database);
    settings.setValue(profile::kOwnPassword, password.isEmpty() ? QString() : protectSecret(password));
}

QString OwnServerLogin::passwordFor(const QString& user, const QString& server_,
                                    const QString& database_) const
{
    const bool same = user.compare("SYSDBA", Qt::CaseInsensitive) == 0 &&
                      server_.trimmed() == server.trimmed() && database_.trimmed() == database.trimmed();
    return same ? password : QString();
}
