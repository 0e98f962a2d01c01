#include "reports/engine/rtf_picture.h"

#include "common/images.h"

#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

/// The engine has no screen: a picture is measured at the usual screen resolution.
constexpr int kScreenDpi = 96;
constexpr int kTwipsPerInch = 1440;
/// Hundredths of a millimetre per twip: 2540 / 1440.
constexpr int kHimetricPerTwipNumerator = 127;
constexpr int kHimetricPerTwipDenominator = 72;
/// A printer gains nothing from a photograph finer than this.
constexpr double kMaxPrintedDpi = 200;
/// Coordinates and bitmap sizes in a metafile record are 16-bit.
constexpr int kMaxCoordinate = 32767;

constexpr QByteArrayView kEmptyGroup = "{\\pict\\wmetafile8}\\par";

/// Some readers look for braces and backslashes even inside binary picture data and lose their place in the
/// document. These bytes are kept out of it: a pixel by one step of one colour, a size by one pixel.
bool isUnsafeInBinary(char byte)
{
    return byte == '{' || byte == '}' || byte == '\\';
}
/// Tries of sizes a pixel smaller; a clean header is found within a few.
constexpr int kMaxSizeTries = 64;

enum class MetaRecord : quint16 {
    End = 0x0000,
    SetMapMode = 0x0103,
    SetWindowOrigin = 0x020B,
    SetWindowExtent = 0x020C,
    StretchBitmap = 0x0F43,
};
constexpr quint16 kAnisotropicMapping = 8;
constexpr quint32 kSourceCopy = 0x00CC0020;
constexpr quint16 kRgbColours = 0;
constexpr quint16 kMemoryMetafile = 1;
constexpr quint16 kMetafileVersion = 0x0300;
constexpr int kMetafileHeaderBytes = 18;
constexpr int kBitmapHeaderBytes = 40;
constexpr int kBitsPerPixel = 24;

/// The measures of the picture group, all from the picture's own pixel size.
struct PictureMeasures {
    qint64 widthGoal = 0; ///< twips
    qint64 heightGoal = 0;
    int scale = 100; ///< percent, on both axes

    /// The largest bitmap that still gives the printer all it can use at the printed size.
    QSize finestBitmap() const
    {
        const auto pixels = [this](qint64 goal) {
            const double inches = double(goal) * scale / 100 / kTwipsPerInch;
            return std::clamp(int(inches * kMaxPrintedDpi), 1, kMaxCoordinate);
        };
        return {pixels(widthGoal), pixels(heightGoal)};
    }
};

PictureMeasures measure(QSize pixels, int maxWidthTwips)
{
    PictureMeasures measures;
    measures.widthGoal = qint64(pixels.width()) * kTwipsPerInch / kScreenDpi;
    measures.heightGoal = qint64(pixels.height()) * kTwipsPerInch / kScreenDpi;
    const int maxWidth = maxWidthTwips > 0 ? maxWidthTwips : kDefaultPictureWidthTwips;
    // Rounded down: a picture rounded up to the next percent would stand out of its cell and be cut off
    // there. A scale of 0 would hide it; one percent of a panorama is small enough.
    if (maxWidth < measures.widthGoal)
        measures.scale = int(std::max(qint64(maxWidth) * 100 / measures.widthGoal, qint64(1)));
    return measures;
}

qint64 himetric(qint64 twips)
{
    return twips * kHimetricPerTwipNumerator / kHimetricPerTwipDenominator;
}

/// Writes a metafile in little-endian order: the header, then records that each begin with their size in
/// 16-bit words.
class MetafileWriter {
public:
    MetafileWriter() : m_file(kMetafileHeaderBytes, '\0') {}

    void record(MetaRecord function, std::initializer_list<quint16> parameters, QByteArrayView tail = {})
    {
        const qsizetype start = m_file.size();
        append<quint32>(0);
        append(quint16(function));
        for (quint16 parameter : parameters)
            append(parameter);
        m_file += tail;
        const auto words = quint32((m_file.size() - start) / 2);
        qToLittleEndian(words, m_file.data() + start);
        m_largestRecordWords = std::max(m_largestRecordWords, words);
    }

    QByteArray finished() &&
    {
        record(MetaRecord::End, {});
        char* header = m_file.data();
        qToLittleEndian(kMemoryMetafile, header);
        qToLittleEndian(quint16(kMetafileHeaderBytes / 2), header + 2);
        qToLittleEndian(kMetafileVersion, header + 4);
        qToLittleEndian(quint32(m_file.size() / 2), header + 6);
        // 10: no objects are created; 16: unused.
        qToLittleEndian(m_largestRecordWords, header + 12);
        return std::move(m_file);
    }

private:
    template <class T>
    void append(T value)
    {
        char bytes[sizeof(T)];
        qToLittleEndian(value, bytes);
        m_file.append(bytes, sizeof(T));
    }

    QByteArray m_file;
    quint32 m_largestRecordWords = 0;
};

/// A device-independent bitmap: its header, then rows of blue, green and red from the bottom up, each padded
/// to four bytes.
QByteArray bitmapOf(const QImage& picture)
{
    QImage image = picture;
    if (picture.hasAlphaChannel()) { // on white paper
        image = QImage(picture.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter(&image).drawImage(0, 0, picture);
    }
    image.convertTo(QImage::Format_BGR888);
    const int width = image.width();
    const int height = image.height();
    const int rowBytes = width * 3;
    const int stride = (rowBytes + 3) & ~3;

    QByteArray bitmap(kBitmapHeaderBytes + qsizetype(stride) * height, '\0');
    char* header = bitmap.data();
    qToLittleEndian<quint32>(kBitmapHeaderBytes, header);
    qToLittleEndian<qint32>(width, header + 4);
    qToLittleEndian<qint32>(height, header + 8); // positive: the bottom row comes first
    qToLittleEndian<quint16>(1, header + 12);    // planes
    qToLittleEndian<quint16>(kBitsPerPixel, header + 14);
    // 16: no compression; 24 and 28: no preferred resolution; 32 and 36: no colour table.
    qToLittleEndian<quint32>(quint32(stride) * height, header + 20);
    char* rows = header + kBitmapHeaderBytes;
    for (int y = 0; y < height; ++y) {
        char* row = rows + qsizetype(height - 1 - y) * stride;
        std::memcpy(row, image.constScanLine(y), rowBytes);
        for (char* byte = row; byte < row + rowBytes; ++byte) {
            if (isUnsafeInBinary(*byte))
                ++*byte; // "{" 0x7B, "}" 0x7D and "\" 0x5C become 0x7C, 0x7E and 0x5D
        }
    }
    return bitmap;
}

/// The bitmap stretched over a window of `extent` logical units, in the anisotropic mapping.
QByteArray metafileOf(const QImage& picture, QSize extent)
{
    const auto width = quint16(extent.width());
    const auto height = quint16(extent.height());
    MetafileWriter metafile;
    metafile.record(MetaRecord::SetMapMode, {kAnisotropicMapping});
    metafile.record(MetaRecord::SetWindowOrigin, {0, 0});
    metafile.record(MetaRecord::SetWindowExtent, {height, width});
    metafile.record(MetaRecord::StretchBitmap,
                    {quint16(kSourceCopy & 0xFFFF), quint16(kSourceCopy >> 16), kRgbColours,
                     quint16(picture.height()), quint16(picture.width()), 0, 0, height, width, 0, 0},
                    bitmapOf(picture));
    return std::move(metafile).finished();
}

} // namespace

QByteArray PictureToRtf(const QByteArray& imageBytes, int maxWidthTwips)
{
    const QSize pixels = imageSize(imageBytes);
    if (pixels.isEmpty())
        return kEmptyGroup.toByteArray();
    const PictureMeasures measures = measure(pixels, maxWidthTwips);
    QImage picture = decodeImage(imageBytes, measures.finestBitmap());
    if (picture.isNull())
        return kEmptyGroup.toByteArray();

    // The window is measured in the picture's own pixels, as far as 16 bits reach.
    QSize extent = pixels;
    if (extent.width() > kMaxCoordinate || extent.height() > kMaxCoordinate)
        extent = extent.scaled(kMaxCoordinate, kMaxCoordinate, Qt::KeepAspectRatio).expandedTo({1, 1});
    QByteArray metafile = metafileOf(picture, extent);
    for (int tries = 0; std::ranges::any_of(metafile, isUnsafeInBinary) && tries < kMaxSizeTries; ++tries) {
        const QSize smaller = (tries % 2 == 0 ? QSize(1, 0) : QSize(0, 1));
        picture = picture.scaled((picture.size() - smaller).expandedTo({1, 1}), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
        extent = (extent - smaller).expandedTo({1, 1});
        metafile = metafileOf(picture, extent);
    }

    const QByteArray scale = QByteArray::number(measures.scale);
    QByteArray rtf = "{\\pict\\wmetafile8\\picscalex" + scale + "\\picscaley" + scale;
    rtf += "\\picw" + QByteArray::number(himetric(measures.widthGoal)) + "\\pich" +
           QByteArray::number(himetric(measures.heightGoal));
    rtf += "\\picwgoal" + QByteArray::number(measures.widthGoal) + "\\pichgoal" +
           QByteArray::number(measures.heightGoal);
    rtf += "\\bin" + QByteArray::number(metafile.size()) + ' ';
    rtf.reserve(rtf.size() + metafile.size() + 5);
    rtf += metafile;
    rtf += "}\\par";
    return rtf;
}
