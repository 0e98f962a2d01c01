// A template written in the editor as an expert writes one, saved to the database, and printed from a
// calculation: the office reads the repeated rows and the values.

#include "editor/fields/field_pane.h"
#include "editor/galleries/galleries.h"
#include "editor/rtf/rtf_tables.h"
#include "editor/ruler/ruler_bar.h"
#include "editor_window.h"
#include "platform/desktop.h"
#include "reports/engine/report_context.h"
#include "shared/skin.h"
#include "support/database_test.h"
#include "support/office.h"

#include <QTextTable>
#include <QTreeWidget>

namespace {

// Row of REPORTS that the test empties, fills through the editor and prints from. The three steps
// have to name the same row, or the report would not come from the body just saved.
constexpr qint64 kCalculationTemplate = 2;

class WrittenTemplate : public DatabaseTest {
protected:
    // The substitute opener reports success and opens nothing, so a document opened through it
    // starts no outside program. setDocumentOpener returns the opener it replaces, which the
    // destructor puts back.
    WrittenTemplate() : m_previousOpener(setDocumentOpener([](const QString&) { return true; }))
    {
        execute(readFile(sourcePath("tests/support/worked_calculation.sql")));
        applySkin();
        // Cleared before and after the test: settings left by an earlier run would change how the
        // editor comes up, and those of this test would reach later ones.
        editor::editorSettings()->clear();
    }
    ~WrittenTemplate() override
    {
        editor::editorSettings()->clear();
        setDocumentOpener(m_previousOpener);
    }

    void typeText(const QString& characters)
    {
        typeKeys(*frame().workspace().viewport(), characters);
        settle();
    }
    editor::CMainFrame& frame() { return *app.mainFrame(); }
    editor::CEditorView& view() { return frame().view(); }

    /// As a double click on the field's row in the pane.
    void insertFromPane(const QString& marker)
    {
        QTreeWidget& list = frame().fieldPane()->list();
        // value(0) gives null when the list is empty, so an unknown marker fails the assertion
        // below with its name. The assertion leaves only this helper; the test itself goes on.
        QTreeWidgetItem* item = list.findItems(marker, Qt::MatchExactly | Qt::MatchRecursive, 0).value(0);
        ASSERT_NE(item, nullptr) << marker.toStdString();
        // The item's rectangle is in viewport coordinates, so the row has to be scrolled into view
        // before its centre can be clicked.
        list.scrollToItem(item);
        const QPoint at = list.visualItemRect(item).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        settle();
    }

    // Declared before app, so the substitute opener is in place before the application object is
    // built.
    DocumentOpener m_previousOpener;
    editor::CEditorApp app;
};

// Goes the whole way of a template: written with keys, pane, gallery and ruler, saved to the
// database, then used to print record 900. The printed file is judged by the text the office reads
// from it.
TEST_F(WrittenTemplate, PrintsTheRowsAndValuesOfACalculation)
{
    // A new template: no body yet, and an empty file.
    execute(QString("update REPORTS set BODY=null where ID=%1").arg(kCalculationTemplate));
    const QString file = writeScratchFile("report_tmp.rtf", {});
    // As the templates dialog starts the editor; the password comes on its input.
    ASSERT_TRUE(
        app.InitInstance({"/f", file, "/n", "Калькуляция", "/i", QString::number(kCalculationTemplate), "/t",
                          "1", "/l", "SYSDBA", "/r", "", "/s", testServer(), "/d", databasePath},
                         testPassword()));
    frame().showNormal();
    frame().resize(1280, 700);
    present(frame());
    view().setFocus();

    typeText("Калькуляция ");
    insertFromPane("[290]");
    typeText("\n");
    control<editor::TableGallery>(frame(), "tableGallery").choose(1 + 2); // one row of three cells
    QTextTable* table = view().textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    const char* markers[] = {"[1]", "[512]", "[515]"};
    for (int c = 0; c < 3; ++c) {
        // The pane inserts at the caret, so the caret is moved into the cell first.
        view().setTextCursor(table->cellAt(0, c).firstCursorPosition());
        insertFromPane(markers[c]);
    }
    // A narrower first column, dragged on the ruler.
    view().setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    editor::CRulerBar& ruler = frame().ruler();
    // The caret has just moved to another cell; the marks are brought up to date before the border
    // is read from them.
    ruler.updateFromView();
    const int border = ruler.marks().tabs[0];
    const QPoint from(ruler.xOfTwips(border), 13), to(ruler.xOfTwips(border - 1136), 13);
    QTest::mousePress(&ruler, Qt::LeftButton, {}, from);
    // The event names no button as its cause but lists the left one as held, which tells a drag
    // from mere hovering.
    QMouseEvent move(QEvent::MouseMove, to, ruler.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&ruler, &move);
    QTest::mouseRelease(&ruler, Qt::LeftButton, {}, to);
    // 1136 twips are eight steps of 142. The border need not have started on a multiple of that
    // step, hence the expected value goes through snapped() too.
    EXPECT_EQ(editor::cellBorders(*table).front(), editor::snapped(border - 1136, 142));

    // The last position of the table is still inside its last cell; one block further is the
    // paragraph after it, so the condition is typed outside the repeated row.
    QTextCursor after = table->lastCursorPosition();
    after.movePosition(QTextCursor::NextBlock);
    view().setTextCursor(after);
    typeText("{290<>'Нет'}Номер задан{290}");
    screenshot(frame(), "editor-written-template");

    frame().action(editor::EditorCommand::Save)->trigger();
    EXPECT_FALSE(app.document()->isModified());
    const QByteArray body = app.document()->rtf().save();
    const QByteArray stored = [&] {
        // Read back in a transaction apart from the editor's, so the body is found only if the
        // save was committed.
        fb::Statement statement(otherTransaction());
        statement.run("select BODY from REPORTS where ID=?", kCalculationTemplate);
        return statement.fetch() ? statement.blob(1)->readAll() : QByteArray();
    }();
    EXPECT_EQ(stored, body);

    // Printing is done as a viewer and in a read transaction: it must need no right to write.
    connectAs(AccessMode::Viewer);
    CConclCardItem calculation;
    ASSERT_TRUE(calculation.LoadRecord(900));
    ReportContext report(ReportType::Calculation);
    report.SetDocument(calculation);
    const QString printed = scratchPath("Калькуляция К-900.rtf");
    {
        // One read transaction covers the references and the report, and ends before the office
        // opens the file.
        const CTransactionGuard guard(fb::Access::Read);
        report.LoadReferences();
        ASSERT_TRUE(report.GenerateReport(kCalculationTemplate, printed));
    }
    const QString text = officeText(printed);
    // Field 290 prints as К-900, which differs from 'Нет', so the conditional text has to stay.
    for (const char* expected : {"Калькуляция К-900", "Фара", "Бампер передний", "Номер задан"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << '\n' << text.toStdString();
    // indexOf gives -1 for a missing word, which would also count as less; the loop above reports
    // that case.
    EXPECT_LT(text.indexOf("Фара"), text.indexOf("Бампер передний"));
    EXPECT_FALSE(text.contains('[')) << text.toStdString();
    EXPECT_FALSE(text.contains("290<>")) << text.toStdString();
}

} // namespace
