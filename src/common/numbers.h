#pragma once

#include <QFlags>
#include <QString>

// Numbers are shown and read with these separators whatever the system's locale.
inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar ThousandsSeparator = u' ';

inline constexpr int kMoneyDecimals = 2;

enum class NumberFormat {
    EmptyIfZero = 1,
    TrimZeros = 2, ///< "12,500" becomes "12,5"
    Plain = 4,     ///< no thousands separators
};
Q_DECLARE_FLAGS(NumberFormats, NumberFormat)
Q_DECLARE_OPERATORS_FOR_FLAGS(NumberFormats)

/// "-1 234,50", with at most 7 decimals. A half is rounded away from zero, going by the value's first 17
/// significant digits; with fewer than one decimal it is rounded up. Empty for what is not a finite number.
QString FormatNumber(double value, int decimals, NumberFormats format = {});
QString FormatInteger(qint64 value, NumberFormats format = {});
/// The value as `FormatNumber` shows it with that many decimals, 0 to 7.
double RoundNumber(double value, int decimals);

/// The beginning of the text that can belong to a number, without blanks. A period ends it.
QString NormalizeNumberText(const QString& text);

/// A number as other programs write it, in our form: "1.234,56", "1,234.56" and "1 234,56" become
/// "1234,56". Groups are blanks, and a mark followed by exactly three digits and another mark; the last mark
/// is the decimal one, unless it is the groups' own and three digits follow it ("1,234,567"). A single mark
/// is decimal whatever it is, and becomes the comma. Marks in any other places are left for the field to
/// refuse.
QString UngroupNumberText(const QString& text);

inline constexpr int kAllDecimals = -1;
/// Never fails: reading stops at the first character that does not fit. Surplus decimals are rounded off.
double ParseDouble(const QString& text, int decimals = kAllDecimals);
