#include "shared/icons.h"

#include "shared/drawing.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

namespace {

/// Reads a drawing only when it is first shown at a size, and shares the result among all icons made of it.
/// Qt's own engine reads it for every QIcon and again for every size.
class DrawingEngine final : public QIconEngine {
public:
    explicit DrawingEngine(QString path) : m_path(std::move(path)) {}

    QIconEngine* clone() const override { return new DrawingEngine(m_path); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        const bool disabled = mode == QIcon::Disabled;
        const QString key =
            QString("%1 %2x%3 %4").arg(m_path).arg(size.width()).arg(size.height()).arg(disabled);
        QPixmap picture;
        if (!size.isEmpty() && !QPixmapCache::find(key, &picture)) {
            picture = disabled ? greyed(render(size)) : render(size);
            QPixmapCache::insert(key, picture);
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

private:
    /// Drawn ahead at the sizes shown most, which is several times faster than drawing it here.
    QPixmap render(QSize size) const
    {
        QFile baked(
            QString("%1/%2/%3").arg(kBakedIcons).arg(size.width()).arg(QFileInfo(m_path).completeBaseName()));
        if (size.width() == size.height() && baked.open(QIODevice::ReadOnly)) {
            const QByteArray pixels = baked.readAll();
            const QImage picture(reinterpret_cast<const uchar*>(pixels.constData()), size.width(),
                                 size.height(), QImage::Format_ARGB32_Premultiplied);
            if (pixels.size() == picture.sizeInBytes())
                return QPixmap::fromImage(picture.copy()); // the copy owns its pixels
        }
        return QPixmap::fromImage(renderDrawing(m_path, size));
    }

    static QPixmap greyed(const QPixmap& picture)
    {
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
    }

    QString m_path;
};

} // namespace

QIcon namedIcon(const QString& name)
{
    const QString drawing = ":/icons/" + name + ".svg";
    return QFile::exists(drawing) ? QIcon(new DrawingEngine(drawing)) : QIcon::fromTheme(name);
}
