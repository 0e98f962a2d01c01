/*
 * Converts between UTF-16 and Windows-1251 through one table of 256 characters that is built at
 * compile time. Decoding indexes the table by byte; encoding goes the other way by ranges, and
 * searches only the irregular part from 0x80 to 0xBF. The functions for whole texts, the search
 * for an unsupported character and the ordering all rest on the conversion of a single character.
 */
#include "platform/code_page.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace cp1251 {
namespace {

constexpr int kFirstHighByte = 0x80;
constexpr int kFirstLetterByte = 0xC0; // from here on the alphabet runs in Unicode's order

constexpr std::u16string_view kBytes80ToBF = u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏ"
                                             u"ђ‘’“”•–—\x98™љ›њќћџ"
                                             u"\xA0ЎўЈ¤Ґ¦§Ё©Є«¬\xAD®Ї"
                                             u"°±Ііґµ¶·ё№є»јЅѕї";
static_assert(kBytes80ToBF.size() == kFirstLetterByte - kFirstHighByte);

constexpr auto kCharacters = [] {
    std::array<char16_t, 256> characters{};
    for (int byte = 0; byte < 256; ++byte) {
        characters[byte] = byte < kFirstHighByte     ? byte
                           : byte < kFirstLetterByte ? kBytes80ToBF[byte - kFirstHighByte]
                                                     : u'А' + (byte - kFirstLetterByte);
    }
    return characters;
}();

} // namespace

QChar decode(char byte)
{
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would index
    // before the table.
    return kCharacters[static_cast<uchar>(byte)];
}

QString decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    QString text(bytes.size(), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.begin(), [](char byte) { return decode(byte); });
    return text;
}

std::optional<char> encode(QChar character)
{
    const char16_t code = character.unicode();
    if (code > 0 && code < kFirstHighByte)
        return static_cast<char>(code);
    if (code >= u'А' && code <= u'я')
        return static_cast<char>(code - u'А' + kFirstLetterByte);
    // The index counts from 0x80: Ё stands at index 40 and so becomes 0xA8.
    if (const auto index = kBytes80ToBF.find(code); index != std::u16string_view::npos)
        return static_cast<char>(kFirstHighByte + index);
    return std::nullopt;
}

std::optional<QByteArray> encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text) {
        const auto byte = encode(character);
        // One unsupported character discards the whole result, while an empty text gives an empty
        // array rather than none.
        if (!byte)
            return std::nullopt;
        *out++ = *byte;
    }
    return bytes;
}

QString firstUnsupported(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!encode(text[i]))
            return text.mid(i, text[i].isHighSurrogate() ? 2 : 1).toString();
    }
    return {};
}

bool lessByBytes(QStringView left, QStringView right)
{
    // Characters outside the code page rank from 256 up, after every byte, and by their UTF-16
    // code among themselves. Ё (0xA8) comes before А (0xC0), unlike in the alphabet.
    const auto rank = [](QChar character) {
        const auto byte = encode(character);
        return byte ? static_cast<uchar>(*byte) : 256 + character.unicode();
    };
    return std::ranges::lexicographical_compare(left, right, {}, rank, rank);
}

} // namespace cp1251
