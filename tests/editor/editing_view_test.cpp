// The editing commands of the page: markers, fonts, indents, undo, pictures, tables, the mini toolbar.

#include "editor/app/measurements.h"
#include "editor/frame/controls.h"
#include "editor/rtf/rtf_carried.h"
#include "editor/view/printing.h"
#include "editor/view/zoom.h"
#include "editor_window.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTextTable>

namespace {

using namespace editor;

class EditingView : public EditorWindow {};

TEST_F(EditingView, AMarkerTakesTheFormatBeforeItInRussian)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(14);
    bold.setProperty(rtf::Language, 1033);
    QTextCursor cursor(&text());
    cursor.insertText("Итого: ", bold);
    // `cursor` is a cursor of its own on the document, so the view has to be given it before a
    // command acts at that place.
    view().setTextCursor(cursor);

    view().InsertFieldMarker(631);
    const QTextCursor after = view().textCursor();
    EXPECT_FALSE(after.hasSelection());
    EXPECT_EQ(after.block().text(), "Итого: [631]");
    // The length of a block includes its closing separator, hence the -1: the text has 12
    // characters, the length is 13 and the caret stands 12 after the block's start, right behind
    // the bracket.
    EXPECT_EQ(after.position(), after.block().position() + after.block().length() - 1);
    // With no selection this is the format of the character before the caret, here the marker's
    // closing bracket. Weight and size come from the text before it, and only the language is
    // replaced.
    const QTextCharFormat marker = after.charFormat();
    EXPECT_EQ(marker.fontWeight(), QFont::Bold);
    EXPECT_EQ(marker.fontPointSize(), 14);
    EXPECT_EQ(marker.intProperty(rtf::Language), 1049);
    EXPECT_EQ(view().nextUndoName(), "ввод");
}

TEST_F(EditingView, TheFontSizeBoxTakesPointsWithAComma)
{
    QTextCursor cursor(&text());
    cursor.insertText("размер");
    cursor.select(QTextCursor::Document);
    view().setTextCursor(cursor);
    EXPECT_EQ(view().fontSizeShown(), "12"); // what a file that names no size has

    // The order matters, because refused input leaves the size that was set before it: "12 pt",
    // "-3" and the empty text all keep the 9 of the second case. A number that is too large is not
    // refused but cut to 1638.
    const std::pair<const char*, double> cases[] = {{"12,5", 12.5}, {" 9 ", 9},      {"12 pt", 9}, {"-3", 9},
                                                    {"", 9},        {"99999", 1638}, {"9", 9}};
    for (const auto& [typed, points] : cases) {
        view().setFontSize(typed);
        EXPECT_EQ(view().selectionCharFormat().fontPointSize(), points) << typed;
    }
    view().setFontSize("12,5");
    EXPECT_EQ(view().fontSizeShown(), "12,5");
    QTextCursor part = view().textCursor();
    // Only the first two letters get size 8 and the rest keep 12,5. A selection of mixed sizes has
    // no single value to show, so the box is empty.
    part.setPosition(0);
    part.setPosition(2, QTextCursor::KeepAnchor);
    view().setTextCursor(part);
    view().setFontSize("8");
    part.select(QTextCursor::Document);
    view().setTextCursor(part);
    EXPECT_EQ(view().fontSizeShown(), "");
}

TEST_F(EditingView, IndentBoxesStepByATenthOfACentimetreAndStopAtTheLimit)
{
    using enum EditorCommand;
    QWidget& left = control(frame(), commandObjectName(LeftIndent));
    showTab(frame(), "Разметка страницы");
    // One step is 0,1 cm, which is 56.8 twips and is rounded to 57.
    QTest::keyClick(&left, Qt::Key_Up);
    settle();
    EXPECT_EQ(view().leftIndent(), 57);
    EXPECT_EQ(textOf(frame(), commandObjectName(LeftIndent)), "0,1 см");

    // 40 cm would be 40 * 568 = 22720 twips, so the limit of 22000 takes effect.
    type(frame(), commandObjectName(LeftIndent), "40 см\n");
    settle();
    EXPECT_EQ(view().leftIndent(), 22000);
    // Unreadable text sets the indent to 0, unlike the font size box, which keeps the value it
    // had.
    type(frame(), commandObjectName(LeftIndent), "чепуха\n");
    settle();
    EXPECT_EQ(view().leftIndent(), 0);

    // Spacing is entered and shown in points of 20 twips, so 12 gives 240.
    type(frame(), commandObjectName(SpacingBefore), "12 пт\n");
    settle();
    EXPECT_EQ(view().spacingBefore(), 240);
    EXPECT_EQ(textOf(frame(), commandObjectName(SpacingBefore)), "12 пт");
    // This number does not fit into 32 bits even before it is turned into twips. It has to end at
    // the upper limit of 31680, which is 1584 points, and not wrap round.
    type(frame(), commandObjectName(SpacingAfter), "99999999999 пт\n");
    settle();
    EXPECT_EQ(view().spacingAfter(), 31680);
}

TEST_F(EditingView, TheUndoListNamesTheStepAndUndoesIt)
{
    typeText("слово");
    ASSERT_EQ(text().toPlainText(), "слово");
    EXPECT_EQ(view().nextUndoName(), "ввод");
    view().selectAll();
    view().toggleBold();
    EXPECT_EQ(view().nextUndoName(), "форматирование");
    view().undo();
    EXPECT_EQ(view().nextUndoName(), "ввод");
    // The five letters were typed one after another but form one step, so this single undo empties
    // the page.
    view().undo();
    EXPECT_EQ(text().toPlainText(), "");
    EXPECT_FALSE(view().canUndo());
    EXPECT_EQ(view().nextUndoName(), "");
}

TEST_F(EditingView, APictureGoesIntoTheTextAndTheClipboardStaysAsItWas)
{
    // Filled beforehand, so that an insertion that went by way of the clipboard would be noticed.
    QApplication::clipboard()->setText("то, что скопировал пользователь");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = scratchPath("picture.png");
    ASSERT_TRUE(picture.save(path));

    view().insertPicture(QImage(path));
    EXPECT_EQ(QApplication::clipboard()->text(), "то, что скопировал пользователь");
    const QByteArray saved = app->document()->rtf().save();
    EXPECT_TRUE(saved.contains("\\pngblip")) << saved.left(400).toStdString();

    QTextCursor cursor(&text());
    // A picture takes up one character position in a QTextDocument, so selecting one character
    // from the start selects exactly the picture.
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    view().setTextCursor(cursor);
    EXPECT_TRUE(view().selectionIsPicture());
}

TEST_F(EditingView, AnInsertedTableIsWrittenRowByRowAcrossTheTextWidth)
{
    frame().insertTable(2, 3);
    QTextTable* table = view().textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    typeText("[511]");
    const QByteArray saved = app->document()->rtf().save();
    // The width of a column is rounded down to whole twips, so the right edge of the table is
    // three times that and can lie up to 2 twips short of the text width. The last `\cellx` is
    // compared with that product for this reason.
    const int third = view().textWidthTwips() / 3;
    EXPECT_EQ(saved.count("\\trowd"), 2);
    EXPECT_TRUE(saved.contains(QString("\\cellx%1").arg(3 * third).toLatin1())) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\\trrh300"));
    EXPECT_TRUE(saved.contains("\\clbrdrt\\brdrs\\brdrw10\\brdrcf"));
    EXPECT_TRUE(saved.contains("[511]\\cell"));
}

TEST_F(EditingView, TabWalksThroughTheCellsAndAddsARowAfterTheLast)
{
    typeText("Детали");
    pressKey(Qt::Key_Tab);
    frame().insertTable(1, 2);
    typeText("[511]");
    pressKey(Qt::Key_Tab);
    typeText("[512]");
    // The caret is in the last cell, so this Tab adds a second row and goes to its first cell; row
    // 1, column 0 is checked below.
    pressKey(Qt::Key_Tab);
    QTextTable* table = view().textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 2);
    EXPECT_EQ(table->cellAt(view().textCursor()).row(), 1);
    EXPECT_EQ(table->cellAt(view().textCursor()).column(), 0);
    typeText("[1]");
    EXPECT_EQ(view().nextUndoName(), "ввод");

    // Back, and the cell's text is selected, as the office does.
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view().textCursor().selectedText(), "[512]");
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    // The caret went from the new row to [512] and then to [511]. A third step back has no cell to
    // go to and must neither leave the table nor drop the selection.
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier); // the first cell stays
    EXPECT_EQ(view().textCursor().selectedText(), "[511]");
    EXPECT_EQ(text().toPlainText().count('\t'), 1); // only the one typed outside the table

    // The new row is shown and written as the row above it was.
    for (int c = 0; c < 2; ++c) {
        const QTextTableCellFormat above = table->cellAt(0, c).format().toTableCellFormat();
        const QTextTableCellFormat added = table->cellAt(1, c).format().toTableCellFormat();
        EXPECT_EQ(added.topBorder(), above.topBorder()) << c;
        EXPECT_EQ(added.leftBorderBrush(), above.leftBorderBrush()) << c;
        EXPECT_EQ(added.background(), above.background()) << c;
    }
    const QByteArray saved = app->document()->rtf().save();
    EXPECT_EQ(saved.count("\\trowd"), 2);
    EXPECT_EQ(saved.count("\\trrh300"), 2) << saved.toStdString();
    // Two rows of two cells, each with its own top border, make four. A lower count would mean
    // that the added row was written without borders.
    EXPECT_EQ(saved.count("\\clbrdrt\\brdrs"), 4);
    EXPECT_TRUE(saved.contains("[1]\\cell")) << saved.toStdString();

    // Adding the row is undone as one step with it.
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    // Typing [1] and adding the row are both taken back after two undos. The table itself was
    // inserted earlier and remains, so `table` can still be used; two redos then bring back the
    // row and its text.
    pressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(table->rows(), 1);
    pressKey(Qt::Key_Y, Qt::ControlModifier);
    pressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->cellAt(1, 0).firstCursorPosition().block().text(), "[1]");
}

TEST_F(EditingView, OkInThePageSetupLeavesThePageWhereItWas)
{
    QTextCursor cursor(&text());
    // Enough lines to make the page longer than the window, since without a scroll range the
    // position could not be lost.
    for (int i = 0; i < 120; ++i)
        cursor.insertText(QString("Строка %1\n").arg(i));
    settle();
    QScrollBar& vertical = *workspace().verticalScrollBar();
    vertical.setValue(vertical.maximum() / 2);
    settle();
    // Puts the caret into the part that is visible now, so that keeping the caret in sight gives
    // no reason to scroll. The values to compare are read only after this click.
    QTest::mouseClick(&page(), Qt::LeftButton, {}, page().rect().center());
    settle();
    const int scrolled = vertical.value();
    const int caret = view().textCursor().position();
    const int margin = app->document()->rtf().page.left;
    ASSERT_GT(scrolled, 0);

    // The dialog holds `trigger()` until it is closed, so the second function does its work while
    // the first is still running.
    inModalWindow([&] { frame().action(EditorCommand::Margins)->trigger(); },
                  [](QWidget& dialog) {
                      // A wider left margin: the text is laid out anew.
                      auto* left = dialog.findChild<QDoubleSpinBox*>("leftMargin");
                      ASSERT_NE(left, nullptr);
                      left->setValue(left->value() + 10);
                      auto* buttons = dialog.findChild<QDialogButtonBox*>();
                      ASSERT_NE(buttons, nullptr);
                      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                  });
    settle();
    ASSERT_GT(app->document()->rtf().page.left, margin); // the margin was taken
    EXPECT_EQ(vertical.value(), scrolled);
    EXPECT_EQ(view().textCursor().position(), caret);
    typeText("!");
    // Typing brings the caret into view, so an unchanged scroll position shows that the caret was
    // still visible after the new layout.
    EXPECT_EQ(vertical.value(), scrolled);
}

TEST_F(EditingView, TheMiniToolbarComesForASelectionMadeByTheMouse)
{
    typeText("одно слово");
    auto& mini = control<QWidget>(frame(), "miniToolbar");
    const QPoint start = pointOf(0);
    QTest::mouseClick(&page(), Qt::LeftButton, {}, start);
    settle();
    EXPECT_FALSE(mini.isVisible());

    const auto selectByMouse = [&] {
        QTextCursor caret(&text());
        caret.setPosition(6);
        // Putting the caret at 6, outside the first word, drops the selection of an earlier call.
        // The press below then starts a new selection and does not land on selected text.
        view().setTextCursor(caret);
        QTest::mousePress(&page(), Qt::LeftButton, {}, start);
        // Built by hand to look like a drag: no button caused the event, but the left one is
        // reported as held down.
        QMouseEvent move(QEvent::MouseMove, pointOf(4), page().mapToGlobal(pointOf(4)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&page(), &move);
        QTest::mouseRelease(&page(), Qt::LeftButton, {}, pointOf(4));
        settle();
    };
    selectByMouse();
    EXPECT_EQ(view().textCursor().selectedText(), "одно");
    EXPECT_TRUE(mini.isVisible());
    screenshot(frame(), "editor-mini-toolbar");

    // What it does to the selection keeps it; a click elsewhere, or a zoom, puts it away.
    auto& face = control<QComboBox>(frame(), "miniFontFace");
    face.setFocus();
    face.lineEdit()->setText("Arial");
    // The new face is typed into the toolbar's own box, which takes the focus from the page. The
    // selection has to outlast that, or the face would have nothing to apply to.
    QTest::keyClick(face.lineEdit(), Qt::Key_Return);
    settle();
    QTest::mouseClick(&control<QWidget>(frame(), "miniFontSize"), Qt::LeftButton);
    settle();
    EXPECT_EQ(view().fontFaceShown(), "Arial");
    EXPECT_TRUE(mini.isVisible());
    QTest::mouseClick(&control<QWidget>(frame(), "statusBar"), Qt::LeftButton);
    // Checked without `settle()`: the toolbar has to be gone by the time the click has been
    // handled.
    EXPECT_FALSE(mini.isVisible());
    selectByMouse();
    ASSERT_TRUE(mini.isVisible());
    workspace().setZoom(150);
    EXPECT_FALSE(mini.isVisible());
}

TEST(ContextMenu, OpensWhereTheScreenHasRoomWithTheMiniToolbarOnIt)
{
    const QRect screen(0, 0, 1366, 768);
    const QSize menu(130, 140);
    // The menu moves by its own size when it would cross the edge: 705 + 140 = 845 is more than
    // 768, so it opens at 705 - 140 = 565, and 1300 + 130 = 1430 is more than 1366, so it opens at
    // 1300 - 130 = 1170. Each direction is decided separately, as the last case shows.
    const std::pair<QPoint, QPoint> cases[] = {
        {{500, 300}, {500, 300}},   // below and to the right of the click
        {{500, 705}, {500, 565}},   // above it near the bottom
        {{1300, 300}, {1170, 300}}, // to its left near the right edge
        {{1300, 705}, {1170, 565}},
    };
    for (const auto& [click, place] : cases)
        EXPECT_EQ(contextMenuPlace(click, menu, screen), place) << click.x() << ',' << click.y();
}

TEST(Zoom, SliderAndButtons)
{
    // Near 100 the slider snaps to it, so 92 becomes 100, while 50 and 160 are far enough away to
    // stay.
    EXPECT_EQ(zoom::tracked(zoom::sliderPosition(92)), 100);
    EXPECT_EQ(zoom::tracked(zoom::sliderPosition(160)), 160);
    EXPECT_EQ(zoom::tracked(zoom::sliderPosition(50)), 50);
    // A step goes ten down and then to a full ten, so 95 gives 80 and not 85 or 90. 10 is the
    // floor.
    const std::pair<int, int> out[] = {{100, 90}, {95, 80}, {15, 10}, {10, 10}};
    for (const auto& [from, to] : out)
        EXPECT_EQ(zoom::out(from), to) << from;
    EXPECT_EQ(zoom::in(495), 500);
    EXPECT_EQ(zoom::in(100), 110);
    for (int percent : {10, 55, 100, 250, 500})
        EXPECT_EQ(zoom::ofSliderPosition(zoom::sliderPosition(percent)), percent);
    // 100 percent sits in the middle of the slider although the range is 10 to 500. The lower half
    // covers 90 percent and the upper half 400, so the way back has to be checked on both sides.
    EXPECT_EQ(zoom::sliderPosition(100), 500);
    EXPECT_EQ(zoom::ofSliderPosition(0), 10);
    EXPECT_EQ(zoom::ofSliderPosition(1000), 500);
}

TEST(PageSetup, MarginsGoThroughHundredthsOfAMillimetreUnchanged)
{
    // 1701 * 2540 / 1440 = 3000.4, and back 3000 * 1440 / 2540 = 1700.8, so rounding to the
    // nearest restores the twips.
    EXPECT_EQ(hundredthsOfMillimetre(1701), 3000);
    EXPECT_EQ(twipsOfHundredths(3000), 1701);
    for (int twips : {1134, 850, 567, 1440})
        EXPECT_EQ(twipsOfHundredths(hundredthsOfMillimetre(twips)), twips) << twips;
    // 800 twips are offered as 14,10 mm, which are 799 twips; unchanged, they stay 800.
    EXPECT_EQ(twipsOfHundredths(hundredthsOfMillimetre(800)), 799);
    // A value equal to the one offered returns the original twips, so pressing OK without a change
    // does not shrink 800 to 799. A changed value is converted: 1500 gives 850.
    const std::tuple<int, int, int> back[] = {
        {800, 1410, 800}, {800, 1411, 800}, {800, 1500, 850}, {1701, 3000, 1701}};
    for (const auto& [offered, hundredths, twips] : back)
        EXPECT_EQ(marginFromDialog(offered, hundredths), twips) << offered << ' ' << hundredths;
}

} // namespace
