/*
 * Builds the condition part of a query from the values of a search form, and checks rows already
 * in memory against text patterns. The adders of `ListFilter` that take a value skip an unfilled
 * one and otherwise end in `addCondition`, which puts the joiner in front, so calls can be
 * chained. Values are written into the SQL as literals, while column names and ready conditions go
 * in as they stand.
 */
#include "db/filters.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/text.h"

namespace {

/// The server refuses a longer list.
constexpr std::size_t kMaxIdsInList = 1499;

const char* sqlOperator(TextMatchMode mode)
{
    switch (mode) {
    case TextMatchMode::StartsWith:
        return " STARTING WITH ";
    case TextMatchMode::Equals:
        return " = ";
    case TextMatchMode::Like:
        return " LIKE ";
    default:
        return " CONTAINING ";
    }
}

/// What SIMILAR TO gives a meaning of its own, and its escape.
constexpr QStringView kSimilarToSpecials = u"[]()|^-+*%_?{}\\";

// The backslash works as an escape because `AddTextCondition` names it in the ESCAPE clause; the
// two must stay the same.
QString similarToCharacter(QChar character)
{
    return kSimilarToSpecials.contains(character) ? QString('\\') + character : QString(character);
}

/// A pattern of SIMILAR TO that finds the text in scrambled names in any letter case: each letter is a class
/// of its small and its capital form, scrambled. The server cannot fold scrambled letters, and would take
/// some of them for others that it folds.
QString scrambledPattern(const QString& text, TextMatchMode mode)
{
    // If a scrambles to x and A to y, a search for "a" gives %[xy]% for Contains, [xy]% for
    // StartsWith and [xy] for Equals.
    QString pattern = mode == TextMatchMode::Contains ? "%" : "";
    for (const QChar character : text) {
        const QString small = ScrambleName(ToLower(QString(character)));
        const QString capital = ScrambleName(ToUpper(QString(character)));
        // A character without a second form, or with a form that is not one character long, cannot
        // make a class and is matched as typed. Escaping comes after scrambling, which may itself
        // yield a special character.
        if (small.size() != 1 || capital.size() != 1 || small == capital)
            pattern += similarToCharacter(ScrambleName(QString(character)).front());
        else
            pattern += '[' + similarToCharacter(small.front()) + similarToCharacter(capital.front()) + ']';
    }
    if (mode != TextMatchMode::Equals)
        pattern += '%';
    return pattern;
}

} // namespace

QString sqlLiteral(QString text)
{
    return '\'' + text.replace('\'', "''") + '\'';
}

ListFilter::ListFilter(QString select, QString joiner)
    : m_text(std::move(select)), m_joiner(std::move(joiner))
{
}

ListFilter& ListFilter::addCondition(const QString& condition)
{
    m_text += m_joiner + condition;
    m_joiner = " and ";
    return *this;
}

ListFilter& ListFilter::AddIdCondition(const QString& column, qint64 id)
{
    return id == 0 ? *this : addCondition(column + " = " + QString::number(id));
}

ListFilter& ListFilter::addFlagCondition(const QString& column, int state)
{
    return state == kEither ? *this : addCondition(column + " = " + QString::number(state));
}

ListFilter& ListFilter::AddIdListCondition(const QString& column, const std::vector<qint64>& ids)
{
    // An empty list means no restriction, not "no rows". A single ID goes through
    // `AddIdCondition`, so a list holding just 0 adds nothing either.
    if (ids.size() < 2)
        return ids.empty() ? *this : AddIdCondition(column, ids.front());

    QStringList groups;
    // 3000 IDs give three groups, of 1499, 1499 and 2.
    for (std::size_t first = 0; first < ids.size(); first += kMaxIdsInList) {
        QStringList numbers;
        for (std::size_t i = first; i < std::min(ids.size(), first + kMaxIdsInList); ++i)
            numbers << QString::number(ids[i]);
        groups << column + " in( " + numbers.join(", ") + ')';
    }
    // The parentheses are needed because "and" binds tighter than "or": without them a row from a
    // later group would pass whatever the conditions before it say.
    return addCondition(groups.size() == 1 ? groups.front() : '(' + groups.join(" or ") + ')');
}

ListFilter& ListFilter::AddTimeCondition(const QString& column, QTime time)
{
    return IsEmptyTime(time) ? *this
                             : addCondition(column + " = " + sqlLiteral(FormatTime(time, kTimeWithSeconds)));
}

ListFilter& ListFilter::AddDateCondition(const QString& column, QDate date, const QString& comparison)
{
    return IsEmptyDate(date) ? *this : addCondition(column + comparison + sqlLiteral(FormatDate(date)));
}

ListFilter& ListFilter::AddDateRangeCondition(const QString& column, QDate from, QDate to)
{
    // Both ends belong to the range, and an empty date leaves its side open.
    return AddDateCondition(column, from, " >= ").AddDateCondition(column, to, " <= ");
}

ListFilter& ListFilter::AddTextCondition(const QString& column, const QString& text, TextMatchMode mode,
                                         LetterCase letterCase, fb::Names names)
{
    if (text.isEmpty())
        return *this;
    if (mode == TextMatchMode::EveryWord) {
        // Each word becomes a condition of its own joined by "and", so the words may stand in the
        // column in any order.
        for (const QString& word : SplitText(text, u" -"))
            AddTextCondition(column, word, TextMatchMode::Contains, letterCase, names);
        return *this;
    }

    // `Contains` counts as ignoring the case even when the caller asks to keep it, as CONTAINING
    // does on plain names.
    const bool ignoresCase = letterCase == LetterCase::Ignore || mode == TextMatchMode::Contains;
    if (names == fb::Names::Scrambled && ignoresCase && mode != TextMatchMode::Like) {
        return addCondition(column + " SIMILAR TO " + sqlLiteral(scrambledPattern(text, mode)) +
                            " ESCAPE '\\'");
    }

    // CONTAINING folds by itself; the other operators compare exactly, so both the column and the
    // value are lowered for them.
    const bool folded = letterCase == LetterCase::Ignore && mode != TextMatchMode::Contains;
    QString value = folded ? ToLower(text) : text;
    if (names == fb::Names::Scrambled)
        value = ScrambleName(value); // before the quoting: scrambling can make an apostrophe
    return addCondition((folded ? "LOWER(" + column + ") " : column) + sqlOperator(mode) + sqlLiteral(value));
}

ListFilter& ListFilter::AddNumberCondition(const QString& column, double value, int decimals)
{
    QString number = FormatNumber(value, decimals, NumberFormat::Plain);
    // SQL wants a point in a number: where the separator is a comma, 2,5 is written as 2.5.
    return value > 0 && !number.isEmpty()
               ? addCondition(column + " = " + number.replace(DecimalSeparator, '.'))
               : *this;
}

bool TextFilter::FailsTextFilter(const QStringList& rowTexts) const
{
    // Goes as far as the shorter list, so surplus patterns or texts do not count. With the
    // patterns "" and "ab", the row "x", "CAB" is kept and the row "ab", "x" is dropped.
    for (qsizetype i = 0; i < std::min(rowTexts.size(), m_patterns.size()); ++i) {
        if (!m_patterns[i].isEmpty() && !rowTexts[i].contains(m_patterns[i], Qt::CaseInsensitive))
            return true;
    }
    return false;
}
