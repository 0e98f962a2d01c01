#include "platform/download.h"

#include "platform/folders.h"

#include <QPluginLoader>

namespace {

DownloadModule* loadedModule()
{
    // The module stays loaded once it is, as the loader's instance is never unloaded.
    static DownloadModule* const module = qobject_cast<DownloadModule*>(
        QPluginLoader(GetProgramFolder() + "/modules/libtavo-download.so").instance());
    return module;
}

} // namespace

void startDownload(const QUrl& url, qint64 maxBytes, int timeoutMs, QObject& context, DownloadDone done)
{
    if (DownloadModule* module = loadedModule())
        return module->start(url, maxBytes, timeoutMs, context, std::move(done));
    QMetaObject::invokeMethod(
        &context, [done = std::move(done)] { done(DownloadResult::Unreachable, {}); }, Qt::QueuedConnection);
}
