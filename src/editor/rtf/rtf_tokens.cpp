/*
 * Cuts RTF bytes into tokens, one for each call of next(), while a single position moves forward
 * through a borrowed view. next() skips raw line ends, takes braces and runs of text itself and
 * hands a backslash to control(), which leaves the position behind what it consumed. The data of a
 * token is a view too, so the bytes must outlive the tokens. Once the bytes are used up, further
 * calls keep returning End.
 */
#include "editor/rtf/rtf_tokens.h"

#include "common/text.h"

#include <algorithm>
#include <limits>

namespace rtf {

namespace {

/// Longer words are no control words of any writer; the rest of the letters are read as text.
constexpr qsizetype kMaxWordLetters = 32;
// Ten digits cover every 32-bit number, and even 9999999999 fits the qint64 that gathers it before
// the clamp.
constexpr qsizetype kMaxParameterDigits = 10;

// ASCII only, whatever the locale. Upper case counts, as words such as "mmathPr" contain it.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Words whose numbers are indices, levels, sizes and counts, which RTF bounds as signed 16-bit numbers;
/// the others take 32 bits.
bool takes16Bits(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {
        "ls",
        "ilvl",
        "s",
        "cs",
        "ds",
        "ts",
        "f",
        "af",
        "cf",
        "cb",
        "highlight",
        "chcbpat",
        "chcfpat",
        "clcbpat",
        "clcfpat",
        "cbpat",
        "cfpat",
        "brdrcf",
        "lang",
        "langfe",
        "langnp",
        "uc",
        "fs",
        "afs",
        "pnlvl",
        "pnstart",
        "pnf",
        "levelnfc",
        "levelnfcn",
        "levelstartat",
        "itap",
        "fcharset",
        "fprq",
        "deff",
        "deflang",
        "deflangfe",
        "expnd",
        "expndtw",
        "sl",
        "slmult",
        "listoverridecount",
        "pnindent",
        "pnsp",
        "levelindent",
        "levelspace",
        "levelfollow",
        "leveljc",
        "leveljcn",
        "up",
        "dn",
        "sbasedon",
        "snext",
        "slink",
        "pnlvlbody",
        "pnlvlblt",
    };
    return std::ranges::find(kWords, word) != std::end(kWords);
}

} // namespace

Token Tokenizer::next()
{
    const qsizetype size = m_bytes.size();
    // Raw line ends are no content in RTF. Text broken over two lines therefore arrives as two
    // Text tokens.
    while (m_position < size && (m_bytes[m_position] == '\r' || m_bytes[m_position] == '\n'))
        ++m_position;
    Token token;
    token.begin = m_position;
    if (m_position >= size) {
        token.end = m_position;
        return token;
    }
    switch (m_bytes[m_position]) {
    case '{':
        token.kind = TokenKind::Open;
        token.end = ++m_position;
        return token;
    case '}':
        token.kind = TokenKind::Close;
        token.end = ++m_position;
        return token;
    case '\\':
        return control(m_position);
    default:
        break;
    }
    qsizetype end = m_position;
    while (end < size && m_bytes[end] != '\\' && m_bytes[end] != '{' && m_bytes[end] != '}' &&
           m_bytes[end] != '\r' && m_bytes[end] != '\n')
        ++end;
    token.kind = TokenKind::Text;
    token.data = m_bytes.sliced(m_position, end - m_position);
    token.end = m_position = end;
    return token;
}

Token Tokenizer::control(qsizetype begin)
{
    const qsizetype size = m_bytes.size();
    Token token;
    token.begin = begin;
    qsizetype i = begin + 1;
    // The kind stays End, so the tokens finish here although this one covers a byte.
    if (i >= size) { // a backslash at the very end
        token.end = m_position = size;
        return token;
    }
    const char first = m_bytes[i];
    if (!isLetter(first)) {
        if (first == '\'') {
            const int high = i + 1 < size ? hexDigitValue(m_bytes[i + 1]) : -1;
            const int low = i + 2 < size ? hexDigitValue(m_bytes[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                token.kind = TokenKind::Hex;
                // "\'e9" gives 14 * 16 + 9 = 233.
                token.parameter = high * 16 + low;
                token.end = m_position = i + 3;
                return token;
            }
            // Just the backslash and the apostrophe are consumed: of "\'zz" the "zz" follows as
            // text.
            token.kind = TokenKind::Symbol; // a damaged escape: skipped
            token.word = m_bytes.sliced(i, 1);
            token.end = m_position = i + 1;
            return token;
        }
        token.kind = TokenKind::Symbol;
        token.word = m_bytes.sliced(i, 1);
        // A backslash before a line end stands for a paragraph mark.
        if (first == '\r' || first == '\n')
            token.word = "par";
        // Of a backslash before CR LF only the CR is taken; next() then skips the LF, so the pair
        // makes one paragraph mark, not two.
        token.end = m_position = i + 1;
        return token;
    }
    qsizetype end = i;
    // A run of 40 letters gives a word of 32 and leaves 8 for the text.
    while (end < size && isLetter(m_bytes[end]) && end - i < kMaxWordLetters)
        ++end;
    token.kind = TokenKind::Word;
    token.word = m_bytes.sliced(i, end - i);
    bool negative = false;
    // A minus counts only before a digit; "\par-" leaves its hyphen to the text.
    if (end + 1 < size && m_bytes[end] == '-' && isDigit(m_bytes[end + 1])) {
        negative = true;
        ++end;
    }
    qint64 value = 0;
    const qsizetype digits = end;
    while (end < size && isDigit(m_bytes[end])) {
        // Digits past the tenth are consumed without being added, so they neither overflow the
        // value nor turn up as text.
        if (end - digits < kMaxParameterDigits)
            value = value * 10 + (m_bytes[end] - '0');
        ++end;
    }
    if (end > digits) {
        token.hasParameter = true;
        value = negative ? -value : value;
        // "\fs99999" becomes 32767, while a word outside the list keeps 99999.
        if (takes16Bits(token.word))
            value = std::clamp<qint64>(value, std::numeric_limits<qint16>::min(),
                                       std::numeric_limits<qint16>::max());
        value = std::clamp<qint64>(value, INT_MIN, INT_MAX);
        token.parameter = static_cast<int>(value);
    }
    // One space ends the word and is part of the token; a second one is text.
    if (end < size && m_bytes[end] == ' ')
        ++end;
    // This has to follow the delimiting space, since the data begins right behind it, and the data
    // may hold braces and backslashes that must not be read as tokens. "\bin5" with three bytes
    // left takes three and sets m_binaryCut, which later tokens don't clear. With zero, a negative
    // number or none it stays an ordinary word.
    if (token.word == "bin" && token.hasParameter && token.parameter > 0) {
        const qsizetype available = size - end;
        const qsizetype length = std::min<qsizetype>(token.parameter, available);
        m_binaryCut = m_binaryCut || length < token.parameter;
        token.kind = TokenKind::Binary;
        token.data = m_bytes.sliced(end, length);
        end += length;
    }
    token.end = m_position = end;
    return token;
}

} // namespace rtf
