#include "shared/drawing.h"

#include <QImageReader>
#include <QPainter>

QImage renderDrawing(const QString& path, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // Through Qt's image reader, whose plug-in loads the SVG library only when a drawing is first read: most
    // icons are drawn ahead, so that a program starts without it.
    QImageReader reader(path, "svg");
    const QSize natural = reader.size();
    const QSize fitted = natural.isValid() ? natural.scaled(size, Qt::KeepAspectRatio) : size;
    reader.setScaledSize(fitted);
    const QImage drawn = reader.read();
    if (!drawn.isNull()) {
        QPainter painter(&picture);
        painter.drawImage((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, drawn);
    }
    return picture;
}
