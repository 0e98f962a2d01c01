#pragma once

#include <QSettings>

/// The per-user settings of the running program, under the company and application name it has set.
/// Its file is readable by its owner alone.
class Profile : public QSettings {
public:
    Profile();
    ~Profile() override;
    Q_DISABLE_COPY_MOVE(Profile)

    QString text(QAnyStringView key, const QString& fallback = {}) const
    {
        return value(key, fallback).toString();
    }
    /// Sets the value and writes the profile at once. False when it could not be written, its folder full or
    /// read-only: the value is then not kept.
    bool keep(QAnyStringView key, const QVariant& value)
    {
        setValue(key, value);
        sync();
        return status() == QSettings::NoError;
    }
};

namespace profile {

/// Makes `Profile` mean the main program's settings.
void useMainProgram();

inline constexpr auto kLogin = "Settings/Login";
inline constexpr auto kServer = "Settings/Server";
inline constexpr auto kDbPath = "Settings/DBPath";
inline constexpr auto kPassword = "Settings/Password";
inline constexpr auto kReportsFolder = "Settings/ReportsFolder";
inline constexpr auto kOwnServer = "OwnServer/Server";
inline constexpr auto kOwnDbPath = "OwnServer/DBPath";
inline constexpr auto kOwnPassword = "OwnServer/Password";

} // namespace profile

/// What the login dialog offers.
struct RememberedLogin {
    QString user;
    QString password; ///< empty when it is not to be remembered; stored protected
    QString server;
    QString database;
    /// Why a remembered password is not offered, neither this one nor that of `OwnServerLogin`; empty when
    /// it is, or when none is remembered.
    QString withheldBecause;

    static RememberedLogin load();
    void save() const;
};

/// SYSDBA's password of the server that the user runs for himself, kept apart from the remembered login,
/// which the login of another user replaces; stored protected. The login fills it in for SYSDBA on that
/// database.
struct OwnServerLogin {
    QString server;
    QString database;
    QString password;

    static OwnServerLogin load();
    void save() const;
    /// The kept password when it is SYSDBA's on this server and database; empty otherwise.
    QString passwordFor(const QString& user, const QString& server, const QString& database) const;
};
