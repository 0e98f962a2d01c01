#include "shared/drawing.h"

#include <QPainter>
#include <QSvgRenderer>

QImage renderDrawing(const QString& path, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QSvgRenderer drawing(path);
    drawing.setAspectRatioMode(Qt::KeepAspectRatio);
    drawing.render(&painter);
    return picture;
}
