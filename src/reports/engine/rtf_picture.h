#pragma once

#include <QByteArray>

/// The width that a picture may take when the caller gives none: the text width of an A4 page with the
/// margins of our templates, in twips.
inline constexpr int kDefaultPictureWidthTwips = 9689;

/// An RTF picture group for the bytes of an image file, followed by "\par": a small Windows metafile that
/// holds the picture as a bitmap, upright by its orientation tag and no finer than the printer needs at the
/// size it is printed. The picture is measured at 96 dots per inch; a wider one than `maxWidthTwips` (0 means
/// the default) is scaled down by whole percents to no more than that. A file that cannot be decoded gives
/// the empty group "{\pict\wmetafile8}\par".
QByteArray PictureToRtf(const QByteArray& imageBytes, int maxWidthTwips = 0);
