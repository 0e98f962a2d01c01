#include "platform/profile.h"

#include "platform/code_page.h"
#include "platform/secret.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

/// Earlier versions kept the password as hexadecimal text.
QString readPassword(const QString& stored)
{
    static const QRegularExpression hexadecimal("^([0-9A-F]{2})+$");
    if (hexadecimal.match(stored).hasMatch())
        return cp1251::decode(QByteArray::fromHex(stored.toLatin1()));
    return unprotectSecret(stored);
}

} // namespace

void profile::useMainProgram()
{
    QCoreApplication::setOrganizationName("TAVO");
    QCoreApplication::setApplicationName("TAVOApp");
}

RememberedLogin RememberedLogin::load()
{
    const Profile settings;
    return {.user = settings.text(profile::kLogin, "SYSDBA"),
            .password = readPassword(settings.text(profile::kPassword)),
            .server = settings.text(profile::kServer),
            .database = settings.text(profile::kDbPath, "BASE_TAVO")};
}

void RememberedLogin::save() const
{
    Profile settings;
    settings.setValue(profile::kLogin, user);
    settings.setValue(profile::kServer, server);
    settings.setValue(profile::kDbPath, database);
    settings.setValue(profile::kPassword, password.isEmpty() ? QString() : protectSecret(password));
}
