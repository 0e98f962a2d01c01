#pragma once

#include "platform/firebird/statement.h"

#include <vector>

enum class TextMatchMode { StartsWith = 0, Contains = 1, Equals = 2, Like = 3, EveryWord = 4 };
/// `Contains` and `EveryWord` always ignore the case. Names stored scrambled the server cannot fold; there a
/// word is sought letter by letter in both its forms, which finds it in any mixture of cases.
enum class LetterCase { Ignore, Keep };

/// The value of a three-state check box of a search form that means "either".
inline constexpr short kEither = 2;

/// The text between apostrophes, with every apostrophe in it doubled.
QString sqlLiteral(QString text);

/// Turns the fields of a search form into conditions. A field that is not filled adds nothing, so an empty
/// form leaves the text as it was, without a " where ".
class ListFilter {
public:
    /// `joiner` goes before the first condition; the others get " and ".
    explicit ListFilter(QString select = {}, QString joiner = " where ");

    const QString& text() const { return m_text; }

    /// Trusted SQL only.
    ListFilter& addCondition(const QString& condition);

    ListFilter& AddIdCondition(const QString& column, qint64 id);
    /// 0 and 1 are conditions, `kEither` is none.
    ListFilter& addFlagCondition(const QString& column, int state);
    ListFilter& AddIdListCondition(const QString& column, const std::vector<qint64>& ids);
    ListFilter& AddTimeCondition(const QString& column, QTime time);
    ListFilter& AddDateCondition(const QString& column, QDate date, const QString& comparison = " = ");
    ListFilter& AddDateRangeCondition(const QString& column, QDate from, QDate to);
    ListFilter& AddTextCondition(const QString& column, const QString& text,
                                 TextMatchMode mode = TextMatchMode::Contains,
                                 LetterCase letterCase = LetterCase::Ignore,
                                 fb::Names names = fb::Names::Plain);
    /// Only a value above 0 counts; it is compared exactly, as rounded to the decimals.
    ListFilter& AddNumberCondition(const QString& column, double value, int decimals);

private:
    QString m_text;
    QString m_joiner;
};

/// Filters rows in memory: the i-th text of a row must contain the i-th pattern, in any letter case.
class TextFilter {
public:
    void AddTextFilterPattern(const QString& text) { m_patterns << text; }
    /// True when the row is to be dropped.
    bool FailsTextFilter(const QStringList& rowTexts) const;

private:
    QStringList m_patterns;
};
