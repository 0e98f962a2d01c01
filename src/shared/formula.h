#pragma once

#include <QColor>
#include <QStringList>

/// Writing `Markup`. Every function gives markup, to be joined with +, and all but `text` and `symbol` take
/// it:
///
///     formula("И = " + fraction(symbol("C", "0") + " − " + symbol("C", "t"), symbol("C", "0")) + " ∙ 100%")
namespace markup {

/// Shows as it stands. Whatever comes from the user or the database goes through here.
QString text(const QString& plain);
/// A letter with a subscript, both plain text.
QString symbol(const QString& letter, const QString& index);

QString subscript(const QString& content);
QString superscript(const QString& content);
QString fraction(const QString& numerator, const QString& denominator);
QString colored(const QString& content, const QColor& color);

inline constexpr int kFormulaFontSize = 16;
/// In the serif face of formulas, and centred. The size is in pixels.
QString formula(const QString& content, int fontSize = kFormulaFontSize);
/// Wraps at the edge of the room it is given.
QString paragraph(const QString& content);
/// Formulas and paragraphs, one below the other.
QString column(const QStringList& blocks);

} // namespace markup
