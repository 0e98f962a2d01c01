#pragma once

// The code pages in which RTF writes 8-bit text: that of the document ("\ansicpgN") and those named by
// a font's character set.

#include "editor/rtf/rtf_carried.h"

#include <QByteArray>
#include <QString>

namespace rtf {

/// The code page of the Windows-1251 documents that the report engine reads.
constexpr int kCyrillicCodePage = 1251;
constexpr int kCyrillicCharset = 204;
/// Bytes of a symbol font are glyph numbers, not letters of any code page.
constexpr int kSymbolCodePage = 42;
constexpr int kSymbolCharset = 2;

/// The code page of a font's "\fcharsetN"; 0 for "the document's own".
int codePageOfCharset(int charset);

/// The code page of a font's text: its own "\cpgN", its character set's, or else the document's. An ANSI
/// font of the older Russian systems ("Arial Cyr") holds Windows-1251, as the office reads it.
int fontCodePage(const Font& font, int documentCodePage);

/// The text of the bytes; a code page this system does not know is read as Windows-1252.
QString decodeText(QByteArrayView bytes, int codePage);

} // namespace rtf
