#include "reports/engine/rtf_text.h"

#include "common/text.h"
#include "platform/code_page.h"
#include "reports/engine/rtf_scan.h"

#include <QList>

#include <algorithm>
#include <charconv>

namespace {

/// The longest form of one character: "\u-32768\'xx".
constexpr qsizetype kLongestEscape = 12;
constexpr QByteArrayView kUnicodeGroupOpen = "{\\uc1 ";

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

/// A signed 16-bit number, as RTF wants it, and one fallback character: the letter's Windows-1251 byte, which
/// a reader without Unicode shows in a Cyrillic font, or "?".
char* appendUnicode(char* out, QChar character)
{
    char digits[8];
    const auto number = static_cast<qint16>(character.unicode());
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    *out++ = '\\';
    *out++ = 'u';
    out = std::copy(static_cast<const char*>(digits), end, out);
    const std::optional<char> byte = cp1251::encode(character);
    if (!byte || *byte == '\\' || *byte == '{' || *byte == '}') {
        *out++ = '?';
        return out;
    }
    return appendHexEscape(out, *byte);
}

bool isPlainAscii(QChar character)
{
    return character.unicode() < 0x80 && character != u'\\' && character != u'{' && character != u'}';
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
    const bool unicode = std::ranges::any_of(text, [](QChar c) { return c.unicode() >= 0x80; });
    const qsizetype start = rtf.size();
    const qsizetype needed =
        start + text.size() * kLongestEscape + (unicode ? kUnicodeGroupOpen.size() + 1 : 0);
    if (needed > rtf.capacity())
        rtf.reserve(std::max(needed, 2 * rtf.capacity())); // a report grows by many small values
    rtf.resize(needed);
    char* out = rtf.data() + start;
    // The template may count another number of fallback characters after "\u" where the value stands.
    if (unicode)
        out = std::copy(kUnicodeGroupOpen.begin(), kUnicodeGroupOpen.end(), out);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (character == u'\r' || character == u'\n') {
            if (character == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out = std::copy_n("\\line ", 6, out);
        } else if (isPlainAscii(character)) {
            *out++ = static_cast<char>(character.unicode());
        } else if (character.unicode() < 0x80) {
            out = appendHexEscape(out, static_cast<char>(character.unicode()));
        } else {
            out = appendUnicode(out, character);
        }
    }
    if (unicode)
        *out++ = '}';
    rtf.truncate(out - rtf.data());
}

QString RtfToText(QByteArrayView rtf)
{
    QString text;
    QList<qint64> fallbackCounts{1}; // "\ucN" of each open group
    qint64 skip = 0;                 // fallback characters still to pass over
    const auto append = [&](QChar character) {
        if (skip > 0)
            --skip;
        else
            text += character;
    };
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{' || c == '}') {
            if (c == '{')
                fallbackCounts.append(fallbackCounts.back());
            else if (fallbackCounts.size() > 1)
                fallbackCounts.removeLast();
            skip = 0;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            append(cp1251::decode(c));
            ++i;
            continue;
        }
        const RtfControl control = readControl(rtf, i);
        i = control.end;
        if (control.word == "'") {
            const int high = control.end - control.begin == 4 ? hexDigitValue(rtf[control.begin + 2]) : -1;
            const int low = high >= 0 ? hexDigitValue(rtf[control.begin + 3]) : -1;
            if (low >= 0)
                append(cp1251::decode(static_cast<char>(high * 16 + low)));
        } else if (control.word == "u" && control.parameter) {
            skip = 0;
            text += QChar(static_cast<char16_t>(static_cast<qint16>(*control.parameter)));
            skip = fallbackCounts.back();
        } else if (control.word == "uc" && control.parameter) {
            fallbackCounts.back() = std::max<qint64>(0, *control.parameter);
        } else if (control.word == "line" || control.word == "par") {
            skip = 0;
            text += u'\n';
        } else if (control.word == "tab") {
            skip = 0;
            text += u'\t';
        } else if (control.word == "\\" || control.word == "{" || control.word == "}") {
            append(QChar(control.word.front()));
        } else if (control.word == "~") {
            append(QChar(0xA0));
        }
    }
    return text;
}
