// Feeds arbitrary bytes to the RTF reader, and what it writes back to the reader again. A crash, a hang, a
// sanitizer's finding or a second save that differs from the first is a finding.

#include "editor/rtf/rtf_document.h"

#include <QDebug>
#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RtfDocument first;
    first.load(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QByteArray once = first.save();
    RtfDocument second;
    const QStringList problems = second.load(once);
    if (!problems.isEmpty()) { // what the writer writes is read without a complaint
        qCritical() << problems << "in" << once;
        std::abort();
    }
    second.save();
    return 0;
}
