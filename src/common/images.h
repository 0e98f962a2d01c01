#pragma once

// Decoding the bytes of picture files. Sizes and images are upright, as the orientation tag asks. Only raster
// formats are read, and the content tells which.

#include <QImage>

#include <optional>

/// From the header alone; empty when the bytes are no picture.
QSize imageSize(const QByteArray& bytes);

/// More pixels than we are willing to decode: a small file can claim any size.
bool isTooLargeToDecode(QSize size);

/// Null when the bytes are damaged or the picture is too large. With `bounds` a larger picture is reduced to
/// fit them, keeping its proportions; a photograph then never exists in memory at its full size.
QImage decodeImage(const QByteArray& bytes, QSize bounds = {});

/// A JPEG or BMP file that ends early. It decodes all the same, with its lower part grey or black.
bool isTruncatedPicture(const QByteArray& bytes);

/// The picture in a file's content: the content itself, unless it begins with the marker of the scrambled
/// form. None for a scrambled file when there is no key.
std::optional<QByteArray> unscramblePicture(QByteArray content, std::optional<quint8> key);
