/*
 * Works a report grid as a user does, with clicks, keys and caption clicks sent to a shown widget,
 * and checks the rows, selection, tooltips and signals that come back. The fixture applies the
 * skin, then sizes and shows an empty grid. A test adds columns first, then records whose items
 * follow the column order, and calls Populate before it looks at rows. Rows are positions on
 * screen, so sorting, grouping and expanding change which record a row number means.
 */
#include "shared/grid/report_control.h"

#include "shared/formula.h"
#include "shared/image_dialog.h"
#include "shared/skin.h"
#include "support/grids.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QBuffer>
#include <QClipboard>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

using testing::ElementsAre;

namespace {

// A base class of its own because bases are constructed before members: the skin is in place
// before the derived fixture creates its grid.
struct SkinnedTest : testing::Test {
    SkinnedTest() { applySkin(); }
};

class Grid : public SkinnedTest {
protected:
    Grid()
    {
        grid.resize(500, 300);
        present(grid);
    }

    // Record i has the text i, so a row's text tells which record it shows. At least one column
    // must exist before the call. With the default position a refill starts afresh, while Keep
    // carries focus and scrolling over.
    void fillNumbered(int count, GridPosition position = GridPosition::Forget)
    {
        grid.ClearRecords(position);
        for (int i = 0; i < count; ++i)
            grid.AddListRecord().AddTextItem(QString::number(i));
        grid.Populate();
        settle();
    }

    // Asks for the row just inside the viewport's corner. It is -1 when no row lies there.
    int topRow() const { return grid.indexAt({1, 1}).row(); }

    QString toolTipAt(int row, int column)
    {
        // The point is in viewport coordinates, so the cell must be scrolled into view. Sending
        // the help event directly spares the test the hover delay.
        const QPoint point = grid.visualRect(grid.model()->index(row, column)).center();
        QHelpEvent event(QEvent::ToolTip, point, grid.viewport()->mapToGlobal(point));
        QApplication::sendEvent(grid.viewport(), &event);
        // The tooltip is read as HTML and flattened, so callers compare with the text a user would
        // see, after entities are decoded.
        return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
    }

    CReportControl grid;
};

TEST_F(Grid, RefillKeepsFocusAndScrollPositionWithinTheNewRows)
{
    grid.AddColumn({.caption = "Имя", .width = 100});
    fillNumbered(100);
    EXPECT_EQ(grid.focusedRow(), -1);
    grid.focusRow(60);
    // Set after focusRow, since focusing a row may scroll the view itself. The top row is expected
    // to equal this value: 55 puts row 55 at the top.
    grid.verticalScrollBar()->setValue(55);

    fillNumbered(100, GridPosition::Keep);
    EXPECT_THAT(grid.selectedRows(), ElementsAre(60));
    EXPECT_EQ(topRow(), 55);

    // Neither row 60 nor a scroll position of 55 exists among five rows. Focus falls back to the
    // last one, whose text is 4, and the view to the top.
    fillNumbered(5, GridPosition::Keep);
    EXPECT_EQ(grid.GetFocusedRecord()->GetItemText(0), "4");
    EXPECT_EQ(topRow(), 0);

    fillNumbered(0, GridPosition::Keep);
    EXPECT_EQ(grid.GetFocusedRecord(), nullptr);

    // Without Keep the same hundred rows come back with no focus and scrolled to the top, even
    // though row 60 had the focus.
    fillNumbered(100);
    grid.focusRow(60);
    fillNumbered(100);
    EXPECT_EQ(grid.focusedRow(), -1);
    EXPECT_EQ(topRow(), 0);
}

TEST_F(Grid, VirtualRowsAreBuiltOnlyWhenShownAndCanBeActivated)
{
    grid.AddNumberColumn();
    grid.AddColumn({.caption = "ФИО", .width = 200, .autoSize = true});
    int built = 0;
    // The counter rises with each record the grid asks for, which shows how many of the 20,000
    // rows were really needed.
    grid.setVirtualRecords(20'000, [&](int row) {
        ++built;
        return std::make_unique<CCDLRecord>(QStringList{"Клиент " + QString::number(row)});
    });
    grid.focusRow(15'000);
    grid.grab();
    // A grid 300 pixels high shows far fewer than 60 rows. The bound leaves room for some repeated
    // building, but not for building the 15,000 rows above the focused one.
    EXPECT_LT(built, 60);
    EXPECT_EQ(grid.GetFocusedRecord()->GetItemText(1), "Клиент 15000");

    // A caption click must leave virtual rows in their order: Enter afterwards still reports row
    // 15,000, and the double click the row before it.
    clickCaption(grid, 1);
    QList<int> activated;
    QObject::connect(&grid, &CReportControl::rowActivated, [&](int row) { activated << row; });
    QTest::keyClick(&grid, Qt::Key_Return);
    doubleClickCell(grid, 14'999, 1);
    EXPECT_THAT(activated, ElementsAre(15'000, 14'999));
}

TEST_F(Grid, SortsAnyAmountStablyAndTheSelectionFollowsItsRecords)
{
    grid.AddNumberColumn();
    grid.AddColumn({.caption = "Имя", .width = 80});
    grid.AddColumn({.caption = "Цена", .width = 80});
    grid.AddColumn({.caption = "Дата", .width = 80});
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Items are added in column order: position, name, price, date. The record is returned so that
    // the caller can turn it into a sum row.
    const auto add = [&](const QString& name, double price, QDate date) -> CListRecord& {
        CListRecord& record = grid.AddListRecord();
        record.AddPosItem();
        record.AddTextItem(name);
        record.AddNumberItem(price);
        record.AddDateItem(date);
        return record;
    };
    // The rows hold the awkward cases: two equal prices, a negative one, an empty name, a missing
    // date, a lower-case ё, and a sum row whose price of 0 would not sort last by itself.
    add("Яр", 50'000'000'000.0, QDate(2010, 1, 2));
    add("ёж", 999.99, QDate(2009, 12, 31));
    add("", -30'000'000, {});
    add("Жук", 999.99, QDate(2011, 1, 1));
    add("Сумма", 0, {}).makeSumRow();
    grid.Populate();
    const auto names = [&] {
        QStringList texts;
        for (int row = 0; row < grid.rowCount(); ++row)
            texts << grid.recordAt(row)->GetItemText(1);
        return texts.join(',');
    };
    clickCell(grid, 0, 1);
    // Extends the selection from Яр to ёж and leaves the focus on ёж, so later checks can follow
    // two known records.
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);

    clickCaption(grid, 2);
    // By price, ёж and Жук tie at 999.99 and keep the order they were added in. The selected Яр
    // moves from row 0 to 3, while ёж stays at 1.
    EXPECT_EQ(names(), ",ёж,Жук,Яр,Сумма");
    EXPECT_THAT(grid.selectedRows(), ElementsAre(1, 3));
    EXPECT_EQ(grid.focusedRow(), 1);
    // Rows are copied in their present order, not the order of selection, and the position column
    // gives the present places, 2 and 4.
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "2\tёж\t999,99\t31.12.2009\n4\tЯр\t50 000 000 000,00\t02.01.2010");

    clickCaption(grid, 2);
    // Descending is not the ascending list read backwards: ёж still precedes Жук, because ties
    // keep their order, and the sum row stays at the bottom.
    EXPECT_EQ(names(), "Яр,ёж,Жук,,Сумма");
    clickCaption(grid, 1);
    // Comparing bare character codes would give Жук, Яр, ёж, since capitals come before small
    // letters and ё lies after я.
    EXPECT_EQ(names(), ",ёж,Жук,Яр,Сумма");
    clickCaption(grid, 3);
    EXPECT_EQ(names(), ",ёж,Яр,Жук,Сумма");
    clickCaption(grid, 0);
    // Sorting by name would put Жук before Яр, so the unchanged date order proves that the click
    // on the caption had no effect.
    grid.setSortable(false);
    clickCaption(grid, 1);
    EXPECT_EQ(names(), ",ёж,Яр,Жук,Сумма");

    for (const auto& record : grid.selectedRecords())
        grid.removeRecord(*record);
    EXPECT_EQ(names(), ",Жук,Сумма");
    // With Яр and ёж gone, the selection passes to Жук, which has moved up into row 1.
    EXPECT_THAT(grid.selectedRows(), ElementsAre(1));
}

TEST_F(Grid, GroupsOpenForASearchAndRememberTheirStateThroughARefill)
{
    // Columns 0 and 1 are hidden because they serve as the two grouping levels, and their texts
    // appear as group captions instead.
    grid.AddColumn({.visible = false});
    grid.AddColumn({.visible = false});
    grid.AddColumn({.caption = "Модель", .width = 200, .autoSize = true, .tree = true});
    grid.setGrouping({0, 1}, GridGroups::Collapsed);
    grid.setSortColumn(2);
    const auto fill = [&] {
        grid.ClearRecords(GridPosition::Keep);
        for (const auto& [order, type, maker, model] : {std::tuple{2, "Автобусы", "Юг", "Ю-5"},
                                                        {1, "Легковые", "Север", "С-2"},
                                                        {1, "Легковые", "Восток", "В-1"},
                                                        {1, "Легковые", "Север", "С-1"}}) {
            CListRecord& record = grid.AddListRecord();
            // The sort key overrides the text: Легковые with key 1 comes before Автобусы with key
            // 2, against the alphabet.
            record.AddTextItem(type).setSortKey(order);
            record.AddTextItem(maker);
            record.AddTextItem(model);
        }
        grid.Populate();
    };
    const auto isNorthern = [](const CListRecord& record) { return record.GetItemText(2).startsWith("С"); };
    fill();
    EXPECT_THAT(gridRows(grid), ElementsAre("[Легковые]", "[Автобусы]"));

    // The search must reach into closed groups. It finds С-1 first, by display order, although С-2
    // was added earlier, and focusing it opens both groups above it.
    ASSERT_TRUE(grid.ExpandAndFocusRow(*grid.findNext(isNorthern)));
    // The refill replaces the records, yet the opened groups stay open, Восток stays closed, and
    // the focus is on С-1 in row 3 again.
    fill();
    EXPECT_THAT(gridRows(grid), ElementsAre("[Легковые]", "[Восток]", "[Север]", "С-1", "С-2", "[Автобусы]"));
    EXPECT_EQ(grid.focusedRow(), 3);
    screenshot(grid, "grid-groups");
    // Moves on from С-1 to С-2. The next search then finds nothing, so it does not wrap round to
    // С-1.
    grid.ExpandAndFocusRow(*grid.findNext(isNorthern));
    EXPECT_EQ(grid.findNext(isNorthern), nullptr);

    QObject::connect(&grid, &CReportControl::rowActivated, [] { ADD_FAILURE() << "a group was activated"; });
    // Row 2 is the caption [Север]. The double click closes that group and gives no activation,
    // focused record or selected row. Up then goes to [Восток], and Right opens it.
    doubleClickCell(grid, 2, 2);
    EXPECT_EQ(grid.GetFocusedRecord(), nullptr);
    EXPECT_THAT(grid.selectedRows(), ElementsAre());
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_THAT(gridRows(grid), ElementsAre("[Легковые]", "[Восток]", "В-1", "[Север]", "[Автобусы]"));
}

TEST_F(Grid, ChildrenAreLoadedOnExpandingAndFoundByTheirWholeId)
{
    // Its low 32 bits are exactly 1, so an id cut to 32 bits anywhere would be mistaken for that
    // of "a".
    constexpr qint64 kLargeId = (qint64(1) << 40) + 1;
    grid.AddColumn({.caption = "Номер", .width = 200, .tree = true});
    const auto name = [](CListRecord& record, const QString& text, qint64 id) -> CListRecord& {
        record.AddTextItem(text);
        record.SetRecordID(id);
        return record;
    };
    CListRecord& first = name(grid.AddListRecord(), "a", 1);
    // Here "a1" shares the id 1 with its parent "a", and a lookup by 1 must return the parent.
    name(name(first.addChild(), "a1", 1).addChild(), "a11", kLargeId);
    name(first.addChild(), "a2", 3).setVisible(false);
    // Expandable without children: they are added by the rowExpanding handler at the moment the
    // row is opened.
    name(grid.AddListRecord(), "b", 2).setExpandable(true);
    QObject::connect(&grid, &CReportControl::rowExpanding,
                     [&](CListRecord& record) { name(record.addChild(), "b1", 4); });
    grid.Populate();

    EXPECT_EQ(grid.FindRecordById(1), &first);
    // One id does not exist and the other belongs to the hidden "a2". Neither can take the focus.
    EXPECT_FALSE(grid.FocusRecordById(99) || grid.FocusRecordById(3));
    EXPECT_TRUE(grid.FocusRecordById(kLargeId));
    EXPECT_EQ(grid.focusedRow(), 2);
    // Row 3 is "b", since focusing "a11" has opened "a" and "a1". The click near the left edge
    // expands it, which adds "b1".
    clickCell(grid, 3, 0, 8);
    EXPECT_THAT(gridRows(grid), ElementsAre("a", "a1", "a11", "b", "b1"));

    // An owner that lets only top-level rows have the focus, and populates whenever that moves.
    QList<int> told;
    QObject::connect(&grid, &CReportControl::focusChanged, [&](int row) {
        told << row;
        if (const CListRecord* parent = grid.recordAt(row)->parent())
            grid.ExpandAndFocusRow(*parent);
        grid.Populate();
    });
    clickCell(grid, 1, 0);
    // Focusing "a1" in row 1 makes the handler focus its parent, which calls the handler again for
    // row 0. The grid must bear both this nested move and a Populate inside its own signal.
    EXPECT_THAT(told, ElementsAre(1, 0));
    EXPECT_THAT(grid.selectedRows(), ElementsAre(0));
}

TEST_F(Grid, CheckBoxesLinksAndPicturesAnswerClicks)
{
    grid.setRowHeight(60);
    grid.AddColumn({.width = 18, .icon = GridIcon::Ticked});
    grid.AddColumn({.caption = "Ссылка", .width = 120});
    grid.AddColumn({.caption = "Фотография", .width = 101});
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer file;
    image.save(&file, "PNG");
    CPicture picture;
    picture.LoadFromMemory(file.data());
    // The first record answers clicks. The second has a locked check box, plain text and a picture
    // file that does not exist, so its row must stay silent.
    for (const bool free : {true, false}) {
        CListRecord& record = grid.AddListRecord();
        record.AddCheckItem(true).setEditable(free);
        record.AddTextItem("Акт 1").setLink(free).setToolTip("<b>a</b> & b");
        free ? record.add<CItemImage>(picture) : record.add<CItemImage>("/no/such/file.jpg");
    }
    grid.Populate();
    QStringList heard;
    QObject::connect(&grid, &CReportControl::checkChanged, [&](const GridCell& cell, bool checked) {
        heard << QString("%1 %2").arg(checked ? "on" : "off").arg(cell.row);
    });
    QObject::connect(&grid, &CReportControl::linkClicked,
                     [&](const GridCell& cell) { heard << QString("link %1").arg(cell.row); });
    QObject::connect(&grid, &CReportControl::rowMenuRequested,
                     [&] { heard << QString("menu %1").arg(grid.focusedRow()); });

    // Row 0 gives "off 0", then "link 0" for the click on the text, nothing for the one at -10,
    // and "on 0" for Space. Row 1 gives nothing.
    for (const int row : {0, 1}) {
        clickCell(grid, row, 0);
        clickCell(grid, row, 1, 10);
        clickCell(grid, row, 1, -10);
        QTest::keyClick(&grid, Qt::Key_Space);
        clickCell(grid, row, 2);
    }
    // Two rows of 60 pixels end long before y = 250, so the second point opens no menu. The first
    // says "menu 0" although row 1 was clicked last, so the focus moves before the signal.
    for (const QPoint point : {QPoint(50, 10), QPoint(50, 250)}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, point);
        QApplication::sendEvent(grid.viewport(), &event);
    }
    EXPECT_THAT(heard, ElementsAre("off 0", "link 0", "on 0", "menu 0"));
    int viewers = 0;
    // Counts and closes the viewers in one pass. The one expected is from row 0.
    for (QWidget* window : QApplication::topLevelWidgets())
        viewers += qobject_cast<CImageDlg*>(window) && window->close();
    EXPECT_EQ(viewers, 1);
    EXPECT_EQ(toolTipAt(0, 1), "<b>a</b> & b");
}

TEST_F(Grid, ColumnsShareTheSpareWidthAndCutNeitherCaptionsNorFigures)
{
    const QString longText = QString("Очень длинное описание повреждения. ").repeated(4).trimmed();
    grid.resize(700, 300);
    grid.AddColumn({.caption = "Количество операций", .width = 25});
    grid.AddColumn({.caption = "Н/ч", .width = 25, .alignment = Qt::AlignRight});
    grid.AddColumn({.caption = "А", .width = 100, .autoSize = true});
    grid.AddColumn({.caption = "Б", .width = 200, .autoSize = true, .wrap = true});
    for (const QString& text : {QString("Коротко"), longText}) {
        CListRecord& record = grid.AddListRecord();
        record.AddPlainItem();
        record.AddNumberItem(1'234'567.5);
        record.AddTextItem(text);
        record.AddTextItem(text);
    }
    grid.Populate();
    grid.grab();
    settle();

    EXPECT_GT(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance("Количество операций"));
    EXPECT_GT(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance("1 234 567,50"));
    EXPECT_EQ(grid.header()->length(), grid.viewport()->width());
    // The spare width is shared in proportion to the declared 100 and 200, with 3 pixels allowed
    // for rounding.
    EXPECT_NEAR(grid.columnWidth(3), 2 * grid.columnWidth(2), 3);
    const auto heightOf = [&](int row) { return grid.visualRect(grid.model()->index(row, 0)).height(); };
    // The last column wraps, so the long text makes its row taller. Column 2 does not wrap, and
    // its cut text is offered in full by the tooltip.
    EXPECT_GT(heightOf(1), 2 * heightOf(0));
    EXPECT_EQ(toolTipAt(1, 2), longText);

    grid.changeColumn(0, &CReportColumn::visible, false);
    EXPECT_EQ(grid.columnWidth(0), 0);
    EXPECT_EQ(grid.header()->length(), grid.viewport()->width());
}

TEST_F(Grid, ShowsEveryKindOfCell)
{
    grid.resize(900, 400);
    grid.AddNumberColumn();
    grid.AddStatusColumn();
    grid.AddColumn({.width = 18, .icon = GridIcon::Ticked});
    grid.AddColumn(
        {.caption = "Наименование", .width = 250, .autoSize = true, .editable = true, .tree = true});
    grid.AddColumn(
        {.caption = "Ci", .alignment = Qt::AlignHCenter, .markup = markup::symbol("C", "i базов.") + ", %"});
    grid.AddColumn(
        {.caption = "Цена", .width = 60, .alignment = Qt::AlignRight, .editable = true, .button = true});
    grid.AddColumn({.caption = "Дата", .width = 65, .alignment = Qt::AlignHCenter, .editable = true});
    grid.SetEditable(true);
    grid.setSortColumn(1);
    CListRecord* parent = nullptr;
    for (int i = 0; i <= static_cast<int>(GridIcon::Person); ++i) {
        CListRecord& record = i % 6 == 0 ? grid.AddListRecord() : parent->addChild();
        // Every sixth record is a top-level parent, and record 8 becomes one too, so 9 to 11 lie a
        // level deeper. Since i = 0 takes the first branch above, parent is set before it is used.
        if (i % 6 == 0 || i == 8)
            parent = &record;
        record.setExpanded(true);
        record.SetBold(i % 6 == 0);
        record.AddPosItem();
        record.AddStatusItem(static_cast<GridIcon>(i));
        record.AddCheckItem(i % 2 == 0).setEditable(i != 0);
        record.AddTextItem("Бампер передний - снять и установить").setLink(i == 4).setIcon(GridIcon::Work);
        record.add<CItemMarkup>(markup::formula(markup::symbol("C", "деф"), 14));
        record.AddNumberItem(1234.5 * i).setColor(i % 2 ? kUserValueColor : QColor());
        record.AddDateItem(QDate(2010, 3, 1 + i));
    }
    parent->makeSumRow();
    // Colours the row below the focused one: the click on row 1 below tints row 2.
    grid.setCellStyler([&](const GridCell& cell, CellStyle& style) {
        if (cell.row == grid.focusedRow() + 1)
            style.background = CReportControl::relatedRowColor();
    });
    grid.Populate();
    clickCell(grid, 1, 5);
    EXPECT_EQ(gridRows(grid)[1], "2|||Бампер передний - снять и установить|Cдеф|1 234,50|02.03.2010");
    screenshot(grid, "grid-cells");
    // The corner of the cell is read because text there would cover the background further in.
    const QPoint corner = grid.visualRect(grid.model()->index(2, 4)).topLeft();
    EXPECT_EQ(grid.viewport()->grab().toImage().pixelColor(corner), CReportControl::relatedRowColor());
}

} // namespace
