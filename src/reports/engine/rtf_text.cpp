#include "reports/engine/rtf_text.h"

#include "platform/code_page.h"

namespace {

void appendHexEscape(QByteArray& rtf, char byte)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto value = static_cast<unsigned char>(byte);
    rtf += "\\'";
    rtf += kDigits[value >> 4];
    rtf += kDigits[value & 0xF];
}

/// A signed 16-bit number, as RTF wants it, and "?" for readers that know no Unicode.
void appendUnicode(QByteArray& rtf, char16_t unit)
{
    rtf += "\\u" + QByteArray::number(static_cast<qint16>(unit)) + '?';
}

} // namespace

QByteArray EscapeRtfText(QStringView text)
{
    QByteArray rtf;
    rtf.reserve(text.size() + text.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (character == u'\r' || character == u'\n') {
            if (character == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            rtf += "\\line ";
            continue;
        }
        const std::optional<char> byte = cp1251::encode(character);
        if (!byte) {
            appendUnicode(rtf, character.unicode());
            continue;
        }
        const auto value = static_cast<unsigned char>(*byte);
        if (value >= 0xC0 || *byte == '\\' || *byte == '{' || *byte == '}')
            appendHexEscape(rtf, *byte);
        else
            rtf += *byte;
    }
    return rtf;
}
