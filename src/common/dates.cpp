/*
 * Turns dates and times into text by formats of percent letters and reads typed dates back.
 * FormatDate and FormatTime fill one half of a stamp and hand it to FormatTimestamp, which looks
 * up one letter at a time. ParseDate rests on a single regular expression, and parseMonth reuses
 * it by putting the first day in front. Both month tables are in calendar order and serve output
 * and input alike.
 */
#include "common/dates.h"

#include "common/text.h"

#include <QRegularExpression>

#include <array>

namespace {

constexpr std::array<QStringView, 12> kGenitiveMonths = {u"января",   u"февраля", u"марта",  u"апреля",
                                                         u"мая",      u"июня",    u"июля",   u"августа",
                                                         u"сентября", u"октября", u"ноября", u"декабря"};

constexpr std::array<QStringView, 12> kMonths = {u"январь",   u"февраль", u"март",   u"апрель",
                                                 u"май",      u"июнь",    u"июль",   u"август",
                                                 u"сентябрь", u"октябрь", u"ноябрь", u"декабрь"};

/// Two-digit years from here on are of the last century.
constexpr int kFirstShortYearOf1900s = 50;

QString padded(int number, int width)
{
    return QString::number(number).rightJustified(width, '0');
}

QString field(QChar letter, const Timestamp& stamp)
{
    // A stamp with only one half set still has to answer for the other: the date falls back to
    // 0001-01-01, which keeps month() - 1 a valid index, and the time to midnight.
    const QDate date = IsEmptyDate(stamp.date) ? QDate(1, 1, 1) : stamp.date;
    const QTime time = stamp.time.isValid() ? stamp.time : QTime(0, 0);
    switch (letter.unicode()) {
    case 'd':
        return padded(date.day(), 2);
    case 'm':
        return padded(date.month(), 2);
    case 'B':
        return kGenitiveMonths[date.month() - 1].toString();
    case 'Y':
        return padded(date.year(), 4);
    case 'y':
        return padded(date.year() % 100, 2);
    case 'H':
        return padded(time.hour(), 2);
    case 'M':
        return padded(time.minute(), 2);
    case 'S':
        return padded(time.second(), 2);
    default:
        // An unknown letter loses its percent sign, so "%%" gives "%".
        return letter;
    }
}

/// 0 when the text is neither a number nor a month's name.
int monthNumber(const QString& text)
{
    // Both case forms are tried in lower case, so "Марта" and "март" give 3.
    for (const auto& names : {kGenitiveMonths, kMonths}) {
        if (const auto named = std::ranges::find(names, text.toLower()); named != names.end())
            return int(named - names.begin()) + 1;
    }
    return text.toInt();
}

} // namespace

QString FormatTimestamp(const Timestamp& stamp, const QString& format)
{
    if (IsEmptyTimestamp(stamp))
        return {};
    QString text;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A percent sign at the very end has no letter after it and is copied as it is.
        if (format[i] == '%' && i + 1 < format.size())
            text += field(format[++i], stamp);
        else
            text += format[i];
    }
    return text;
}

QString FormatDate(QDate date, const QString& format)
{
    return FormatTimestamp({date, {}}, format);
}

QString FormatTime(QTime time, const QString& format)
{
    return FormatTimestamp({{}, time}, format);
}

QDate ParseDate(const QString& text)
{
    // The (?| group numbers its alternatives alike, so day and month are captures 1 and 2 both in
    // "5.3.2010" and in "05032010", and the year is always 3.
    static const QRegularExpression dayFirst(
        R"(^(?|(\d{1,2})[.,/\- ]+(\d{1,2}|\p{L}+)[.,/\- ]+|(\d\d)(\d\d))(\d{4}|\d\d)(?: ?г\.?)?$)");
    const QString typed = text.trimmed();
    const auto match = dayFirst.match(typed);
    if (!match.hasMatch())
        return QDate::fromString(typed, "yyyy-MM-dd");

    int year = match.captured(3).toInt();
    // 49 becomes 2049 and 50 becomes 1950.
    if (match.capturedLength(3) == 2)
        year += year < kFirstShortYearOf1900s ? 2000 : 1900;
    // An unknown month name arrives here as month 0, which makes the date invalid, as does a 31st
    // of February.
    return {year, monthNumber(match.captured(2)), match.captured(1).toInt()};
}

QString formatMonth(QDate date)
{
    return IsEmptyDate(date) ? QString()
                             : capitalized(kMonths[date.month() - 1].toString()) + FormatDate(date, " %Y");
}

QDate parseMonth(const QString& text)
{
    const QString typed = text.trimmed();
    const bool digitsOnly = std::ranges::all_of(typed, [](QChar character) { return character.isDigit(); });
    // "1.032008" would not match the expression, so bare digits are read directly.
    if (digitsOnly)
        return QDate::fromString(typed, "MMyyyy");
    return ParseDate("1." + typed);
}
