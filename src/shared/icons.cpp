#include "shared/icons.h"

#include "shared/drawing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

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

    /// The sizes drawn ahead. The X11 window system takes a window's icon at each size the icon has, and at
    /// four sizes drawn anew when it has none.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : bakedSides()) {
            if (QFile::exists(bakedPath(side)))
                sizes.append({side, side});
        }
        return sizes;
    }

private:
    static const QList<int>& bakedSides()
    {
        static const QList<int> sides = [] {
            QList<int> found;
            for (const QString& folder : QDir(kBakedIcons).entryList(QDir::Dirs))
                found.append(folder.toInt());
            std::sort(found.begin(), found.end());
            return found;
        }();
        return sides;
    }

    QString bakedPath(int side) const
    {
        return QString("%1/%2/%3").arg(kBakedIcons).arg(side).arg(QFileInfo(m_path).completeBaseName());
    }

    /// Drawn ahead at the sizes shown most, and stored unpacked: reading one in place is several times faster
    /// than drawing it here.
    QPixmap render(QSize size) const
    {
        if (size.width() == size.height()) {
            const QByteArray pixels = QResource(bakedPath(size.width())).uncompressedData();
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
