#pragma once

#include <QSettings>

/// The per-user settings of the running program, under the company and application name it has set.
class Profile : public QSettings {
public:
    QString text(QAnyStringView key, const QString& fallback = {}) const
    {
        return value(key, fallback).toString();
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

} // namespace profile

/// What the login dialog offers.
struct RememberedLogin {
    QString user;
    QString password; ///< empty when it is not to be remembered; stored protected
    QString server;
    QString database;

    static RememberedLogin load();
    void save() const;
};
