/*
 * Works on picture files held in memory: measures them, decodes them within a memory limit, tells
 * whether a JPEG or BMP ends early, and undoes a one-byte XOR. Measuring and decoding share
 * Reader, which goes by the content and reports sizes upright. The checks for an early end walk
 * the raw bytes without Qt's decoder. Scrambled content has to pass through unscramblePicture
 * first, as its marker stands before the picture's own signature.
 */
#include "common/images.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <mutex>

namespace {

constexpr int kMaxDecodedMegabytes = 256;
// At 4 bytes a pixel 256 MB hold 67,108,864 pixels, so 8192 x 8192 is the largest square still
// decoded.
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
        // For any other content the reader gets no device; size() is then empty, which decodeImage
        // takes as a refusal.
        if (rasterFormats.contains(format)) {
            m_reader.setDevice(&m_buffer);
            m_reader.setFormat(format);
            m_reader.setAutoTransform(true);
        }
    }

    QSize size() const { return m_reader.device() ? turned(m_reader.size()) : QSize(); }
    // Qt scales before it applies the orientation, so the wanted upright size is turned back: 600
    // x 800 is asked for as 800 x 600 when the picture is stored on its side.
    void reduceTo(QSize upright) { m_reader.setScaledSize(turned(upright)); }
    QImage read() { return m_reader.read(); }

private:
    /// From stored to upright, or back.
    QSize turned(QSize size) const
    {
        // The Rotate90 bit is also part of the 270-degree turn and of the mirrored quarter turns,
        // so one test covers them all.
        return m_reader.transformation() & QImageIOHandler::TransformationRotate90 ? size.transposed() : size;
    }

    // Declared before the reader that points to it, so that it is destroyed after it.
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
    // Widened before multiplying, as a claimed 100000 x 100000 does not fit 32 bits.
    return qint64(size.width()) * size.height() > kMaxPixels;
}

QImage decodeImage(const QByteArray& bytes, QSize bounds)
{
    static std::once_flag raised; // Qt's own limit is lower than ours
    // The limit holds for the whole process, so it is set once, before the first read.
    std::call_once(raised, &QImageReader::setAllocationLimit, kMaxDecodedMegabytes);

    Reader reader(bytes);
    const QSize size = reader.size();
    // Decided from the header, before memory is taken for any pixels.
    if (size.isEmpty() || isTooLargeToDecode(size))
        return {};
    // A picture that already fits is never enlarged. A very thin one could lose a side: 4000 x 10
    // within 100 x 100 scales to 100 x 0, which is raised to 100 x 1.
    if (!bounds.isEmpty() && size.boundedTo(bounds) != size)
        reader.reduceTo(size.scaled(bounds, Qt::KeepAspectRatio).expandedTo({1, 1}));
    return reader.read();
}

namespace {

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
        // The stored length counts its own two bytes but not the marker: a length of 16 means a
        // step of 18. Even a length of 0 moves on by two, so the loop ends.
        const qsizetype length = kMarkerSize + qFromBigEndian<quint16>(rest.data() + kMarkerSize);
        if (length > rest.size())
            break;
        rest = rest.sliced(length);
    }
    return !rest.contains(kEndOfImage);
}

/// The pixels of a BMP file, after their offset, are as many as its header says.
bool isTruncatedBmp(const QByteArray& bytes)
{
    // Where the fields stand: in the file header, then in the older core header or the usual info header.
    constexpr qsizetype kOffsetAt = 10, kHeaderSizeAt = 14;
    constexpr qsizetype kCoreWidthAt = 18, kCoreHeightAt = 20, kCoreBitsAt = 24;
    constexpr qsizetype kWidthAt = 18, kHeightAt = 22, kBitsAt = 28, kCompressionAt = 30, kImageSizeAt = 34;
    constexpr quint32 kCoreHeaderSize = 12, kInfoHeaderSize = 40;
    constexpr quint32 kUncompressed = 0, kBitFields = 3;
    // 18 bytes are needed to read the header's size at offset 14.
    if (!bytes.startsWith("BM") || bytes.size() < kHeaderSizeAt + 4)
        return false;
    const auto at32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const auto at16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const quint32 headerSize = at32(kHeaderSizeAt);
    // The header itself is cut off. At least the core header's 12 bytes are asked for, so the
    // reads below stay within the content.
    if (bytes.size() < kHeaderSizeAt + qsizetype(std::max<quint32>(headerSize, kCoreHeaderSize)))
        return true;
    qint64 width = 0, height = 0, bitsPerPixel = 0, compression = kUncompressed, imageSize = 0;
    if (headerSize == kCoreHeaderSize) {
        width = at16(kCoreWidthAt), height = at16(kCoreHeightAt), bitsPerPixel = at16(kCoreBitsAt);
    } else if (headerSize >= kInfoHeaderSize) {
        // A negative height stands for rows from the top down.
        width = std::abs(qint64(qint32(at32(kWidthAt)))), height = std::abs(qint64(qint32(at32(kHeightAt))));
        bitsPerPixel = at16(kBitsAt), compression = at32(kCompressionAt), imageSize = at32(kImageSizeAt);
    } else {
        return false; // a header that the reader itself refuses
    }
    // Rows are padded to whole 32-bit words.
    const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
    // Only for these two does the size follow from width and height; otherwise the header's own
    // image size counts.
    const bool plain = compression == kUncompressed || compression == kBitFields;
    // With 24 bits a row of 3 pixels takes 9 bytes but is stored in 12; two such rows after an
    // offset of 54 need 78 bytes.
    return qint64(bytes.size()) < qint64(at32(kOffsetAt)) + (plain ? stride * height : imageSize);
}

} // namespace

bool isTruncatedPicture(const QByteArray& bytes)
{
    return isTruncatedJpeg(bytes) || isTruncatedBmp(bytes);
}

std::optional<QByteArray> unscramblePicture(QByteArray content, std::optional<quint8> key)
{
    if (!content.startsWith(kScrambledMarker))
        return content;
    content.remove(0, kScrambledMarker.size());
    // Nothing follows the marker, so no key is needed and the result is an empty picture, not
    // none.
    if (content.isEmpty())
        return content;
    if (!key)
        return std::nullopt;
    for (char& byte : content)
        byte = char(byte ^ *key);
    return content;
}
