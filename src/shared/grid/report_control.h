#pragma once

#include "shared/grid/record.h"

#include <QTreeView>

#include <functional>

class CReportHeader;
class CReportPaintManager;
class GridDelegate;
class GridModel;

enum class GridPosition { Forget, Keep };
enum class GridGroups { Expanded, Collapsed };

/// Every grid of the product. Add the columns once; fill it with `ClearRecords`, the records, and `Populate`:
///
///     grid.AddColumn({.caption = "Цена", .width = 70, .alignment = Qt::AlignRight, .editable = true});
///     grid.ClearRecords(GridPosition::Keep);
///     for (auto& price : prices)
///         grid.AddListRecord().AddNumberItem(&price.COST_0);
///     grid.Populate();
///
/// A row is a place on the screen, counted from 0 with the group rows; a column is the index of its item. One
/// row is selected unless `setSelectionMode(ExtendedSelection)` is called. Any slot may refill the grid.
class CReportControl : public QTreeView {
    Q_OBJECT

public:
    explicit CReportControl(QWidget* parent = nullptr);
    ~CReportControl() override;

    // Columns. Those that add one give its index.
    int AddColumn(CReportColumn column);
    /// For `CItemStatus`. `SetEditable` shows and hides it.
    int AddStatusColumn();
    /// For `CItemPos`. It is as wide as the numbers need, and shrinks away while rows are grouped.
    int AddNumberColumn();
    const CReportColumn& column(int index) const;
    /// `changeColumn(2, &CReportColumn::caption, "Цена, " + symbol)`; likewise `visible`, `choices`, ...
    template <class Option>
    void changeColumn(int index, Option CReportColumn::*option, std::type_identity_t<Option> value)
    {
        columnToChange(index).*option = std::move(value);
        layOutColumns();
        redraw();
    }
    /// Sets the width of each auto-size column to what its caption needs.
    void AutoSizeColumns();

    // Records.
    /// Drops an edit in progress. With `Keep`, `Populate` returns to the same focused row and scroll
    /// position.
    void ClearRecords(GridPosition position = GridPosition::Forget);
    /// Appends a record of any class: `grid.addRecord<CPartRecord>(part)`.
    template <std::derived_from<CListRecord> Record, class... Arguments>
    Record& addRecord(Arguments&&... arguments)
    {
        auto record = std::make_shared<Record>(std::forward<Arguments>(arguments)...);
        append(record);
        return *record;
    }
    CListRecord& AddListRecord() { return addRecord<CListRecord>(); }
    /// Sorts, groups and shows the records. Without a `ClearRecords` before it, the same ones stay selected.
    void Populate();
    /// At once; the focus stays in its place. Drops an edit in progress.
    void removeRecord(const CListRecord& record);
    /// The top-level records in the order they were added, hidden ones too.
    const GridRecords& records() const;
    /// In place of records of its own the grid shows `count` rows, and has `make` build those that it needs.
    /// It keeps focus and scroll position, and needs no `Populate`. Such rows are edited like any others, but
    /// are not sorted, grouped or searched, and what `make` built lasts only until the next `redraw` or edit.
    void setVirtualRecords(int count, std::function<std::unique_ptr<CListRecord>(int row)> make);
    /// Shows values that were changed in the items, or in what virtual records are made from.
    void redraw();

    // Order. These take effect at the next `Populate`.
    /// Equal rows keep the order they were added in. Column -1 means no sorting.
    void setSortColumn(int column, Qt::SortOrder order = Qt::AscendingOrder);
    /// Outermost first; none for no groups. Groups follow their items' `sortKey`, or else their captions.
    void setGrouping(const QList<int>& columns, GridGroups groups = GridGroups::Expanded);
    /// The group is named by its caption, after those of the groups around it. Lasts through refills that
    /// keep the position.
    void setGroupExpanded(const QStringList& group, bool expanded);
    /// Whether a click on the caption of a sortable column sorts; on at first.
    void setSortable(bool sortable) { m_sortable = sortable; }

    // Rows.
    int rowCount() const;
    GridCell cellAt(int row, int column) const;
    /// Null for a group row.
    CListRecord* recordAt(int row) const { return cellAt(row, 0).record.get(); }
    /// Depth first, parents before their children; among the top-level records unless others are given.
    CListRecord* FindRecordById(qint64 id, const GridRecords* records = nullptr) const;
    /// The first match after the focused row, in the order shown, inside collapsed rows too.
    CListRecord* findNext(const std::function<bool(const CListRecord&)>& matches) const;
    void setRowExpanded(int row, bool expanded);

    // Focus and selection.
    /// -1 for none.
    int focusedRow() const { return currentIndex().row(); }
    int focusedColumn() const { return currentIndex().column(); }
    CListRecord* GetFocusedRecord() const { return recordAt(focusedRow()); }
    /// Selects it alone and scrolls to it; a row that does not exist leaves none focused.
    void focusRow(int row) { focusCell(row, focusedColumn()); }
    void focusCell(int row, int column);
    /// Opens the rows around it. False for a hidden record, and for one that was not yet populated.
    bool ExpandAndFocusRow(const CListRecord& record);
    /// Also takes the keyboard focus.
    bool FocusRecordById(qint64 id);
    /// Ascending, without group rows.
    QList<int> selectedRows() const;
    GridRecords selectedRecords() const;

    // Editing. It begins with typing, F2, a double click or a click on the focused cell.
    /// Switching it off drops an edit in progress.
    void SetEditable(bool editable);
    bool isEditable() const { return m_editable; }
    /// The grid, the column, the record and the item all allow it.
    bool canEdit(const GridCell& cell) const;
    bool canCheck(const GridCell& cell) const;
    /// Takes over the cell being edited. Leaving the grid and closing its window do that by themselves; call
    /// it from a command that takes no focus, such as a shortcut or a tool button.
    void commitEditor();
    /// The same for every grid in the window.
    static void commitEditors(const QWidget& window);
    /// Off, Enter is left to the default button, as it is in an editable grid and when nobody listens to
    /// `rowActivated`.
    void setEnterActivates(bool activates) { m_enterActivates = activates; }

    // Look.
    void setEmptyText(const QString& text);
    const QString& emptyText() const { return m_emptyText; }
    /// For rows with pictures.
    void setRowHeight(int pixels);
    /// Has the last word on each cell that is drawn, and is asked again when the focus moves.
    void setCellStyler(std::function<void(const GridCell&, CellStyle&)> styler);
    CellStyle styleOf(const GridCell& cell) const;
    /// The background of rows that belong to the focused one.
    static QColor relatedRowColor();

signals:
    /// A double click on a cell that cannot be edited, or Enter. Never for a group row.
    void rowActivated(int row);
    /// By the user, the program or a refill; -1 for none.
    void focusChanged(int row);
    /// Before a record opens; children added now are shown.
    void rowExpanding(CListRecord& record);
    /// Before an editor, a list or a calendar opens. Clear `allowed` to keep it shut.
    void editRequested(const GridCell& cell, bool& allowed);
    /// The user has typed another text or made another choice, which the item already holds.
    void valueChanged(const GridCell& cell, const QString& text);
    void checkChanged(const GridCell& cell, bool checked);
    /// The "…" button; F4 and Alt+Down press it too.
    void buttonClicked(const GridCell& cell);
    void linkClicked(const GridCell& cell);
    /// A right click or the menu key on a record, which has the focus by now.
    void rowMenuRequested(const GridCell& cell, QPoint globalPosition);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

    // In report_input.cpp.
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyboardSearch(const QString&) override {}
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    struct Position {
        int row = -1;
        int column = -1;
        int topRow = 0;
    };
    enum class Part { None, Body, Expander, CheckBox, Button, Link };
    struct Hit {
        int row = -1;
        int column = -1;
        Part part = Part::None;
        bool operator==(const Hit&) const = default;
    };

    CReportColumn& columnToChange(int index);
    void append(std::shared_ptr<CListRecord> record);
    Position position() const;
    void arrange();
    void restore(Position position);
    void rearrange();
    void announceFocus();
    int usableColumn(int wanted) const;
    void layOutColumns();
    void makeRoomForFigures();
    void sortByClick(int column);

    // In report_input.cpp.
    GridCell focusedCell() const { return cellAt(focusedRow(), focusedColumn()); }
    Hit hitAt(QPoint point) const;
    void click(const Hit& hit);
    void holdingSignals(const std::function<void()>& action);
    bool handleKey(const QKeyEvent& event);
    bool activateByEnter();
    bool moveSideways(int step);
    bool focusNextEditable(int step);
    bool mayEdit(const GridCell& cell);
    bool beginEdit(const QString& typed = {});
    bool pressButton();
    bool toggleCheck(const GridCell& cell);
    void copySelection() const;

    GridModel* m_model;
    CReportHeader* m_header;
    std::unique_ptr<CReportPaintManager> m_paintManager;
    GridDelegate* m_delegate;
    std::function<void(const GridCell&, CellStyle&)> m_styler;
    QString m_emptyText = "Нет элементов для просмотра в данном представлении.";
    int m_statusColumn = -1;
    int m_numberColumn = -1;
    bool m_editable = false;
    bool m_sortable = true;
    bool m_enterActivates = true;

    std::optional<Position> m_afterRefill; ///< between `ClearRecords` and `Populate`
    GridCell m_announced;                  ///< the focus that `focusChanged` last told of
    bool m_holdSignals = false;
    Hit m_pressed;
};
