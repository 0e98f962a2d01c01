// Large files: read and laid out while the window answers, or refused with the limit.

#include "editor/app/editor_app.h"
#include "editor/busy_watch.h"
#include "editor/document/editor_doc.h"
#include "editor/document/template_size.h"
#include "editor/frame/main_frame.h"
#include "editor/view/workspace_view.h"
#include "support/paths.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QAbstractTextDocumentLayout>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QTextBlock>

#include <algorithm>

namespace {

/// A template of many short paragraphs, which cost the editor the most for their bytes, in letters of so many
/// half-points.
QString paragraphsFile(const QString& name, int paragraphs, int halfPoints = 24)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs" +
                     QByteArray::number(halfPoints) + ' ';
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

    ExpectedMessages messages;
    std::unique_ptr<editor::CEditorApp> app;
};

TEST_F(LargeFile, IsReadAndLaidOutWhileTheWindowAnswersAndTheBarCountsBoth)
{
    // Large enough that the wait window comes up while it is read, and that laid out in one go it held the
    // window for a second.
    const int paragraphs = 200'000;
    const QString file = paragraphsFile("busy.rtf", paragraphs);
    const BusyWatch watch;
    ASSERT_TRUE(open(file));
    EXPECT_TRUE(watch.indicated);
    EXPECT_LT(watch.longestGapMs(), 400) << "the window did not answer for so long, in " << watch.turns << " turns";
    EXPECT_FALSE(watch.ran) << "the bar ran without counting";
    EXPECT_GE(watch.shares.size(), 3) << "the bar counted in so few steps";
    EXPECT_TRUE(std::is_sorted(watch.shares.begin(), watch.shares.end()))
        << "the bar went back, from " << watch.shares.first() << " to " << watch.shares.last();
    EXPECT_TRUE(app->mainFrame()->isVisible());
    EXPECT_GE(app->document()->text().blockCount(), paragraphs);
    EXPECT_FALSE(app->document()->isModified());
    // The whole text laid out, its last paragraph under all the others.
    const QTextDocument& text = app->document()->text();
    EXPECT_GT(text.documentLayout()->blockBoundingRect(text.lastBlock()).top(), 15.0 * paragraphs);
}

TEST_F(LargeFile, IsLaidOutAgainAtANewMarginWhileTheWindowAnswers)
{
    // Taller than the 8 million pixels past which the text's own layout takes seconds at a step.
    const int paragraphs = 130'000;
    ASSERT_TRUE(open(paragraphsFile("tall.rtf", paragraphs, 96)));
    const QTextDocument& text = app->document()->text();
    const double width = text.textWidth();
    const BusyWatch watch;
    inModalWindow([&] { app->mainFrame()->action(editor::EditorCommand::Margins)->trigger(); },
                  [](QWidget& dialog) {
                      auto* left = dialog.findChild<QDoubleSpinBox*>("leftMargin");
                      ASSERT_NE(left, nullptr);
                      left->setValue(left->value() + 30);
                      QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                        Qt::LeftButton);
                  });
    QTest::qWait(1000); // for what the layout leaves to the event loop
    ASSERT_LT(watch.longestGapMs(), 400) << "the window did not answer for so long, in " << watch.turns << " turns";
    EXPECT_LT(text.textWidth(), width - 100);
    const QRectF last = text.documentLayout()->blockBoundingRect(text.lastBlock());
    EXPECT_GT(last.top(), 60.0 * paragraphs);
    // The sheet reaches below the last paragraph.
    EXPECT_GT(app->mainFrame()->workspace().sceneRect().bottom(), last.bottom());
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
