// bake-icons FOLDER SIZES DRAWING...: draws each drawing at each of the comma-separated sizes into
// FOLDER/<size>/<name of the drawing>, as the pixels that shared/icons.cpp reads.

#include "shared/drawing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: bake-icons FOLDER SIZES DRAWING...\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const QString& size : QString::fromLatin1(argv[2]).split(',')) {
        const int pixels = size.toInt();
        if (pixels <= 0 || !QDir().mkpath(folder + '/' + size)) {
            std::fprintf(stderr, "bake-icons: cannot draw at %s\n", qPrintable(size));
            return 1;
        }
        for (int i = 3; i < argc; ++i) {
            const QString drawing = QString::fromLocal8Bit(argv[i]);
            const QImage picture = renderDrawing(drawing, {pixels, pixels});
            QFile baked(folder + '/' + size + '/' + QFileInfo(drawing).completeBaseName());
            if (!baked.open(QIODevice::WriteOnly) ||
                baked.write(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()) !=
                    picture.sizeInBytes()) {
                std::fprintf(stderr, "bake-icons: cannot write %s\n", qPrintable(baked.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
