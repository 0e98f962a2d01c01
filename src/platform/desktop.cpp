#include "platform/desktop.h"

#include <QDesktopServices>
#include <QUrl>

bool isWebAddress(const QString& address)
{
    const QUrl url(address);
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

bool openWebAddress(const QString& address)
{
    return isWebAddress(address) && QDesktopServices::openUrl(QUrl(address));
}

bool openDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
