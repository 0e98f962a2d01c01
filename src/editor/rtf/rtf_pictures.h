#pragma once

// Pictures of RTF: what the editor shows for one, and how it is written. PNG, JPEG and bitmaps are shown
// as they are; a metafile that holds a bitmap shows that bitmap; other metafiles show a grey box of their
// size. Every picture is written back with its own data.

#include "editor/rtf/rtf_carried.h"

#include <QImage>
#include <QSizeF>

namespace rtf {

/// The picture as the editor draws it.
QImage pictureImage(const Picture& picture);
/// Its size on the page, in pixels of the text document.
QSizeF pictureSize(const Picture& picture);
/// "{\pict … hexadecimal data}".
QByteArray pictureGroup(const Picture& picture);

/// A control word of "{\pict …}": its kind, sizes, scale and cropping.
void readPictureWord(Picture& picture, QByteArrayView name, int value, bool hasValue);

/// The hexadecimal data of a picture being read, in pieces of text that may split a byte.
class PictureData {
public:
    void add(Picture& picture, QByteArrayView hexadecimal);

private:
    bool m_high = true;
    char m_nibble = 0;
};

} // namespace rtf
