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
