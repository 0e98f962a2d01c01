// What the editor makes of its command line, its lengths and its stored margins.

#include "editor/app/command_line.h"
#include "editor/app/editor_app.h"
#include "editor/app/measurements.h"
#include "support/testing.h"

#include <QSettings>

namespace {

using editor::CEditorCommandLineInfo;

/// As the main program starts the editor: each value one argument, the database last.
QStringList mainProgramLine(const QString& file, const QString& name, const QString& id = "12",
                            const QString& type = "0")
{
    // Other tests count on this order: `/i` stands at index 4 with its value at 5, `/t` at 6, `/l`
    // at 8 and `/r` at 10. Moving a pair would shift the places where the refusal cases insert
    // their words.
    return {"/f", file,
            "/n", name,
            "/i", id,
            "/t", type,
            "/l", "EXPERT",
            "/r", "ROLE_ADMIN",
            "/s", "localhost/3051",
            "/d", "/var/lib/tavo/base.fdb"};
}

TEST(EditorCommandLine, TakesTheValuesOfTheMainProgramWhole)
{
    // The name has two spaces in a row and the path has one inside it, so a parser that split
    // values and joined them again would show up here.
    const auto line = CEditorCommandLineInfo::parse(
        mainProgramLine("/home/u/Temp dir/report_tmp.rtf", "Акт  для страховой"));
    EXPECT_EQ(line.m_strFileName, "/home/u/Temp dir/report_tmp.rtf");
    EXPECT_EQ(line.m_strReportName, "Акт  для страховой");
    EXPECT_EQ(line.m_nReportId, 12);
    EXPECT_EQ(line.m_nReportType, 0);
    EXPECT_EQ(line.m_strUser, "EXPERT");
    EXPECT_EQ(line.m_strRole, "ROLE_ADMIN");
    EXPECT_EQ(line.m_strServer, "localhost/3051");
    EXPECT_EQ(line.m_strDatabase, "/var/lib/tavo/base.fdb");
    EXPECT_FALSE(line.m_passwordGiven);
    EXPECT_TRUE(line.isValid());
    EXPECT_TRUE(line.hasDatabaseTemplate());
}

TEST(EditorCommandLine, OnlyTheNineExactWordsAreSwitches)
{
    // A path that begins with a slash, and values split as a shell splits them.
    const auto line = CEditorCommandLineInfo::parse({"/f", "/tmp/a", "b.rtf", "/n", "Акт", "-v", "/i", "7", "/l",
                                                     "A", "/l", "B", "/n", "осмотра", "/d", "/srv/db", "x.fdb"});
    // Words that follow a value are joined to it with one space until the next switch. `/tmp/a`
    // begins with a slash and still counts as a value, because it is not one of the switches.
    EXPECT_EQ(line.m_strFileName, "/tmp/a b.rtf");
    EXPECT_EQ(line.m_strReportName, "Акт -v осмотра"); // a name is free text
    EXPECT_EQ(line.m_nReportId, 7);
    // A repeated switch does not act alike everywhere: the second `/l` replaces A with B, while
    // the second `/n` adds its word to the name.
    EXPECT_EQ(line.m_strUser, "B");
    EXPECT_EQ(line.m_strDatabase, "/srv/db x.fdb");
    EXPECT_TRUE(line.isValid());
}

TEST(EditorCommandLine, RefusesWhatTheMainProgramNeverGives)
{
    const QStringList good = mainProgramLine("/tmp/report_tmp.rtf", "Акт");
    // The unchanged line has to pass first, otherwise the refusals below could come from the base
    // line and not from the inserted words.
    ASSERT_TRUE(CEditorCommandLineInfo::parse(good).isValid());
    // Inserts the words before index `at` of a copy; `at++` keeps them in their order. For example
    // `with(10, {"/r"})` gives `/l EXPERT /r /r ROLE_ADMIN`, where the first `/r` is followed by a
    // switch and so has no value.
    const auto with = [&](qsizetype at, const QStringList& words) {
        QStringList arguments = good;
        for (const QString& word : words)
            arguments.insert(at++, word);
        return arguments;
    };
    const std::pair<const char*, QStringList> cases[] = {
        {"an unknown option first", with(0, {"/x"})},
        {"a word before the first switch", with(0, {"report.rtf"})},
        {"an option after the type", with(8, {"--verbose"})},
        {"an option in the file's name", with(2, {"-x"})},
        {"a switch in capitals", with(6, {"/I", "12"})},
        {"a second identifier", with(6, {"13"})},
        {"a second user", with(10, {"OTHER"})},
        {"a type that is no number", with(8, {"/t", "act"})},
        {"an identifier with letters", with(6, {"/i", "12abc"})},
        {"a switch without its value", with(10, {"/r"})},
        {"a switch at the end without its value", good + QStringList{"/s"}},
    };
    for (const auto& [what, arguments] : cases)
        EXPECT_FALSE(CEditorCommandLineInfo::parse(arguments).isValid()) << what;
}

TEST(EditorCommandLine, ReadsLeadingIntegers)
{
    // Leading blanks and a sign are accepted, reading stops at the first character that is no
    // digit, and text without a number gives 0. The last value does not fit into 32 bits, so the
    // result has to be a 64-bit one.
    const std::pair<const char*, qint64> cases[] = {
        {"12", 12}, {"  42abc", 42}, {"-3", -3}, {"+8", 8}, {"abc", 0}, {"", 0}, {"9000000000", 9000000000}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(editor::leadingInteger(QString(text)), value) << text;
    // A type of -1 is still a valid line, it only says that there is no database template behind
    // the file.
    const auto line = CEditorCommandLineInfo::parse(mainProgramLine("/t.rtf", "Акт", "12", "-1"));
    EXPECT_FALSE(line.hasDatabaseTemplate());
    EXPECT_TRUE(line.isValid());
}

TEST(EditorMeasurements, ParseCentimetresWithACommaAndOtherUnitsByName)
{
    // A centimetre counts as 568 twips here, so 12,5 gives 12.5 * 568 = 7100; an inch is 1440, a
    // point 20 and a pica 240. A bare number is in centimetres. Unreadable text gives nullopt and
    // not 0, which is a length of its own.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"12,5 см", 7100},  {"12,5", 7100},       {"12.5 см", std::nullopt},
        {"2in", 2880},      {"2 IN", 2880},       {"1\"", 1440},
        {"3 пт", 60},       {"1 pi", 240},        {"2 мм", std::nullopt},
        {"", std::nullopt}, {"см", std::nullopt}, {"-1 см", -568},
        {"40 см", 22720},
    };
    for (const auto& [text, twips] : cases)
        EXPECT_EQ(editor::ParseMeasurement(QString::fromUtf8(text)), twips) << text;
}

TEST(EditorMeasurements, FormatInCentimetresWithoutTrailingZeros)
{
    // With 568 twips to the centimetre 1701 / 568 = 2.994, which is shown as 2,99 and not as 3.
    EXPECT_EQ(editor::FormatMeasurement(1701, 2), "2,99 см");
    EXPECT_EQ(editor::FormatMeasurement(57, 2), "0,1 см");
    EXPECT_EQ(editor::FormatMeasurement(1136, 2), "2 см");
    EXPECT_EQ(editor::FormatMeasurement(0, 2), "0 см");
}

TEST(EditorSettings, MarginsAreSixteenBytesOrTheDefaults)
{
    editor::editorSettings()->clear();
    editor::CEditorApp app;
    app.LoadPageMargin();
    EXPECT_EQ(app.m_rectPageMargin, QMargins(1701, 1134, 850, 1134));

    app.m_rectPageMargin = QMargins(100, 200, 300, 400);
    app.SavePageMargin();
    const QByteArray stored = editor::editorSettings()->value("Options/PageMargin").toByteArray();
    // Four 32-bit numbers, low byte first, in the order left, top, right, bottom: 300 is 0x012c
    // and is stored as 2c 01 00 00.
    EXPECT_EQ(stored.toHex(), "64000000c80000002c01000090010000");
    // Emptied so that the next check can pass only if the margins really come from the settings.
    app.m_rectPageMargin = {};
    app.LoadPageMargin();
    EXPECT_EQ(app.m_rectPageMargin, QMargins(100, 200, 300, 400));

    // Five bytes instead of sixteen: the whole value is dropped for the defaults, and the margins
    // loaded before do not stay.
    editor::editorSettings()->setValue("Options/PageMargin", QByteArray("short"));
    app.LoadPageMargin();
    EXPECT_EQ(app.m_rectPageMargin, editor::kDefaultPageMargin);
    editor::editorSettings()->clear();
}

TEST(EditorStart, RefusesALineWithoutTemplate)
{
    ExpectedMessages messages;
    for (const QStringList& arguments :
         {QStringList{"/f", "/t.rtf", "/I", "12", "/d", "x"}, QStringList{"/f", "/t.rtf", "/i", "0"},
          QStringList{"/i", "4"}, QStringList{"/x", "/f", "/t.rtf", "/i", "4"},
          QStringList{"/f", "/t.rtf", "/i", "4", "/t", "-1", "--verbose"}}) {
        // The message is announced before the start that causes it, once for each line, and each
        // line gets a new application.
        messages.expect("Неверные параметры командной строки.");
        editor::CEditorApp app;
        EXPECT_FALSE(app.InitInstance(arguments));
        EXPECT_EQ(app.mainFrame(), nullptr);
    }
}

} // namespace
