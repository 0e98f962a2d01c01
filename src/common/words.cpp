/*
 * Spells whole numbers and money amounts in Russian. A number is cut into groups of three digits
 * from the right, TriadToWords spells each with its scale word, and the groups are joined with the
 * highest first. Parts that have no word are empty strings until joined drops them. NounForms
 * picks the noun's form for scale words, currency units and coins alike.
 */
#include "common/words.h"

#include "common/numbers.h"
#include "common/text.h"

#include <QStringList>

namespace {

constexpr const char* kHundreds[] = {"",        "сто",      "двести",  "триста",    "четыреста",
                                     "пятьсот", "шестьсот", "семьсот", "восемьсот", "девятьсот"};
// Ten has no entry because 10 to 19 come whole from kBelowTwenty.
constexpr const char* kTens[] = {"",          "",           "двадцать",  "тридцать",    "сорок",
                                 "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
constexpr const char* kBelowTwenty[] = {
    "",           "один",        "два",        "три",          "четыре",
    "пять",       "шесть",       "семь",       "восемь",       "девять",
    "десять",     "одиннадцать", "двенадцать", "тринадцать",   "четырнадцать",
    "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
// Only "one" and "two" change with gender, and of the scale words only the thousands are feminine:
// "одна тысяча", but "один миллион".
constexpr const char* kFeminine[] = {"", "одна", "две"};

constexpr int kThousands = 1;
constexpr int kGroupCount = 5;

const NounForms& scaleWord(int group)
{
    static const NounForms scales[kGroupCount] = {{},
                                                  {"тысяча", "тысячи", "тысяч"},
                                                  {"миллион", "миллиона", "миллионов"},
                                                  {"миллиард", "миллиарда", "миллиардов"},
                                                  {"триллион", "триллиона", "триллионов"}};
    return scales[group];
}

QString joined(QStringList words)
{
    words.removeAll(QString());
    return words.join(' ');
}

QString magnitudeToWords(quint64 value)
{
    QStringList groups;
    for (int group = 0; group < kGroupCount; ++group, value /= 1000)
        groups.prepend(TriadToWords(static_cast<int>(value % 1000), group));
    // Five groups cover values below 1000000000000000. If anything is left after them the result
    // is empty, not a number without its top digits.
    return value == 0 ? joined(groups) : QString();
}

QString withSign(const QString& words, bool negative)
{
    return capitalized(negative ? joined({"минус", words}) : words);
}

} // namespace

const QString& NounForms::after(quint64 count) const
{
    // 11 to 14 take the last form in spite of their final digit: 111 gives 11 here, but 121 gives
    // 21 and goes on to the last digit, 1.
    if (count % 100 >= 5 && count % 100 <= 20)
        return many;
    const quint64 last = count % 10;
    return last == 1 ? one : last >= 2 && last <= 4 ? few : many;
}

QString TriadToWords(int triad, int group)
{
    if (triad == 0)
        return {};
    const int belowHundred = triad % 100;
    // For 215 this is 15, and the tens entry is empty; for 234 it is 4, beside the word for
    // thirty.
    const int last = belowHundred < 20 ? belowHundred : belowHundred % 10;
    const bool feminine = group == kThousands && last < std::ssize(kFeminine);
    return joined({kHundreds[triad / 100], kTens[belowHundred / 10],
                   feminine ? kFeminine[last] : kBelowTwenty[last], scaleWord(group).after(triad)});
}

QString NumberToWords(qint64 value)
{
    // Subtracting as unsigned also handles the smallest qint64, whose magnitude no qint64 can
    // hold.
    return withSign(magnitudeToWords(value < 0 ? 0 - quint64(value) : quint64(value)), value < 0);
}

QString MoneyToWords(double amount, int decimals, const NounForms& unit, const NounForms& coin)
{
    // Words and coins both come from the rounded figure, so they agree with what is printed beside them.
    const QString figure = FormatNumber(amount, decimals, NumberFormat::Plain);
    const bool negative = figure.startsWith('-');
    // A bool used as a position: 1 skips the minus sign, 0 skips nothing.
    const quint64 whole = figure.section(DecimalSeparator, 0, 0).mid(negative).toULongLong();
    // Kept as text so that "05" keeps its leading zero; only the choice of the noun needs it as a
    // number.
    const QString coins = figure.section(DecimalSeparator, 1);

    // The figure beside says "0,00": the words name the zero too.
    const QString wholeWords = whole == 0 ? QString("ноль") : magnitudeToWords(whole);
    QString text = withSign(wholeWords, negative) + ' ' + unit.after(whole);
    if (!coins.isEmpty() && !coin.one.isEmpty())
        text += ' ' + coins + ' ' + coin.after(coins.toULongLong());
    return text;
}
