/*
 * Checks the help pages as the viewer shows them. One test walks through the page files and
 * compares titles and links with the contents page and the folder, and the other follows F1 and
 * the back button within a dialog.
 */
#include "shared/help_dialog.h"
#include "support/paths.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {

TEST(Help, EveryPageIsInTheContentsAndLinksToPagesThatExist)
{
    QWidget window;
    showHelpContents(&window);
    auto& browser = control<QTextBrowser>(window, "helpPage");
    // Taken now, because the loop below loads other pages into the same browser.
    const QString contents = browser.toPlainText();

    const QDir folder(sourcePath("help"));
    const QStringList pages = folder.entryList({"*.html"});
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        browser.setSource(QUrl(page));
        EXPECT_FALSE(browser.documentTitle().isEmpty());
        EXPECT_TRUE(contents.contains(browser.documentTitle()));
        const QString html = readFile(folder.filePath(page));
        // The capture stops at a quote or #, so a link to "a.html#part" is checked as "a.html" and
        // one within the page is skipped.
        for (const auto& link : QRegularExpression("href=\"([^\"#]+)").globalMatch(html))
            EXPECT_THAT(pages, testing::Contains(link.captured(1)));
    }
}

TEST(Help, F1OpensTheDialogsPageInOneViewer)
{
    CHelpDlg dialog(DialogId::Login);
    showHelpContents(&dialog);
    present(dialog);
    QTest::keyClick(&dialog, Qt::Key_F1);
    ASSERT_EQ(dialog.findChildren<QTextBrowser*>().size(), 1);
    EXPECT_EQ(control<QTextBrowser>(dialog, "helpPage").source(), QUrl("131224.html"));

    click(dialog, "helpBack");
    EXPECT_TRUE(control<QTextBrowser>(dialog, "helpPage").toPlainText().startsWith("Содержание"));
}

} // namespace
