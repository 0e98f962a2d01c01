#include "editor/rtf/rtf_pictures.h"

#include <QPainter>
#include <QtEndian>

namespace rtf {

namespace {

constexpr int kHimetricPerInch = 2540;
constexpr int kTwipsPerInch = 1440;
constexpr int kHexPerLine = 128;
constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
/// Placeholders stay small whatever a damaged file claims.
constexpr int kMaxPlaceholderPixels = 2000;

quint32 read32(QByteArrayView data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.data() + at) : 0;
}

quint16 read16(QByteArrayView data, qsizetype at)
{
    return at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.data() + at) : 0;
}

/// A device-independent bitmap with the file header that image readers expect before it.
QImage bitmapImage(QByteArrayView dib)
{
    const quint32 headerSize = read32(dib, 0);
    if (headerSize < 12 || headerSize > static_cast<quint32>(dib.size()))
        return {};
    quint32 palette = 0;
    if (headerSize == 12) {
        const quint16 bits = read16(dib, 10);
        palette = bits <= 8 ? (1u << bits) * 3 : 0;
    } else {
        const quint16 bits = read16(dib, 14);
        const quint32 compression = read32(dib, 16);
        const quint32 used = read32(dib, 32);
        palette = (used ? std::min<quint32>(used, 256) : bits <= 8 ? 1u << bits : 0) * 4;
        if (compression == 3 && headerSize == 40)
            palette += 12;
    }
    QByteArray file("BM");
    char header[12] = {};
    qToLittleEndian<quint32>(static_cast<quint32>(14 + dib.size()), header);
    qToLittleEndian<quint32>(14 + headerSize + palette, header + 8);
    file.append(header, 12);
    file.append(dib.data(), dib.size());
    return QImage::fromData(file, "BMP");
}

/// The bitmap that a metafile draws, if it draws one.
QImage metafileBitmap(QByteArrayView data)
{
    qsizetype at = read32(data, 0) == kPlaceableKey ? 22 : 0;
    at += qsizetype(read16(data, at + 2)) * 2; // the header's size is given in 16-bit words
    while (at + 6 <= data.size()) {
        const qint64 size = qint64(read32(data, at)) * 2;
        const quint16 function = read16(data, at + 4);
        if (size < 6 || at + size > data.size())
            break;
        qsizetype dib = 0;
        if (function == 0x0F43) // StretchDIBits
            dib = 28;
        else if (function == 0x0B41) // DIBStretchBlt
            dib = 26;
        else if (function == 0x0D33) // SetDIBitsToDevice
            dib = 24;
        else if (function == 0x0940 && size > 22) // DIBBitBlt
            dib = 22;
        if (dib > 0 && dib < size) {
            const QImage image = bitmapImage(data.sliced(at + dib, size - dib));
            if (!image.isNull())
                return image;
        }
        at += size;
    }
    return {};
}

bool isMetafile(const Picture& picture)
{
    return picture.kind == "wmetafile" || picture.kind == "emfblip" || picture.kind == "pmmetafile" ||
           picture.kind == "macpict";
}

} // namespace

QSizeF pictureSize(const Picture& picture)
{
    double width = picture.goalWidth;
    double height = picture.goalHeight;
    if (width <= 0 || height <= 0) {
        if (isMetafile(picture)) {
            width = double(picture.width) * kTwipsPerInch / kHimetricPerInch;
            height = double(picture.height) * kTwipsPerInch / kHimetricPerInch;
        } else {
            width = picture.width * kTwipsPerPixel; // pixels of 1/96 inch
            height = picture.height * kTwipsPerPixel;
        }
    }
    width = std::max(1.0, width * picture.scaleX / 100);
    height = std::max(1.0, height * picture.scaleY / 100);
    return {width / kTwipsPerPixel, height / kTwipsPerPixel};
}

QImage pictureImage(const Picture& picture)
{
    QImage image;
    if (picture.kind == "pngblip" || picture.kind == "jpegblip")
        image = QImage::fromData(picture.data);
    else if (picture.kind == "dibitmap")
        image = bitmapImage(picture.data);
    else if (picture.kind == "wmetafile")
        image = metafileBitmap(picture.data);
    if (!image.isNull())
        return image;
    const QSizeF size = pictureSize(picture);
    QImage box(std::clamp(qRound(size.width()), 1, kMaxPlaceholderPixels),
               std::clamp(qRound(size.height()), 1, kMaxPlaceholderPixels), QImage::Format_RGB32);
    box.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter painter(&box);
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRect(box.rect().adjusted(0, 0, -1, -1));
    return box;
}

QByteArray pictureGroup(const Picture& picture)
{
    QByteArray out = "{\\pict\\" + picture.kind;
    if (picture.kindParameter >= 0)
        out += QByteArray::number(picture.kindParameter);
    const auto number = [&](const char* word, int value) {
        out += '\\' + QByteArray(word) + QByteArray::number(value);
    };
    number("picw", picture.width);
    number("pich", picture.height);
    if (picture.goalWidth > 0)
        number("picwgoal", picture.goalWidth);
    if (picture.goalHeight > 0)
        number("pichgoal", picture.goalHeight);
    if (picture.scaleX != 100)
        number("picscalex", picture.scaleX);
    if (picture.scaleY != 100)
        number("picscaley", picture.scaleY);
    const std::pair<const char*, int> crops[] = {{"piccropt", picture.cropTop},
                                                 {"piccropb", picture.cropBottom},
                                                 {"piccropl", picture.cropLeft},
                                                 {"piccropr", picture.cropRight}};
    for (const auto& [word, value] : crops) {
        if (value != 0)
            number(word, value);
    }
    out += picture.words;
    const QByteArray hex = picture.data.toHex();
    for (qsizetype i = 0; i < hex.size(); i += kHexPerLine)
        out += '\n' + hex.mid(i, kHexPerLine);
    out += "}";
    return out;
}

void readPictureWord(Picture& picture, QByteArrayView name, int value, bool hasValue)
{
    static const QByteArrayView kKinds[] = {"pngblip",  "jpegblip", "wmetafile", "emfblip",
                                            "dibitmap", "wbitmap",  "macpict",   "pmmetafile"};
    static const std::pair<QByteArrayView, int Picture::*> kNumbers[] = {
        {"picw", &Picture::width},         {"pich", &Picture::height},
        {"picwgoal", &Picture::goalWidth}, {"pichgoal", &Picture::goalHeight},
        {"picscalex", &Picture::scaleX},   {"picscaley", &Picture::scaleY},
        {"piccropt", &Picture::cropTop},   {"piccropb", &Picture::cropBottom},
        {"piccropl", &Picture::cropLeft},  {"piccropr", &Picture::cropRight},
    };
    const auto number = std::ranges::find(kNumbers, name, &std::pair<QByteArrayView, int Picture::*>::first);
    if (std::ranges::find(kKinds, name) != std::end(kKinds)) {
        picture.kind = name.toByteArray();
        picture.kindParameter = hasValue ? value : -1;
    } else if (number != std::end(kNumbers)) {
        picture.*(number->second) = value;
    } else if (name == "picbmp" || name == "picbpp" || name == "wbmbitspixel" || name == "wbmplanes" ||
               name == "wbmwidthbytes") {
        picture.words += '\\' + name.toByteArray() + (hasValue ? QByteArray::number(value) : QByteArray());
    }
}

void PictureData::add(Picture& picture, QByteArrayView bytes)
{
    for (const char c : bytes) {
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        if (value < 0)
            continue;
        if (m_high)
            m_nibble = static_cast<char>(value << 4);
        else
            picture.data += static_cast<char>(m_nibble | value);
        m_high = !m_high;
    }
}

} // namespace rtf
