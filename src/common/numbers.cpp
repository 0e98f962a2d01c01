/*
 * Writes numbers with a decimal comma and blanks between thousands, and reads them back. A double
 * becomes a string of decimal digits in Digits, is rounded there, and is then laid out as text or
 * turned into a double again. In the other direction UngroupNumberText rewrites foreign notations,
 * and ParseDouble cuts its text down with NormalizeNumberText before it gathers the digits.
 */
#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxDecimals = 7;
constexpr int kSignificantDigits = 17;
constexpr qsizetype kMaxNumberTextLength = 120;

/// A magnitude as decimal digits, so that rounding goes by the digits a person would see.
struct Digits {
    // Both parts run together without a point: 12.5 is "125" and zeros, with a wholeCount of 2.
    std::string digits;
    std::size_t wholeCount = 0; ///< how many stand before the point

    // The magnitude must be finite and not negative, as the characters are picked by their fixed
    // positions.
    static Digits of(double magnitude)
    {
        char text[32] = {}; // d.dddddddddddddddde±xx
        std::to_chars(text, std::end(text) - 1, magnitude, std::chars_format::scientific,
                      kSignificantDigits - 1);
        const std::string significant = text[0] + std::string(text + 2, kSignificantDigits - 1);
        // The first digit, the point, 16 decimals and the "e" take 19 characters, so the
        // exponent's sign stands at index 19. The zeroed buffer ends the text for atoi.
        const int exponent = std::atoi(text + kSignificantDigits + 2);
        // 0.0125 is 1.25e-02: two zeros go in front and one digit is whole, which reads as 0.0125
        // again.
        if (exponent < 0)
            return {std::string(-exponent, '0') + significant, 1};
        return {significant, std::size_t(exponent) + 1};
    }

    /// Leaves exactly that many decimals.
    void round(int decimals)
    {
        const std::size_t kept = wholeCount + decimals;
        // Only the first dropped digit decides. 9.996 to two decimals keeps "999" and drops a 6;
        // the carry runs through all three, leaving "000".
        bool carry = digits.size() > kept && digits[kept] >= '5';
        digits.resize(kept, '0');
        for (auto digit = digits.rbegin(); carry && digit != digits.rend(); ++digit) {
            carry = *digit == '9';
            *digit = carry ? '0' : char(*digit + 1);
        }
        // The carry left the front, so the number has one more whole digit: "000" becomes "1000"
        // with a wholeCount of 2, that is 10.00.
        if (carry) {
            digits.insert(0, 1, '1');
            ++wholeCount;
        }
    }

    double value(bool negative) const
    {
        std::string plain(whole());
        plain += '.';
        plain += fraction();
        double number = 0;
        // from_chars expects a point whatever the locale is.
        std::from_chars(plain.data(), plain.data() + plain.size(), number);
        // Zero is returned without a sign, so that no negative zero comes out.
        return negative && number != 0 ? -number : number;
    }

    std::string_view whole() const { return std::string_view(digits).substr(0, wholeCount); }
    std::string_view fraction() const { return std::string_view(digits).substr(wholeCount); }
    bool isZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

/// Appends the digits with a separator before each three from the right, unless the format is plain. Built in
/// one string, as a report formats a number for each cell of its tables.
void appendGrouped(QString& text, std::string_view digits, NumberFormats format)
{
    const bool grouping = !format.testFlag(NumberFormat::Plain);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // In "1234567" six digits are left at index 1 and three at index 4, which gives "1 234
        // 567". The test for i > 0 keeps a separator from leading "123".
        if (grouping && i > 0 && (digits.size() - i) % 3 == 0)
            text += ThousandsSeparator;
        text += QLatin1Char(digits[i]);
    }
}

bool isDigit(QChar character)
{
    // Only ASCII digits count; QChar::isDigit would also accept those of other scripts, which
    // toLatin1 cannot keep.
    return character >= u'0' && character <= u'9';
}

std::string leadingDigits(QStringView text)
{
    return QStringView(text.begin(), std::ranges::find_if_not(text, isDigit)).toLatin1().toStdString();
}

} // namespace

QString FormatNumber(double value, int decimals, NumberFormats format)
{
    if (!std::isfinite(value) || (value == 0 && format.testFlag(NumberFormat::EmptyIfZero)))
        return {};
    if (decimals < 1) {
        // Halves go up here, towards the larger number: 2.5 gives 3 and -2.5 gives -2. The value
        // is whole afterwards, so rounding its digits changes nothing more.
        const double above = std::ceil(value);
        value = above - value > 0.5 ? above - 1 : above;
    }
    Digits number = Digits::of(std::abs(value));
    number.round(std::clamp(decimals, 0, kMaxDecimals));

    const std::string_view whole = number.whole();
    std::string_view fraction = number.fraction();
    // For all zeros the search gives npos, and npos + 1 wraps to 0.
    if (format.testFlag(NumberFormat::TrimZeros))
        fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1); // none left when all are zeros
    QString text;
    text.reserve(std::ssize(whole) + std::ssize(whole) / 3 + std::ssize(fraction) + 2);
    // The sign depends on the rounded digits: -0.001 to two decimals is "0,00".
    if (value < 0 && !number.isZero())
        text += u'-';
    appendGrouped(text, whole, format);
    if (!fraction.empty()) {
        text += DecimalSeparator;
        text += QLatin1StringView(fraction.data(), qsizetype(fraction.size()));
    }
    return text;
}

double RoundNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    Digits number = Digits::of(std::abs(value));
    number.round(std::clamp(decimals, 0, kMaxDecimals));
    return number.value(value < 0);
}

QString FormatInteger(qint64 value, NumberFormats format)
{
    if (value == 0 && format.testFlag(NumberFormat::EmptyIfZero))
        return {};
    // The sign is cut from the text, as the lowest qint64 has no positive counterpart to negate
    // to.
    const std::string digits = std::to_string(value);
    const bool negative = value < 0;
    QString text;
    text.reserve(std::ssize(digits) + std::ssize(digits) / 3);
    if (negative)
        text += u'-';
    appendGrouped(text, std::string_view(digits).substr(negative ? 1 : 0), format);
    return text;
}

QString NormalizeNumberText(const QString& text)
{
    QString number;
    for (const QChar character : QStringView(text).left(kMaxNumberTextLength)) {
        // Spreadsheets separate thousands with a no-break space.
        if (character == ThousandsSeparator || character == QChar::Nbsp)
            continue;
        if (!isDigit(character) && character != DecimalSeparator && character != '+' && character != '-')
            break;
        number += character;
    }
    return number;
}

QString UngroupNumberText(const QString& text)
{
    const auto isMark = [](QChar c) { return c == u'.' || c == u','; };
    const auto isBlank = [](QChar c) { return c == u' ' || c == QChar::Nbsp || c == u'\u202F'; };
    QString number = text.trimmed();
    // Going from the right, a removal does not shift the positions still to be visited. "1 234,56"
    // loses its blank; the one in "12 kg" stays, with no digit after it.
    for (qsizetype i = number.size() - 2; i > 0; --i) {
        if (isBlank(number[i]) && isDigit(number[i - 1]) &&
            (isDigit(number[i + 1]) || isBlank(number[i + 1])))
            number.remove(i, 1);
    }
    const auto threeDigitsAfter = [&](qsizetype mark) {
        const QStringView rest = QStringView(number).mid(mark + 1);
        return rest.size() >= 3 && std::all_of(rest.begin(), rest.begin() + 3, isDigit) &&
               (rest.size() == 3 || !isDigit(rest[3]));
    };
    QList<qsizetype> marks;
    for (qsizetype i = 0; i < number.size(); ++i) {
        if (isMark(number[i]))
            marks << i;
    }
    // "1.234" becomes "1,234": a single mark is never taken for a group's.
    if (marks.size() < 2)
        return number.replace(u'.', DecimalSeparator);
    // The first mark sets the group's sign. In "1.234.567,89" the marks stand at 1, 5 and 9, each
    // four after the one before.
    const QChar group = number[marks.front()];
    for (qsizetype k = 0; k + 1 < marks.size(); ++k) {
        if (number[marks[k]] != group || !threeDigitsAfter(marks[k]) || marks[k + 1] != marks[k] + 4)
            return number; // not a grouped number: left for the field to refuse
    }
    const qsizetype last = marks.back();
    // In "1,234,567" the last mark is dropped like the others; in "1,234.56" it differs from the
    // first and becomes the comma.
    const bool lastIsGroup = number[last] == group && threeDigitsAfter(last);
    QString ungrouped;
    for (qsizetype i = 0; i < number.size(); ++i) {
        if (i == last && !lastIsGroup)
            ungrouped += DecimalSeparator;
        else if (!isMark(number[i]))
            ungrouped += number[i];
    }
    return ungrouped;
}

double ParseDouble(const QString& text, int decimals)
{
    const QString normal = NormalizeNumberText(text);
    const bool negative = normal.startsWith('-');
    // The leading zero gives ",5" a whole part and makes an empty text read as 0.
    const std::string whole =
        '0' + leadingDigits(QStringView(normal).mid(negative || normal.startsWith('+')));
    // "12,345" becomes "012345" with a wholeCount of 3; rounded to two decimals that is 12.35.
    Digits number{whole + leadingDigits(normal.section(DecimalSeparator, 1)), whole.size()};
    if (decimals >= 0)
        number.round(decimals);
    return number.value(negative);
}
