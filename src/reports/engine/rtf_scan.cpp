#include "reports/engine/rtf_scan.h"

#include <algorithm>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// A binary count beyond the text's end takes the rest of it.
constexpr qint64 kMaxParameterDigits = 10;

} // namespace

RtfControl readControl(QByteArrayView text, qsizetype position)
{
    RtfControl control{.begin = position, .end = position + 1};
    qsizetype i = position + 1;
    if (i >= text.size())
        return control;
    if (!isLetter(text[i])) {
        control.word = text.sliced(i, 1);
        control.end = i + 1;
        if (text[i] == '\'' && i + 2 < text.size())
            control.end = i + 3;
        return control;
    }
    const qsizetype wordBegin = i;
    while (i < text.size() && isLetter(text[i]))
        ++i;
    control.word = text.sliced(wordBegin, i - wordBegin);
    const bool negative = i < text.size() && text[i] == '-';
    qsizetype digits = negative ? i + 1 : i;
    qint64 parameter = 0;
    qsizetype count = 0;
    for (; digits < text.size() && isDigit(text[digits]); ++digits, ++count) {
        if (count < kMaxParameterDigits)
            parameter = parameter * 10 + (text[digits] - '0');
    }
    if (count > 0) {
        control.parameter = negative ? -parameter : parameter;
        i = digits;
    }
    if (i < text.size() && text[i] == ' ')
        ++i;
    if (control.word == "bin" && control.parameter.value_or(0) > 0)
        i = std::min<qint64>(text.size(), i + *control.parameter);
    control.end = i;
    return control;
}

std::optional<RtfControl> findControl(QByteArrayView text, QByteArrayView word, qsizetype position)
{
    for (qsizetype i = position; i >= 0 && i < text.size();) {
        i = text.indexOf('\\', i);
        if (i < 0)
            break;
        const RtfControl control = readControl(text, i);
        if (control.word == word)
            return control;
        i = control.end;
    }
    return std::nullopt;
}

qsizetype findOutsideBinary(QByteArrayView text, QByteArrayView needle, qsizetype position)
{
    for (qsizetype i = position; i >= 0 && i < text.size();) {
        i = text.indexOf('\\', i);
        if (i < 0)
            break;
        if (text.sliced(i).startsWith(needle))
            return i;
        i = readControl(text, i).end;
    }
    return -1;
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0';
}

} // namespace

bool isWholeRtf(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (!text.sliced(i).startsWith("{\\rtf"))
        return false;
    for (int depth = 0; i < text.size();) {
        if (text[i] == '\\') {
            i = readControl(text, i).end;
        } else if (text[i] == '{') {
            ++depth;
            ++i;
        } else if (text[i] == '}') {
            ++i;
            if (--depth == 0)
                return std::all_of(text.begin() + i, text.end(), isBlank);
        } else {
            ++i;
        }
    }
    return false;
}
