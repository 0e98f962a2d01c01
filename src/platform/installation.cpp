#include "platform/installation.h"

#include "platform/folders.h"

#include <QSettings>

Installation Installation::load()
{
    const QSettings file(qEnvironmentVariable("TAVO_INSTALLATION", GetProgramFolder() + "/installation.ini"),
                         QSettings::IniFormat);
    const auto text = [&](const char* key) { return file.value(key).toString().trimmed(); };

    Installation installation{.updateServer = text("UpdateServer"),
                              .supportUrl = text("SupportUrl"),
                              .downloadUrl = text("DownloadUrl"),
                              .siteUrl = text("SiteUrl")};
    bool isNumber = false;
    if (const uint key = text("PictureKey").toUInt(&isNumber, 0); isNumber && key <= 0xFF)
        installation.pictureKey = key;
    if (const int seconds = text("ServerTimeout").toInt(&isNumber); isNumber && seconds >= 0)
        installation.serverTimeoutSeconds = seconds;
    return installation;
}
