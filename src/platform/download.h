#pragma once

// Reading an address by HTTP or HTTPS without waiting for it. The network code is a module beside the
// programs, loaded at the first reading, so that a program does not load the network libraries at start.

#include <QObject>
#include <QUrl>

#include <functional>

enum class DownloadResult { Loaded, Unreachable, TooLarge };
using DownloadDone = std::function<void(DownloadResult result, const QByteArray& bytes)>;

/// Calls `done` once, on the GUI thread, unless `context` is destroyed first, which ends the reading. No more
/// than `maxBytes` are taken, and a reading that gets nothing for `timeoutMs` fails.
void startDownload(const QUrl& url, qint64 maxBytes, int timeoutMs, QObject& context, DownloadDone done);

/// What the module offers; `startDownload` is its only user.
class DownloadModule {
public:
    virtual ~DownloadModule() = default;
    virtual void start(const QUrl& url, qint64 maxBytes, int timeoutMs, QObject& context,
                       DownloadDone done) = 0;
};

#define TAVO_DOWNLOAD_MODULE_IID "TAVO.DownloadModule/1"
Q_DECLARE_INTERFACE(DownloadModule, TAVO_DOWNLOAD_MODULE_IID)
