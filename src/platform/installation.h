#pragma once

#include <QString>

#include <optional>

/// What differs from one installation to the next. An empty value means "not configured".
struct Installation {
    QString updateServer; ///< where the newest version is published
    QString supportUrl;
    QString downloadUrl;
    QString siteUrl;
    std::optional<quint8> pictureKey; ///< of scrambled picture files
    /// How long a call to the database server may go unanswered; none for the default.
    std::optional<int> serverTimeoutSeconds;

    /// From "installation.ini" beside the program, or the file that TAVO_INSTALLATION names.
    static Installation load();
};
