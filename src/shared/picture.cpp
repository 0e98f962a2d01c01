/*
 * Loads pictures, keeps their encoded bytes and scales them for drawing. Every loading path ends
 * in LoadFromMemory, which sets bytes, size and pixels together or releases the picture. Drawing
 * goes through imageFor, which decodes again only when the request outgrows what is decoded, and
 * caches the last scaled image in pixels that copies share.
 */
#include "shared/picture.h"

#include "common/images.h"
#include "common/messages.h"
#include "platform/installation.h"

#include <QFile>
#include <QPainter>

namespace {

constexpr qint64 kMaxFileSize = qint64(256) << 20;
/// Loading decodes this much to see that the bytes are sound. It also serves a grid cell.
constexpr QSize kFirstDecoding(320, 320);

bool refuse(const QString& reason, MessageIcon icon = MessageIcon::Warning)
{
    ShowTaskMessage(reason, {}, MessageButtons::Ok, icon);
    return false;
}

} // namespace

bool CPicture::LoadFromFile(const QString& path)
{
    constexpr auto kNoMemory = "Не хватает памяти для загрузки изображения.";
    const WaitCursor wait;
    // Released first, so that a failed load leaves no picture behind.
    Release();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString(), MessageIcon::Error);
    if (file.size() > kMaxFileSize)
        return refuse(kNoMemory);

    const auto bytes = unscramblePicture(file.read(file.size()), Installation::load().pictureKey);
    // An empty result ends the loading without a message.
    if (bytes && bytes->isEmpty())
        return false;
    // Tested before decoding, so that the user hears of memory rather than of a bad format.
    if (bytes && isTooLargeToDecode(imageSize(*bytes)))
        return refuse(kNoMemory);
    if (!bytes || isTruncatedPicture(*bytes) || !LoadFromMemory(*bytes))
        return refuse("Данный формат изображения не поддерживается.\nВозможно, файл был поврежден.");
    return true;
}

bool CPicture::LoadImageFile(const QString& path)
{
    Release();
    QFile file(path);
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileSize &&
           LoadFromMemory(file.read(file.size()));
}

bool CPicture::LoadFromMemory(const QByteArray& bytes)
{
    const QImage decoded = decodeImage(bytes, kFirstDecoding);
    if (decoded.isNull()) {
        Release();
        return false;
    }
    m_bytes = bytes;
    m_size = imageSize(bytes);
    // A new object instead of writing into the old one, which copies may still use.
    m_pixels = std::make_shared<Pixels>(Pixels{decoded});
    return true;
}

bool CPicture::Draw(QPainter& painter, const QRect& rect) const
{
    if (isNull() || rect.isEmpty() || !painter.isActive())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Asks for device pixels, but no more than the picture has: a rectangle of 400 by 300 at ratio
    // 2 wants 800 by 600, and a picture of 640 by 480 is enlarged by the painter.
    painter.drawImage(rect, imageFor((rect.size() * painter.device()->devicePixelRatio()).boundedTo(m_size)));
    painter.restore();
    return true;
}

bool CPicture::DrawFitted(QPainter& painter, QRect& rect) const
{
    if (isNull())
        return false;
    rect = fitted(rect);
    return Draw(painter, rect);
}

QRect CPicture::fitted(const QRect& rect) const
{
    if (isNull() || rect.isEmpty())
        return {};
    const QSize size = m_size.scaled(rect.size(), Qt::KeepAspectRatio).expandedTo({1, 1});
    return {rect.topLeft() + QPoint((rect.width() - size.width()) / 2, (rect.height() - size.height()) / 2),
            size};
}

CPicture CPicture::detached() const
{
    CPicture copy = *this;
    // Without its own cache, views of two sizes would keep replacing each other's scaled image.
    if (m_pixels)
        copy.m_pixels = std::make_shared<Pixels>(*m_pixels);
    return copy;
}

const QImage& CPicture::imageFor(QSize size) const
{
    // Changes the shared pixels although the method is const. The returned reference holds only
    // until the next call.
    auto& [decoded, drawn] = *m_pixels;
    if (drawn.size() == size)
        return drawn;
    // With 320 by 240 decoded, a request for 400 by 300 asks for 640 by 480. If decoding fails,
    // the smaller image is scaled up.
    if (size.boundedTo(decoded.size()) != size) {
        // At least doubled, so that dragging a window's edge does not decode at every step.
        const QSize bounds =
            m_size.scaled(size, Qt::KeepAspectRatioByExpanding).expandedTo(decoded.size() * 2);
        if (QImage larger = decodeImage(m_bytes, bounds); !larger.isNull())
            decoded = std::move(larger);
    }
    drawn = decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return drawn;
}
