/*
 * Checks each edit of a number field and rewrites it where needed. The validator remembers the
 * text last shown, so it can tell a keystroke from a paste. Only a paste with several decimal
 * marks is ungrouped; then periods become commas, and the result is tested for a second comma, its
 * form and its decimals.
 */
#include "shared/number_validator.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QToolTip>

namespace {

/// How many characters the change put in, at most; a keystroke puts in one.
qsizetype insertedLength(const QString& before, const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The suffix stops where the prefix ended, so no character counts twice: "11" to "111" gives
    // prefix 2, suffix 0 and 1 inserted.
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return after.size() - prefix - suffix;
}

} // namespace

NumberValidator::NumberValidator(QLineEdit* edit, int decimals)
    : QValidator(edit), m_edit(*edit), m_decimals(decimals), m_shown(edit->text())
{
    // The signal comes after validation, so validate still sees the previous text.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
}

QValidator::State NumberValidator::validate(QString& text, int& position) const
{
    // Empty text and a lone sign pass too, so that typing can begin.
    static const QRegularExpression number(R"(^ *[+-]?[0-9 \x{A0}]*(,[0-9]*)?$)");
    // Our own grouping, "1 234,56", is read as it stands; so is what the program itself shows.
    if (insertedLength(m_shown, text) > 1 &&
        QString(text).replace('.', DecimalSeparator).count(DecimalSeparator) > 1) {
        // Ungrouping changes the length, so the cursor keeps its distance from the end.
        const qsizetype after = text.size() - position;
        text = UngroupNumberText(text);
        position = static_cast<int>(std::max<qsizetype>(0, text.size() - after));
    }
    text.replace('.', DecimalSeparator);
    const qsizetype decimalMark = text.indexOf(DecimalSeparator);
    if (decimalMark >= 0 && text.indexOf(DecimalSeparator, decimalMark + 1) >= 0)
        return refuse("Десятичная запятая уже есть.");
    if (!number.match(text).hasMatch())
        return refuse("Здесь можно ввести только число.");
    // A negative limit turns this check off. With a limit of 1, "1,25" has two decimals and is
    // refused.
    if (m_decimals >= 0 && decimalMark >= 0 && text.size() - decimalMark - 1 > m_decimals)
        return refuse(m_decimals == 0 ? QString("Здесь можно ввести только целое число.")
                      : m_decimals == 1 ? QString("После запятой не больше одного знака.")
                                        : QString("После запятой не больше %1 знаков.").arg(m_decimals));
    return Acceptable;
}

QValidator::State NumberValidator::refuse(const QString& why) const
{
    QToolTip::showText(m_edit.mapToGlobal(QPoint(0, m_edit.height())), why, &m_edit);
    return Invalid;
}
