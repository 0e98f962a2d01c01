#pragma once

#include <QStringList>

/// Replaces until the searched text no longer occurs: four quotes, with two replaced by one, become one.
QString ReplaceAll(QString text, const QString& searched, const QString& replacement);
QString RemoveChars(QString text, QStringView characters);

QString TrimLeft(const QString& text, QChar character = u' ');
QString TrimRight(const QString& text, QChar character = u' ');
QString Trim(const QString& text, QChar character = u' ');

// Letters whose other case Windows-1251 lacks stay as they are.
QString ToUpper(QString text);
QString ToLower(QString text);
/// With the first character in upper case.
QString capitalized(const QString& text);

/// Splits at each of the delimiters. Empty fields are kept, except a last one.
QStringList SplitText(const QString& text, QStringView delimiters);

/// 0 to 15 for a hexadecimal digit of either case; -1 for any other character.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
