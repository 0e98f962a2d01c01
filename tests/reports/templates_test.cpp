// The templates that every new database holds, read through the server as the report command reads them.

#include "db/blobs.h"
#include "db/tables/named_lists.h"
#include "platform/folders.h"
#include "support/database_test.h"
#include "support/office.h"
#include "support/rtf.h"
#include "tavodb/script.h"

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace {

using testing::ElementsAre;

/// The numbers that a template of each type may name, as the field catalogue offers them: a plain field's
/// own, a group's sub-fields, and 1, the row number, in a group that fills table rows.
std::set<int> offeredNumbers(int type)
{
    // Both ends are included: range(21, 23) gives 21, 22 and 23.
    const auto range = [](int first, int last) {
        std::set<int> numbers;
        for (int number = first; number <= last; ++number)
            numbers.insert(number);
        return numbers;
    };
    const auto join = [](std::initializer_list<std::set<int>> parts) {
        std::set<int> numbers;
        for (const auto& part : parts)
            numbers.insert(part.begin(), part.end());
        return numbers;
    };
    // Type 1 takes this whole set and adds to it, so a number added here is offered there too.
    // Type 2 has a list of its own without the 1, so a row number in its template fails the test.
    const std::set<int> act = join({
        {10, 30, 90, 100, 110, 120, 150, 170, 180, 190, 200, 210, 240, 250, 260, 270, 280, 570, 580, 680},
        range(21, 23),
        range(41, 43),
        range(51, 53),
        range(61, 64),
        range(631, 639),
        range(71, 74),
        range(561, 569),
        range(81, 84),
        range(751, 759),
        range(131, 133),
        range(141, 142),
        range(221, 223),
        range(231, 233),
        {1},
        range(691, 693),
    });
    switch (type) {
    case 0:
        return act;
    case 1:
        return join({
            act,
            {290, 710, 160, 350, 360, 320, 770, 370, 380, 390, 400, 410, 780},
            range(301, 303),
            range(701, 704),
            range(721, 729),
            range(731, 733),
            range(311, 313),
            range(741, 748),
            range(461, 468),
            range(471, 478),
            range(481, 488),
            range(491, 498),
            range(501, 508),
            range(511, 517),
            range(521, 525),
            range(421, 422),
            range(431, 434),
            range(441, 442),
            range(451, 454),
            range(531, 535),
            range(541, 546),
            range(551, 555),
            range(761, 769),
        });
    default:
        return join({
            {51, 52, 53, 590, 600, 670, 100, 640, 650, 660},
            range(611, 614),
            range(621, 629),
            range(631, 639),
            range(311, 313),
        });
    }
}

/// The list that a table row holding the field repeats over; 0 for a single value.
int tableKind(int number)
{
    // Tested before the division by ten, because only these two of the 76x numbers fill rows; the
    // others are single values.
    if (number == 765 || number == 766)
        return 12;
    // 554 and 555 are outside this range and count as single values.
    if (number >= 550 && number <= 553)
        return 10;
    // The tens choose the list: 512 / 10 is 51, list 6. The row number 1 would fall under list 1
    // here, so the caller leaves it out before asking.
    switch (number / 10) {
    case 0:
    case 46:
        return 1;
    case 47:
        return 2;
    case 48:
        return 3;
    case 49:
        return 4;
    case 50:
        return 5;
    case 51:
        return 6;
    case 52:
        return 7;
    case 69:
        return 8;
    case 68:
        return 9;
    case 74:
        return 11;
    default:
        return 0;
    }
}

// A row of REPORTS with its BODY, which is loaded by a query of its own.
struct Template {
    __REPORTS row;
    QByteArray body;
};

class Templates : public DatabaseTest {
protected:
    Templates() : DatabaseTest(Contents::Working)
    {
        // One read transaction covers the table and all the bodies.
        const CTransactionGuard guard(fb::Access::Read);
        _REPORTS table;
        DbSelect(table);
        // A missing body becomes an empty one, which EveryNewDatabaseHoldsOneOfEachType then
        // reports.
        for (const __REPORTS& row : table.Rows)
            templates.push_back(
                {row, LoadQueryBlob("select BODY from REPORTS where ID=?", row.ID).value_or("")});
        // Sorted by ID, so that the lists the tests expect do not depend on the order in which
        // rows arrive.
        std::ranges::sort(templates, {}, [](const Template& t) { return t.row.ID; });
    }

    std::vector<Template> templates;
};

TEST_F(Templates, EveryNewDatabaseHoldsOneOfEachType)
{
    EXPECT_THAT(valuesOf(templates, [](const Template& t) { return t.row.ID; }), ElementsAre(1, 2, 3));
    EXPECT_THAT(valuesOf(templates, [](const Template& t) { return t.row.TYPE; }), ElementsAre(0, 1, 2));
    for (const Template& stored : templates)
        EXPECT_FALSE(stored.row.NAME.isEmpty() || stored.body.isEmpty()) << stored.row.ID;
    // A step of 0 reads the generator without moving it. Below 3, its next value would meet an ID
    // already stored.
    EXPECT_GE(value("select gen_id(GEN_REPORTS_ID, 0) from RDB$DATABASE"), 3)
        << "the next template takes an id in use";
}

TEST_F(Templates, ScriptsStoreThemInWindows1251WithEveryLetterEscaped)
{
    // The script runs over a connection of its own, made as the superuser.
    fb::Database database({testServer(), databasePath, kSuperuserName, testPassword()});
    database.connect();
    // The file is UTF-8. Letters outside ASCII have to become \' escapes, Ё for one \'a8, while
    // the \'e0 already written stays as it is.
    writeScratchFile("letters.rtf", QString(R"({\rtf1 \b Ёж\b0  «ё» \'e0 № 5})").toUtf8());
    writeScratchFile("lacking.rtf", QString("{\\rtf1\n€ ∀}").toUtf8());
    writeScratchFile("letters.sql", "insert into REPORTS (ID, BODY) values (7, rtf('letters.rtf'));");
    writeScratchFile("lacking.sql", "insert into REPORTS (ID, BODY) values (8, rtf('lacking.rtf'));");

    runScript(database, scratchPath("letters.sql"));
    // Opened after the script has run, so that the new row can be seen.
    const CTransactionGuard guard(fb::Access::Read);
    EXPECT_EQ(LoadQueryBlob("select BODY from REPORTS where ID=?", 7),
              R"({\rtf1 \b \'a8\'e6\b0  \'ab\'b8\'bb \'e0 \'b9 5})");
    // Reaching the line after `runScript` means that no exception came, which is itself the
    // failure.
    try {
        runScript(database, scratchPath("lacking.sql"));
        ADD_FAILURE() << "a character that the code page lacks was stored";
    } catch (const fb::Exception& error) {
        EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("line 2: Windows-1251 has no \"∀\""));
    }
    // The refused text must leave no row behind, not even one with an empty body.
    EXPECT_EQ(count("REPORTS where ID=8"), 0);
}

TEST_F(Templates, BodiesFollowTheRulesOfTheEngine)
{
    static const QRegularExpression marker(R"(\[(\d+)\])");
    static const QRegularExpression bracket(R"(\[)");
    // Matches both ends of a condition: \{420>1000\} gives 420, > and 1000, while \{420\} gives
    // the number alone. The value is optional here, so that an opening without one is still found
    // and reported below.
    static const QRegularExpression tag(R"(\\\{(\d+)(=|<>|<=|>=|<|>)?(\d+|'[^']*')?\\\})");
    ASSERT_EQ(templates.size(), 3u);
    for (const auto& [row, body] : templates) {
        SCOPED_TRACE(row.NAME.toStdString());
        // One character per byte, so positions in `text` are also positions in `body`.
        const QString text = QString::fromLatin1(body);
        EXPECT_TRUE(body.startsWith(R"({\rtf1\ansi\ansicpg1251)"));
        // Line feed is the only control character allowed; tabs and carriage returns fail.
        EXPECT_TRUE(std::ranges::all_of(body, [](char c) { return c > 0 && (c >= ' ' || c == '\n'); }))
            << "not plain ASCII";
        EXPECT_EQ(groupDepthChange(body), 0) << "braces";

        const std::set<int> offered = offeredNumbers(row.TYPE);
        // Every "[" has to begin a marker, so a mistyped one such as "[12a]" makes the counts
        // differ.
        EXPECT_EQ(text.count(bracket), text.count(marker)) << "a bracket that is no marker";
        for (const auto& found : marker.globalMatch(text))
            EXPECT_TRUE(offered.contains(found.captured(1).toInt())) << found.captured().toStdString();

        // Each row is one piece, and the markers in it fill it from one list.
        qsizetype rowEnd = 0;
        // Start and end of each row, kept for `rowAt` in the checks on conditions.
        std::vector<std::pair<qsizetype, qsizetype>> rows;
        for (qsizetype start = text.indexOf(R"(\trowd)"); start >= 0;
             start = text.indexOf(R"(\trowd)", rowEnd)) {
            const qsizetype end = text.indexOf(R"(\row)", start);
            ASSERT_GT(end, start) << "\\trowd at " << start << " has no \\row";
            const QString tableRow = text.mid(start, end - start);
            // Skipping the first character hides the row's own \trowd, so any match is a second
            // one.
            EXPECT_FALSE(tableRow.mid(1).contains(R"(\trowd)")) << "two \\trowd before \\row at " << start;
            // Single values count as kind 0. A row with both a list field and a single value thus
            // has two kinds and fails, as the engine would leave such a row out.
            std::set<int> kinds;
            for (const auto& found : marker.globalMatch(tableRow)) {
                if (found.captured(1).toInt() != 1)
                    kinds.insert(tableKind(found.captured(1).toInt()));
            }
            EXPECT_LE(kinds.size(), 1u) << tableRow.toStdString();
            // A row number needs another field beside it that names the list.
            EXPECT_FALSE(kinds.empty() && tableRow.contains("[1]")) << "a row with no list at " << start;
            rows.emplace_back(start, end);
            rowEnd = end;
        }

        // Each condition closes, and what it may remove is whole: groups and rows, or a piece of one cell.
        const auto rowAt = [&](qsizetype at) {
            // Gives the index of the row around a position, or -1 outside all rows.
            const auto found =
                std::ranges::find_if(rows, [at](auto r) { return r.first < at && at < r.second; });
            return found == rows.end() ? -1 : found - rows.begin();
        };
        int openings = 0;
        int closings = 0;
        for (const auto& found : tag.globalMatch(text)) {
            // Without an operator the tag is a closing one; it is only counted here, since its
            // opening looks for it.
            if (found.captured(2).isEmpty()) {
                ++closings;
                continue;
            }
            ++openings;
            const std::string opening = found.captured().toStdString();
            // An empty string passes, because '' is captured with its two quotes.
            EXPECT_FALSE(found.captured(3).isEmpty()) << opening;
            const QString closing = R"(\{)" + found.captured(1) + R"(\})";
            // The nearest closing tag with the same number ends the block, so blocks of one number
            // cannot be nested in each other.
            const qsizetype close = text.indexOf(closing, found.capturedEnd());
            ASSERT_GT(close, 0) << opening << " is not closed";
            const QString block = text.mid(found.capturedEnd(), close - found.capturedEnd());
            // Dropping the block must leave the braces around it balanced.
            EXPECT_EQ(groupDepthChange(block.toLatin1()), 0) << opening;
            EXPECT_EQ(block.count(R"(\trowd)"), block.count(R"(\row)")) << opening;
            // Both ends lie in the same row or both outside the rows; otherwise dropping the block
            // would tear a row apart.
            EXPECT_EQ(rowAt(found.capturedStart()), rowAt(close)) << opening;
            // Inside a row the block may not hold a \cell, or dropping it would leave fewer cells
            // than the row defines. The search finds \cellx as well.
            EXPECT_FALSE(rowAt(close) >= 0 && block.contains(R"(\cell)")) << opening;
        }
        // Openings look for their closings above; equal totals also rule out a closing left over.
        EXPECT_EQ(openings, closings);
        EXPECT_EQ(text.count(R"(\{)"), openings + closings) << "an escaped brace that is no tag";
    }
}

TEST_F(Templates, OfficeReadsTheirHeadings)
{
    // Keyed by the type of the template, not its ID. The markers stand in the headings because the
    // templates are read unfilled.
    const std::map<int, QStringList> headings = {
        {0,
         {"АКТ ОСМОТРА ТРАНСПОРТНОГО СРЕДСТВА № [10]", "Повреждения транспортного средства",
          "Заключение эксперта", "Фототаблица"}},
        {1,
         {"КАЛЬКУЛЯЦИЯ № [290]", "Работы по окраске", "Стоимость восстановительного ремонта",
          "Утрата товарной стоимости", "Стоимость годных остатков"}},
        {2,
         {"ДОГОВОР № [52]", "Предмет договора", "Стоимость услуг и порядок расчётов",
          "Адреса и подписи Сторон"}},
    };
    for (const auto& [row, body] : templates) {
        // Named by ID, so that each template gets a file of its own.
        const QString text = officeText(writeScratchFile(QString("template-%1.rtf").arg(row.ID), body));
        for (const QString& heading : headings.at(row.TYPE))
            EXPECT_TRUE(text.contains(heading)) << heading.toStdString();
    }
}

/// Pages of A4 at this resolution, whose margins stay white: nothing runs off the text width.
TEST_F(Templates, PagesKeepToTheTextWidth)
{
    constexpr int kDotsPerInch = 100;
    constexpr int kTwipsPerInch = 1440;
    constexpr int kLeftMargin = 1417;
    constexpr int kTextWidth = 9689;
    constexpr int kSlack = 3; // dots: a border line is drawn across the margin's edge
    for (const auto& [row, body] : templates) {
        const QString name = QString("template-%1").arg(row.TYPE);
        const QString pdf =
            officePdf(writeScratchFile(name + ".rtf", body), QFileInfo(scratchPath(name)).path());
        // The page images go to the build folder, where they can be looked at after a failure.
        const QString prefix = buildPath("screenshots/templates/" + name);
        ASSERT_TRUE(CreateDirectoryPath(prefix));
        for (const QString& page : pdfPages(pdf, prefix, kDotsPerInch)) {
            const QImage image(page);
            // A4 is 8.27 by 11.69 inches, so 827 by 1169 dots at 100 to the inch, give or take one
            // for rounding.
            EXPECT_NEAR(image.width(), 827, 1) << page.toStdString();
            EXPECT_NEAR(image.height(), 1169, 1) << page.toStdString();
            // In whole dots: 1417 twips are 98, less the slack 95; the right edge at 11106 twips
            // is 771, and with the slack 774.
            const int left = kLeftMargin * kDotsPerInch / kTwipsPerInch - kSlack;
            const int right = (kLeftMargin + kTextWidth) * kDotsPerInch / kTwipsPerInch + kSlack;
            int inked = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // Only the side margins are looked at, over the full height. Greys of 224 and
                    // lighter do not count, so the faint edge of a smoothed line is no failure.
                    if ((x < left || x > right) && qGray(image.pixel(x, y)) < 224)
                        ++inked;
                }
            }
            EXPECT_EQ(inked, 0) << page.toStdString();
        }
    }
}

} // namespace
