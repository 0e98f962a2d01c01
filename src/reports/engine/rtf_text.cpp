#include "reports/engine/rtf_text.h"

#include "platform/code_page.h"

#include <algorithm>

namespace {

/// The longest form of one character: "\u-32768?".
constexpr qsizetype kLongestEscape = 9;

char* appendHexEscape(char* out, char byte)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto value = static_cast<unsigned char>(byte);
    *out++ = '\\';
    *out++ = '\'';
    *out++ = kDigits[value >> 4];
    *out++ = kDigits[value & 0xF];
    return out;
}

/// A signed 16-bit number, as RTF wants it, and "?" for readers that know no Unicode.
char* appendUnicode(char* out, char16_t unit)
{
    const QByteArray number = "\\u" + QByteArray::number(static_cast<qint16>(unit)) + '?';
    return std::copy(number.begin(), number.end(), out);
}

} // namespace

QByteArray EscapeRtfText(QStringView text)
{
    QByteArray rtf;
    appendEscapedRtfText(rtf, text);
    return rtf;
}

void appendEscapedRtfText(QByteArray& rtf, QStringView text)
{
    const qsizetype start = rtf.size();
    const qsizetype needed = start + text.size() * kLongestEscape;
    if (needed > rtf.capacity())
        rtf.reserve(std::max(needed, 2 * rtf.capacity())); // a report grows by many small values
    rtf.resize(needed);
    char* out = rtf.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (character == u'\r' || character == u'\n') {
            if (character == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out = std::copy_n("\\line ", 6, out);
            continue;
        }
        if (character.unicode() < 0x80 && character != u'\\' && character != u'{' && character != u'}') {
            *out++ = static_cast<char>(character.unicode());
            continue;
        }
        const std::optional<char> byte = cp1251::encode(character);
        if (!byte)
            out = appendUnicode(out, character.unicode());
        else if (static_cast<unsigned char>(*byte) >= 0xC0 || *byte == '\\' || *byte == '{' || *byte == '}')
            out = appendHexEscape(out, *byte);
        else
            *out++ = *byte;
    }
    rtf.truncate(out - rtf.data());
}
