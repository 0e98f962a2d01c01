// Large files: read while the window answers, in a time that grows with their size, or refused with the limit.

#include "editor/app/editor_app.h"
#include "editor/busy_watch.h"
#include "editor/document/editor_doc.h"
#include "editor/document/template_size.h"
#include "editor/frame/main_frame.h"
#include "support/paths.h"
#include "support/testing.h"

#include <QElapsedTimer>

namespace {

/// A template of many short paragraphs, which cost the editor the most for their bytes.
QString paragraphsFile(const QString& name, int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    rtf.reserve(rtf.size() + qsizetype(paragraphs) * 12 + 1);
    for (int i = 0; i < paragraphs; ++i)
        rtf += "\\'c0 [10]\\par\n";
    return writeScratchFile(name, rtf + '}');
}

class LargeFile : public testing::Test {
protected:
    /// Starts the editor on the file as the main program would; gives whether it opened.
    bool open(const QString& file)
    {
        app = std::make_unique<editor::CEditorApp>();
        return app->InitInstance({"/f", file, "/n", "Шаблон", "/i", "7", "/t", "-1", "/l", "SYSDBA", "/r", "", "/s",
                                  "", "/d", "none"});
    }

    /// Seconds to open the file.
    double timeToOpen(const QString& file)
    {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(open(file));
        const double seconds = clock.elapsed() / 1000.0;
        app.reset();
        return seconds;
    }

    ExpectedMessages messages;
    std::unique_ptr<editor::CEditorApp> app;
};

TEST_F(LargeFile, OpensInATimeThatGrowsWithItsSize)
{
    const double small = timeToOpen(paragraphsFile("small.rtf", 150'000));
    const double large = timeToOpen(paragraphsFile("large.rtf", 450'000));
    // Three times the paragraphs; laid out again at each one read, it took more than twenty times as long.
    EXPECT_LT(large, 6 * small + 2) << small << " s, then " << large << " s";
}

TEST_F(LargeFile, IsReadWhileTheWindowPaintsAndShowsThatItIsBusy)
{
    const QString file = paragraphsFile("busy.rtf", 400'000);
    const BusyWatch watch;
    ASSERT_TRUE(open(file));
    EXPECT_GT(watch.turns, 20);
    EXPECT_TRUE(watch.indicated);
    EXPECT_TRUE(app->mainFrame()->isVisible());
    EXPECT_GE(app->document()->text().blockCount(), 400'000);
    EXPECT_FALSE(app->document()->isModified());
}

TEST_F(LargeFile, BeyondWhatTheEditorCanHoldIsRefusedWithTheLimit)
{
    messages.expect("их не больше 600");
    EXPECT_FALSE(open(paragraphsFile("too-large.rtf", editor::kMostTemplateParagraphs + 1)));
    messages.verify();
    EXPECT_EQ(messages.last().instruction, "Файл слишком велик для Редактора отчетов.");
    EXPECT_EQ(app->mainFrame(), nullptr);
}

TEST(TemplateParagraphs, AreCountedByTheirEnds)
{
    const std::pair<const char*, qint64> cases[] = {
        {"{\\rtf1 a\\par b\\par}", 2},
        {"{\\rtf1\\pard\\pararsid5 a\\par\\parx}", 1},       // other words that begin so
        {"{\\rtf1 \\\\par \\{\\par}", 1},                    // an escaped backslash is text
        {"{\\rtf1 \\trowd a\\cell b\\cell\\row}", 3},
        {"{\\rtf1 {\\pict\\bin9 \\par\\par}\\par}", 1},      // binary data
        {"{\\rtf1 \\par1\\par-2 x}", 2},
    };
    for (const auto& [rtf, count] : cases)
        EXPECT_EQ(editor::countParagraphs(QByteArrayView(rtf)), count) << rtf;
}

} // namespace
