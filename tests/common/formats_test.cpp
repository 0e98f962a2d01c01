/*
 * Checks how values become Russian text and how typed text becomes values: numbers, amounts in
 * words, dates, string helpers and the progress shared by threads. The tests of numbers and words
 * run tables of cases through one function and compare exact results, so the tables define the
 * rounding, the separators and the treatment of zero. Text that cannot be read gives 0 or a null
 * date instead of an error.
 */
#include "common/dates.h"
#include "common/numbers.h"
#include "common/progress.h"
#include "common/text.h"
#include "common/words.h"
#include "support/testing.h"

#include <thread>

namespace {

using enum NumberFormat;

TEST(Numbers, AreShownWithFixedSeparators)
{
    // With no decimals a half goes up, so 2.5 gives 3 and -2.5 gives -2, while with two decimals
    // -0.125 goes away from zero to -0,13. 2.675 gives 2,67 because the nearest double lies just
    // below it.
    const struct {
        double value;
        // A negative count works like 0, and digits end at the seventh decimal even when nine are
        // asked for.
        int decimals;
        // TrimZeros drops zeros after the comma but leaves those of a whole number, so 100 stays
        // 100.
        NumberFormats format;
        // What rounds to zero loses its minus, as -0.004 does, and a value that is not a number is
        // shown as nothing.
        QString text;
    } cases[] = {
        {0, 2, {}, "0,00"},
        {0, 2, EmptyIfZero, ""},
        {2.5, 0, {}, "3"},
        {-2.5, 0, {}, "-2"},
        {2.4, -3, {}, "2"},
        {0.125, 2, {}, "0,13"},
        {-0.125, 2, {}, "-0,13"},
        {2.675, 2, {}, "2,67"},
        {0.004, 2, {}, "0,00"},
        {-0.004, 2, {}, "0,00"},
        {999.996, 2, {}, "1 000,00"},
        {-123456.891, 2, {}, "-123 456,89"},
        {999999999999.99, 2, {}, "999 999 999 999,99"},
        {1.0 / 3, 9, {}, "0,3333333"},
        {100, 0, TrimZeros, "100"},
        {100, 6, TrimZeros, "100"},
        {12.5, 6, TrimZeros, "12,5"},
        {1250.5, 2, Plain, "1250,50"},
        {std::nan(""), 2, {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals, c.format), c.text) << c.value;
    EXPECT_EQ(FormatInteger(-123456), "-123 456");
    EXPECT_EQ(FormatInteger(12345, Plain), "12345");
    EXPECT_EQ(FormatInteger(0, EmptyIfZero), "");
}

TEST(Numbers, AreReadUpToTheFirstStrangeCharacter)
{
    // The number in the middle is the count of decimals to round to, and -1 keeps what was read.
    // Only the comma starts a fraction, so "12.5" ends at the dot as 12 and "1,2,3" ends at its
    // second comma as 1.2.
    const std::tuple<QString, int, double> cases[] = {
        {"1 234,56", -1, 1234.56},
        {"  -0,5", -1, -0.5},
        {"12.5", -1, 12},
        {"руб", 2, 0},
        {"", 2, 0},
        {",5", 2, 0.5},
        {"2,449", 1, 2.4},
        {"2,45", 1, 2.5},
        {"1,995", 2, 2},
        {"-9,99", 1, -10},
        {"2,5", 0, 3},
        {"1,05 руб.", -1, 1.05},
        {"1\u00A0000", 2, 1000},
        {"1,2,3", -1, 1.2},
        {"999 999 999 999,99", 2, 999999999999.99},
    };
    for (const auto& [text, decimals, value] : cases)
        EXPECT_EQ(ParseDouble(text, decimals), value) << text.toStdString();
}

TEST(Numbers, WrittenWithGroupsAreReadAsTheyMean)
{
    // Separators count as grouping when groups of three and a second or repeated sign prove it. A
    // single comma in "1,234" could be a fraction and stays, as do groups of two or four digits; a
    // lone dot becomes a comma.
    const std::pair<QString, QString> cases[] = {
        {"1.234,56", "1234,56"},  {"1,234.56", "1234,56"},        {"1 234 567,5", "1234567,5"},
        {"1,234,567", "1234567"}, {"1.234.567,89", "1234567,89"}, {"1,234", "1,234"},
        {"12.5", "12,5"},         {"1,23,45", "1,23,45"},         {"1.2345,6", "1.2345,6"},
    };
    for (const auto& [text, ours] : cases)
        EXPECT_EQ(UngroupNumberText(text), ours) << text.toStdString();
    // Rounding also clears the noise of binary arithmetic, and a half goes away from zero.
    EXPECT_EQ(RoundNumber(40.00000000000001, 2), 40);
    EXPECT_EQ(RoundNumber(-2.345, 2), -2.35);
}

TEST(Words, SpellNumbers)
{
    // The cases cover feminine thousands ("одна", "две"), the teens, which take the plural of
    // many, and skipped groups. The largest does not fit 32 bits.
    const std::pair<qint64, QString> cases[] = {
        {0, ""},
        {11, "Одиннадцать"},
        {1001, "Одна тысяча один"},
        {12'000, "Двенадцать тысяч"},
        {22'110, "Двадцать две тысячи сто десять"},
        {2'000'000, "Два миллиона"},
        {111'000'040, "Сто одиннадцать миллионов сорок"},
        {1'000'000'000, "Один миллиард"},
        {999'000'000'999, "Девятьсот девяносто девять миллиардов девятьсот девяносто девять"},
        {-21, "Минус двадцать один"},
    };
    for (const auto& [number, words] : cases)
        EXPECT_EQ(NumberToWords(number), words);
}

TEST(Words, SpellTheAmountThatIsPrinted)
{
    // The forms go with one, with two to four and with five or more; 111 roubles take the last
    // because of the 11.
    const NounForms rouble{"рубль", "рубля", "рублей"};
    const NounForms kopeck{"копейка", "копейки", "копеек"};
    // The amount is rounded before it is split, so 1999.996 carries over into two thousand
    // roubles. The minus survives at -0.01 but not at -0.004, which rounds to zero.
    const std::tuple<double, int, QString> cases[] = {
        {1234.56, 2, "Одна тысяча двести тридцать четыре рубля 56 копеек"},
        {1999.996, 2, "Две тысячи рублей 00 копеек"},
        {111.01, 2, "Сто одиннадцать рублей 01 копейка"},
        {21.12, 2, "Двадцать один рубль 12 копеек"},
        {0.5, 2, "Ноль рублей 50 копеек"},
        {0, 2, "Ноль рублей 00 копеек"},
        {-0.004, 2, "Ноль рублей 00 копеек"},
        {-0.01, 2, "Минус ноль рублей 01 копейка"},
        {0.4, 0, "Ноль рублей"},
        {5'000'000'002.03, 2, "Пять миллиардов два рубля 03 копейки"},
        {40.7, 0, "Сорок один рубль"},
    };
    for (const auto& [amount, decimals, words] : cases)
        EXPECT_EQ(MoneyToWords(amount, decimals, rouble, kopeck), words);
    // Without forms for the small unit the fraction is left out of the words.
    EXPECT_EQ(MoneyToWords(3.2, 2, rouble, {}), "Три рубля");
    EXPECT_EQ(MoneyToWords(0, 2, {"доллар", "доллара", "долларов"}, {"цент", "цента", "центов"}),
              "Ноль долларов 00 центов");
}

TEST(Dates, AreShownAndEmptyOnesAreNot)
{
    const QDate day(2010, 3, 5);
    EXPECT_EQ(FormatDate(day), "05.03.2010");
    EXPECT_EQ(FormatDate(day, "%d %B %Y"), "05 марта 2010");
    EXPECT_EQ(FormatDate({}, "%d %B %Y"), "");
    EXPECT_EQ(FormatTime(QTime(9, 5, 7), kTimeWithSeconds), "09:05:07");
    // Midnight alone counts as no time, but beside a date it is shown as 00:00.
    EXPECT_EQ(FormatTime(QTime(0, 0)), "");
    EXPECT_EQ(FormatTimestamp({day, QTime(0, 0)}), "05.03.2010 00:00");
    EXPECT_EQ(FormatTimestamp({}), "");
}

TEST(Dates, AreReadAsPeopleTypeThem)
{
    for (const char* text :
         {"05.03.2010", " 5.3.10 ", "5/3/2010", "05032010", "050310", "5 Марта 2010 г.", "2010-03-05"})
        EXPECT_EQ(ParseDate(text), QDate(2010, 3, 5)) << text;
    // Two-digit years fall into two centuries: 98 is 1998, while 10 above is 2010.
    EXPECT_EQ(ParseDate("1.1.98"), QDate(1998, 1, 1));
    // An impossible day is not moved to a neighbouring date, and a year of three digits is not
    // completed.
    for (const char* text : {"", "31.02.2010", "5.13.2010", "5.3.201", "5 мартобря 2010"})
        EXPECT_EQ(ParseDate(text), QDate()) << text;
}

TEST(Text, Helpers)
{
    // A closing separator adds no empty part, but an empty part between two separators is kept.
    EXPECT_EQ(SplitText("a;;b;", u";"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(SplitText(";", u";"), QStringList{""});
    EXPECT_TRUE(SplitText("", u";").isEmpty());
    // Four quotes shrink to one, so the outcome of a replacement is matched again with what
    // follows. The next case must still come to an end, although its replacement contains the
    // searched text.
    EXPECT_EQ(ReplaceAll("a''''b", "''", "'"), "a'b");
    EXPECT_EQ(ReplaceAll("a'b", "'", "''"), "a''b");
    EXPECT_EQ(Trim("00100", '0'), "1");
    EXPECT_EQ(RemoveChars("2. 1. 3", u" ."), "213");
    EXPECT_EQ(ToUpper("ёж 5µm"), "ЁЖ 5µM"); // the capital of µ could not be stored
}

TEST(Progress, IsSharedBetweenThreads)
{
    // The text is set before the reset and must survive it, while the abort flag and the
    // percentage are cleared.
    SetProgressText("этап");
    SetProgressAborted(true);
    ResetProgress();
    {
        const auto add = [] {
            for (int i = 0; i < 20'000; ++i)
                AddProgressPercent(1);
        };
        // Both threads are joined where the block ends, so the sum is read after 2 × 20,000
        // additions; a lost one would make it smaller.
        const std::jthread first(add), second(add);
    }
    EXPECT_EQ(GetProgressPercent(), 40'000);
    EXPECT_FALSE(IsProgressAborted());
    EXPECT_EQ(GetProgressText(), "этап");
}

} // namespace
