#include "common/images.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <mutex>

namespace {

constexpr int kMaxDecodedMegabytes = 256;
constexpr qint64 kMaxPixels = (qint64(kMaxDecodedMegabytes) << 20) / sizeof(QRgb);
constexpr QByteArrayView kScrambledMarker = "\x13\xFF\x13";

class Reader {
public:
    explicit Reader(const QByteArray& bytes)
    {
        static const QByteArrayList rasterFormats = {"bmp", "gif", "jpeg", "png", "tiff", "webp"};
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        const QByteArray format = QImageReader::imageFormat(&m_buffer);
        if (rasterFormats.contains(format)) {
            m_reader.setDevice(&m_buffer);
            m_reader.setFormat(format);
            m_reader.setAutoTransform(true);
        }
    }

    QSize size() const { return m_reader.device() ? turned(m_reader.size()) : QSize(); }
    void reduceTo(QSize upright) { m_reader.setScaledSize(turned(upright)); }
    QImage read() { return m_reader.read(); }

private:
    /// From stored to upright, or back.
    QSize turned(QSize size) const
    {
        return m_reader.transformation() & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
    }

    QBuffer m_buffer;
    QImageReader m_reader;
};

} // namespace

QSize imageSize(const QByteArray& bytes)
{
    return Reader(bytes).size();
}

bool isTooLargeToDecode(QSize size)
{
    return qint64(size.width()) * size.height() > kMaxPixels;
}

QImage decodeImage(const QByteArray& bytes, QSize bounds)
{
    static std::once_flag raised; // Qt's own limit is lower than ours
    std::call_once(raised, &QImageReader::setAllocationLimit, kMaxDecodedMegabytes);

    Reader reader(bytes);
    const QSize size = reader.size();
    if (size.isEmpty() || isTooLargeToDecode(size))
        return {};
    if (!bounds.isEmpty() && size.boundedTo(bounds) != size)
        reader.reduceTo(size.scaled(bounds, Qt::KeepAspectRatio).expandedTo({1, 1}));
    return reader.read();
}

bool isTruncatedJpeg(const QByteArray& bytes)
{
    constexpr QByteArrayView kStartOfImage = "\xFF\xD8";
    constexpr QByteArrayView kStartOfScan = "\xFF\xDA";
    constexpr QByteArrayView kEndOfImage = "\xFF\xD9";
    constexpr qsizetype kMarkerSize = 2;
    if (!bytes.startsWith(kStartOfImage))
        return false;

    // Segments are stepped over by their lengths, as one may hold a thumbnail with an end marker of its own.
    QByteArrayView rest = QByteArrayView(bytes).sliced(kMarkerSize);
    while (rest.size() >= kMarkerSize + qsizetype(sizeof(quint16)) && !rest.startsWith(kStartOfScan)) {
        const qsizetype length = kMarkerSize + qFromBigEndian<quint16>(rest.data() + kMarkerSize);
        if (length > rest.size())
            break;
        rest = rest.sliced(length);
    }
    return !rest.contains(kEndOfImage);
}

std::optional<QByteArray> unscramblePicture(QByteArray content, std::optional<quint8> key)
{
    if (!content.startsWith(kScrambledMarker))
        return content;
    content.remove(0, kScrambledMarker.size());
    if (content.isEmpty())
        return content;
    if (!key)
        return std::nullopt;
    for (char& byte : content)
        byte = char(byte ^ *key);
    return content;
}
