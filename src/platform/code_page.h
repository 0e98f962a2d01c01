#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Windows-1251, the encoding of the database, of RTF templates and of update files.
/// Every byte has a character (0x98 is U+0098), so decoding and encoding again loses nothing.
namespace cp1251 {

QChar decode(char byte);
QString decode(QByteArrayView bytes);

/// None for a character that the code page lacks, and for the zero character.
std::optional<char> encode(QChar character);
/// None when any character cannot be encoded.
std::optional<QByteArray> encode(QStringView text);

/// The first character that cannot be encoded (both halves of a surrogate pair); empty when there is none.
QString firstUnsupported(QStringView text);

/// Orders texts by their bytes in the code page, as the server does.
bool lessByBytes(QStringView left, QStringView right);

} // namespace cp1251
