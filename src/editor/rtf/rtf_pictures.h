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

} // namespace rtf
