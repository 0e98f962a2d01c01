// The module behind platform/download.h: Qt Network, in a library of its own that the programs load only
// when they read an address.

#include "platform/download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

// Fetches a URL on the caller's event loop and hands `done` either the body or the reason there is
// none. The two handlers of a reply share one buffer: readyRead fills it and stops an oversized
// transfer, finished takes the remainder and picks the result. Buffer and flag belong to a single
// call of start, so several downloads can run side by side on the one manager.
class NetworkDownload final : public QObject, public DownloadModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVO_DOWNLOAD_MODULE_IID)
    Q_INTERFACES(DownloadModule)

public:
    void start(const QUrl& url, qint64 maxBytes, int timeoutMs, QObject& context, DownloadDone done) override
    {
        QNetworkRequest request(url);
        request.setTransferTimeout(timeoutMs);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        QNetworkReply* reply = m_network.get(request);
        reply->setParent(&context); // going with the context, it ends the reading
        reply->setReadBufferSize(maxBytes);

        auto received = std::make_shared<QByteArray>();
        auto tooLarge = std::make_shared<bool>(false);
        connect(reply, &QNetworkReply::readyRead, reply, [reply, received, tooLarge, maxBytes] {
            *received += reply->readAll();
            if (received->size() > maxBytes) {
                *tooLarge = true;
                // abort() emits finished from inside this handler, so the flag has to be set
                // before it. With maxBytes 1000, 1000 bytes still pass and 1001 lead here.
                reply->abort();
            }
        });
        connect(reply, &QNetworkReply::finished, &context,
                [reply, received, tooLarge, maxBytes, done = std::move(done)] {
                    reply->deleteLater();
                    // Tested before error(), since an aborted reply carries an error too and would
                    // pass for Unreachable.
                    if (*tooLarge)
                        return done(DownloadResult::TooLarge, {});
                    if (reply->error() != QNetworkReply::NoError)
                        return done(DownloadResult::Unreachable, {});
                    *received += reply->readAll();
                    if (received->size() > maxBytes)
                        return done(DownloadResult::TooLarge, {});
                    done(DownloadResult::Loaded, *received);
                });
    }

private:
    QNetworkAccessManager m_network;
};

#include "network_download.moc"
