/*
 * Hands web addresses and documents to the desktop; a single opener shared by the process can take
 * over documents, but not web addresses.
 */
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

namespace {

DocumentOpener& documentOpener()
{
    static DocumentOpener opener;
    return opener;
}

} // namespace

bool openDocument(const QString& path)
{
    if (const DocumentOpener& opener = documentOpener())
        return opener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

DocumentOpener setDocumentOpener(DocumentOpener opener)
{
    // The previous opener is returned so that a caller can put it back.
    return std::exchange(documentOpener(), std::move(opener));
}
