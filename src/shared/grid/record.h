#pragma once

#include "shared/grid/items.h"

#include <QStringList>

#include <any>
#include <memory>
#include <vector>

class CListRecord;
/// Shared, so that a record outlives a refill made by the slot that is being told about it.
using GridRecords = std::vector<std::shared_ptr<CListRecord>>;

/// A row of a grid: an item for each column, and perhaps child records. A grid shows changed values after its
/// `redraw`, and changed children, order or visibility after `Populate`.
class CListRecord {
public:
    CListRecord() = default;
    virtual ~CListRecord();
    Q_DISABLE_COPY_MOVE(CListRecord)

    /// Appends an item of any class: `record.add<CItemImage>(picture)`.
    template <std::derived_from<GridItem> Item, class... Arguments>
    Item& add(Arguments&&... arguments)
    {
        return static_cast<Item&>(append(std::make_unique<Item>(std::forward<Arguments>(arguments)...)));
    }
    CItemText& AddTextItem(QString text) { return add<CItemText>(std::move(text)); }
    GridItem& AddPlainItem(QString text = {}) { return add<GridItem>(std::move(text)); }
    GridItem& AddCheckItem(bool checked) { return AddPlainItem().setChecked(checked); }
    CItemPos& AddPosItem() { return add<CItemPos>(); }
    // These take a value, or a pointer to the field to bind.
    CItemNumber& AddNumberItem(auto value, NumberStyle style = {}) { return add<CItemNumber>(value, style); }
    CItemCombo& AddComboItem(auto id) { return add<CItemCombo>(id); }
    CItemDate& AddDateItem(auto date) { return add<CItemDate>(date); }
    /// Also takes a `GridIcon`.
    CItemStatus& AddStatusItem(auto state) { return *(m_status = &add<CItemStatus>(state)); }

    int itemCount() const { return static_cast<int>(m_items.size()); }
    /// Null when there is no item of that class at the index.
    template <class Item = GridItem>
    Item* item(int index) const
    {
        return index >= 0 && index < itemCount() ? dynamic_cast<Item*>(m_items[index].get()) : nullptr;
    }

    // Without a fitting item at the index these do nothing, or give an empty value.
    double GetNumber(int index) const;
    void SetNumber(int index, double value);
    QDate GetDate(int index) const;
    void SetDate(int index, QDate date);
    QString GetItemText(int index) const;
    void SetItemText(int index, const QString& text);
    bool isChecked(int index) const;

    RowState GetRowState() const { return m_status ? m_status->state() : RowState::Unchanged; }
    void SetRowState(RowState state);
    /// A new row stays new, and a deleted one deleted.
    void MarkChanged() { SetRowState(afterEdit(GetRowState())); }

    qint64 GetRecordID() const { return m_id; }
    void SetRecordID(qint64 id) { m_id = id; }
    /// The row struct that the record stands for; not owned.
    template <class Row>
    void setSource(Row* row)
    {
        m_source = row;
    }
    /// Null without one. Ask for the very type that was given, const included.
    template <class Row>
    Row* source() const
    {
        return m_source.has_value() ? std::any_cast<Row*>(m_source) : nullptr;
    }

    bool isBold() const { return m_bold; }
    void SetBold(bool bold = true) { m_bold = bold; }
    QColor backColor() const { return m_backColor; }
    /// An invalid colour, `{}`, is the grid's own.
    void SetBackColor(QColor color) { m_backColor = color; }
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isSumRow() const { return m_sumRow; }
    /// Bold on light blue, not editable, and the last of its group however the grid is sorted.
    void makeSumRow();

    template <std::derived_from<CListRecord> Record = CListRecord, class... Arguments>
    Record& addChild(Arguments&&... arguments)
    {
        auto child = std::make_shared<Record>(std::forward<Arguments>(arguments)...);
        static_cast<CListRecord&>(*child).m_parent = this;
        m_children.push_back(child);
        return *child;
    }
    const GridRecords& children() const { return m_children; }
    CListRecord* parent() const { return m_parent; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded) { m_expanded = expanded; }
    bool isExpandable() const { return m_expandable; }
    /// Shows the expand button before there are children; add them on the grid's `rowExpanding`.
    void setExpandable(bool expandable) { m_expandable = expandable; }

private:
    friend class GridModel;

    GridItem& append(std::unique_ptr<GridItem> item);

    std::vector<std::unique_ptr<GridItem>> m_items;
    GridRecords m_children;
    CListRecord* m_parent = nullptr;
    CItemStatus* m_status = nullptr;
    qint64 m_id = 0;
    std::any m_source;
    QColor m_backColor;
    bool m_bold = false;
    bool m_editable = true;
    bool m_visible = true;
    bool m_sumRow = false;
    bool m_expanded = false;
    bool m_expandable = false;
};

/// A row of a card's list: its number, then the texts.
class CCDLRecord final : public CListRecord {
public:
    explicit CCDLRecord(const QStringList& texts);
};

/// A cell as the grid's signals name it. `record` is null on a group row and where there is no row.
struct GridCell {
    int row = -1;
    int column = -1;
    std::shared_ptr<CListRecord> record;

    GridItem* item() const { return record ? record->item(column) : nullptr; }
    double number() const { return record ? record->GetNumber(column) : 0; }
    QDate date() const { return record ? record->GetDate(column) : QDate(); }
};

/// How a cell is about to be drawn. Invalid colours are the grid's own.
struct CellStyle {
    QString text;
    QColor color;
    QColor background;
    bool bold = false;
};
