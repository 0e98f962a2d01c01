// The ribbon's galleries: the table grid, the colours and the undo list.

#include "editor/galleries/galleries.h"
#include "editor/rtf/rtf_document.h"
#include "editor_window.h"

#include <QLabel>
#include <QTextTable>

namespace {

using namespace editor;

// A positive percentage moves the lightness that part of the way to white, a negative one towards
// black. For (79, 129, 189) the lightness is (189 + 79) / 2 / 255, about 0.525, and 80% of the
// remaining 0.475 brings it to about 0.905, within the tolerance of 0.9.
TEST(GalleryData, ShadesTheCaptionsAndCountsTheUndoSteps)
{
    EXPECT_NEAR(galleries::shaded(Qt::black, 50).lightnessF(), 0.5, 0.01);
    EXPECT_NEAR(galleries::shaded(Qt::white, -50).lightnessF(), 0.5, 0.01);
    EXPECT_NEAR(galleries::shaded(QColor(79, 129, 189), 80).lightnessF(), 0.9, 0.01);
    // No shading must give back the very same colour, so this compares exactly.
    EXPECT_EQ(galleries::shaded(QColor(200, 100, 50), 0), QColor(200, 100, 50));
    const QList<galleries::NamedColor> grid = galleries::themeColorGrid(galleries::themePalettes().front());
    // The grid is one flat list, ten colours to a row: 14 is the shade right below 4, and 50
    // starts the sixth row, under the first colour. The size is asserted because an index past the
    // end is not allowed.
    ASSERT_EQ(grid.size(), 60);
    EXPECT_EQ(grid[4].caption, "Blue, Accent 1");
    EXPECT_EQ(grid[14].caption, "Blue, Accent 1, Lighter 80%");
    EXPECT_EQ(grid[50].caption, "White, Background 1, Darker 50%");

    // The argument is the index of the last step to undo, so the count in the caption is one more,
    // and -1 means that the mouse is over none.
    EXPECT_EQ(galleries::undoCaption(-1), "Отмена");
    EXPECT_EQ(galleries::undoCaption(0), "Отмена 1 действия");
    EXPECT_EQ(galleries::undoCaption(1), "Отмена 2 действий");
    EXPECT_EQ(galleries::undoCaption(10), "Отмена 11 действия");
    EXPECT_EQ(galleries::tableCaption(-1), "Вставить таблицу");
    EXPECT_EQ(galleries::tableCaption(12), "Таблица 2x3");
}

class Galleries : public EditorWindow {
protected:
    /// The mouse over the point of the gallery, which need not be shown.
    static void hover(QWidget& gallery, QPoint at)
    {
        // Built by hand and delivered at once, so neither the real pointer nor a visible widget is
        // needed. With no button held it is plain movement, not a drag.
        QMouseEvent move(QEvent::MouseMove, at, gallery.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&gallery, &move);
    }
};

TEST_F(Galleries, TheTableGridNamesAndInsertsTheHoveredBlock)
{
    auto& grid = control<TableGallery>(frame(), "tableGallery");
    // One item comes before the cells, so the cell in row r and column c, both from zero, is 1 + r
    // * kTableColumns + c. Here r is 1 and c is 2, which makes two rows and three columns.
    const int thirdOfSecondRow = 1 + galleries::kTableColumns + 2;
    // The gallery has not been opened, so it is given its size here before itemRect() is asked for
    // a place in it.
    grid.resize(grid.sizeHint());
    hover(grid, grid.itemRect(thirdOfSecondRow).center());
    EXPECT_EQ(grid.hovered(), thirdOfSecondRow);
    grid.choose(thirdOfSecondRow);
    // currentTable() is null outside a table, so this also checks that the caret is left inside
    // the new one.
    QTextTable* table = view().textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
}

TEST_F(Galleries, TextTypedIntoATableOfTheGridIsSavedAsThePageShowsIt)
{
    typeText("Перед таблицей");
    // Taken before the table is inserted, as the measure for both the page and the saved file.
    const QString face = view().fontFaceShown();
    const QString size = view().fontSizeShown();
    auto& grid = control<TableGallery>(frame(), "tableGallery");
    grid.choose(1 + galleries::kTableColumns + 1); // two rows, two columns
    typeText("Ячейка");
    EXPECT_EQ(view().fontFaceShown(), face) << "the table's text is in the font around it";
    EXPECT_EQ(view().fontSizeShown(), size);

    RtfDocument saved;
    // Saved and read into a fresh document, so that the checks below see what the file holds and
    // not the formats in the editor's memory.
    saved.load(app->document()->rtf().save());
    const QTextCursor found = saved.text().find("Ячейка");
    ASSERT_FALSE(found.isNull());
    // The cursor from find() selects the word, and its format is that of the character before its
    // position, the last letter.
    const QTextCharFormat format = found.charFormat();
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), face);
    // The window shows sizes with a decimal comma, so 10.5 has to become "10,5" before the two are
    // compared.
    EXPECT_EQ(QString::number(format.fontPointSize()).replace('.', ','), size);
    EXPECT_FALSE(format.hasProperty(QTextFormat::BackgroundBrush)) << "the cell's shading is no highlight";
}

TEST_F(Galleries, AThemeRebuildsTheFontColoursAndTheStandardOnesStay)
{
    auto& colours = control<FontColorGallery>(frame(), "fontColorGallery");
    // The standard colours are the last ten, so they are counted from the end, whatever number of
    // theme colours comes before them.
    const int firstStandard = colours.count() - 10;
    const QColor standard = colours.colorAt(firstStandard);
    const QColor accent = colours.colorAt(5);
    control<Gallery>(frame(), "themeColorGallery").choose(3); // "Apex"
    EXPECT_NE(colours.colorAt(5), accent);
    EXPECT_EQ(colours.colorAt(firstStandard), standard);

    // The current colour, red at first, is the one shown as chosen, also after another theme.
    EXPECT_EQ(colours.colorAt(colours.selected()), QColor(Qt::red));
    colours.choose(firstStandard);
    EXPECT_EQ(view().fontColor(), QColor(192, 0, 0));
    EXPECT_EQ(colours.selected(), firstStandard);
    // The rebuilt list must mark the same standard colour again, though the items before it have
    // changed.
    control<Gallery>(frame(), "themeColorGallery").choose(1);
    EXPECT_EQ(colours.selected(), firstStandard);
}

TEST_F(Galleries, TheUndoListShowsTheNextStepAndItsCaption)
{
    typeText("слово");
    frame().action(EditorCommand::Bold); // the list follows the document on the next update
    settle();
    auto& undo = control<UndoGallery>(frame(), "undoGallery");
    Gallery& list = undo.list();
    // Five letters typed in a row make a single step, which is why choosing it below empties the
    // page.
    ASSERT_EQ(list.count(), 1);
    list.resize(list.sizeHint());
    hover(list, list.itemRect(0).center());
    EXPECT_EQ(undo.caption(), "Отмена 1 действия");
    // Leaving the list has to take the count out of the caption again, as no step is under the
    // mouse.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&list, &leave);
    EXPECT_EQ(undo.caption(), "Отмена");
    list.choose(0);
    EXPECT_EQ(text().toPlainText(), "");
}

} // namespace
