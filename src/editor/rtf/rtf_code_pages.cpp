/*
 * Turns 8-bit text into Unicode in two steps: a font's explicit code page, name and character set
 * settle one number, and that number selects how the bytes are decoded. Zero means that the font
 * settles nothing, so the document's own code page takes over. The functions keep no state between
 * calls.
 */
#include "editor/rtf/rtf_code_pages.h"

#include "platform/code_page.h"

#include <QStringDecoder>

#include <map>

namespace rtf {

int codePageOfCharset(int charset)
{
    static const std::map<int, int> kCodePages = {
        {0, 1252},   {2, kSymbolCodePage}, {77, 10000}, {78, 10001}, {79, 10003}, {80, 10008},
        {81, 10002}, {83, 10005},          {84, 10004}, {85, 10006}, {86, 10081}, {87, 10021},
        {88, 10029}, {89, 10007},          {128, 932},  {129, 949},  {130, 1361}, {134, 936},
        {136, 950},  {161, 1253},          {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
        {186, 1257}, {204, 1251},          {222, 874},  {238, 1250}, {254, 437},  {255, 850},
    };
    const auto found = kCodePages.find(charset);
    return found == kCodePages.end() ? 0 : found->second;
}

int fontCodePage(const Font& font, int documentCodePage)
{
    if (font.codePage > 0)
        return font.codePage;
    // This must come before the table, which has 1252 for charset 0 and would read Cyrillic
    // letters as Western ones.
    if (font.charset == 0 && font.name.endsWith(" Cyr", Qt::CaseInsensitive))
        return kCyrillicCodePage;
    const int page = codePageOfCharset(font.charset);
    return page > 0 ? page : documentCodePage;
}

namespace {

QByteArray codecName(int codePage)
{
    switch (codePage) {
    case 437:
    case 737:
    case 775:
    case 850:
    case 852:
    case 855:
    case 857:
    case 860:
    case 861:
    case 862:
    case 863:
    case 864:
    case 865:
    case 866:
    case 869:
        return "IBM" + QByteArray::number(codePage);
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 65001:
        return "UTF-8";
    default:
        return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

QString decodeText(QByteArrayView bytes, int codePage)
{
    if (codePage == kCyrillicCodePage)
        return cp1251::decode(bytes);
    // Each byte keeps its value as the character code, so glyph 0xB7 becomes U+00B7.
    if (codePage == kSymbolCodePage)
        return QString::fromLatin1(bytes);
    // The decoder is new for each call, so a character of several bytes has to arrive whole in one
    // call.
    QStringDecoder decoder(codecName(codePage).constData());
    if (!decoder.isValid())
        decoder = QStringDecoder("windows-1252");
    return decoder(bytes);
}

} // namespace rtf
