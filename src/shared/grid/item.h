#pragma once

#include "shared/grid/column.h"

#include <QColor>

#include <optional>

class CListRecord;
class CPicture;
class Markup;

/// Where an item is shown; both are unknown outside a grid.
struct ItemPlace {
    const CReportColumn* column = nullptr;
    int row = -1;
};

enum class TypedInput { None, Text, Number };
enum class DropDown { None, Choices, Calendar };

/// A cell of a record. By itself it shows a caption that cannot be typed over; items.h has those that can.
/// The setters chain: `record.AddTextItem(name).setColor(kUserValueColor).setEditable(false)`.
class GridItem {
public:
    explicit GridItem(QString caption = {}) : m_caption(std::move(caption)) {}
    virtual ~GridItem() = default;
    Q_DISABLE_COPY_MOVE(GridItem)

    /// Always plain text.
    virtual QString caption(const ItemPlace& = {}) const { return m_caption; }
    virtual QString toolTip() const { return m_toolTip; }
    /// None for the column's.
    virtual Qt::Alignment alignment() const { return m_alignment; }
    virtual const CPicture* picture() const { return nullptr; }
    /// Drawn in place of the caption.
    virtual const Markup* markup() const { return nullptr; }
    /// Items that have one are sorted and grouped by it, after those that have only a caption.
    virtual std::optional<double> sortKey() const { return m_sortKey; }

    /// In a number item it is shown in place of the figure ("2,50 кг"), which is still what is edited.
    GridItem& setCaption(QString caption) { return set(m_caption, std::move(caption)); }
    GridItem& setToolTip(QString text) { return set(m_toolTip, std::move(text)); }
    GridItem& setAlignment(Qt::Alignment alignment) { return set(m_alignment, alignment); }
    GridItem& setSortKey(double key) { return set(m_sortKey, key); }
    /// An invalid colour, `{}`, is the default one.
    GridItem& setColor(QColor color) { return set(m_color, color); }
    GridItem& setIcon(GridIcon icon) { return set(m_icon, icon); }
    GridItem& setBold(bool bold = true) { return set(m_bold, bold); }
    /// Off, it also locks the check box.
    GridItem& setEditable(bool editable) { return set(m_editable, editable); }
    /// Gives the item a check box. Boxes can be ticked in a grid that is not editable too.
    GridItem& setChecked(bool checked) { return set(m_checked, checked); }
    GridItem& setLink(bool link = true) { return set(m_link, link); }
    /// As `CReportColumn::button`, for this cell alone.
    GridItem& setButton(bool button = true) { return set(m_button, button); }

    QColor color() const { return m_color; }
    GridIcon icon() const { return m_icon; }
    bool isBold() const { return m_bold; }
    bool isEditable() const { return m_editable; }
    bool hasCheckBox() const { return m_checked.has_value(); }
    bool isChecked() const { return m_checked.value_or(false); }
    bool isLink() const { return m_link; }
    bool hasButton() const { return m_button; }

    // Editing, as the grid drives it.
    virtual TypedInput typedInput() const { return TypedInput::None; }
    /// Of a number typed in: as many as the item keeps.
    virtual int inputDecimals() const { return -1; }
    virtual QString editText() const { return caption(); }
    virtual void acceptText(const QString&) {}
    /// A calendar opens on the date of `editText` and answers through `acceptText`.
    virtual DropDown dropDown() const { return DropDown::None; }
    virtual GridChoices choices(const CReportColumn& column) const { return column.choices; }
    virtual std::optional<qint64> chosenValue() const { return {}; }
    virtual void choose(qint64) {}

protected:
    void markRowChanged();

private:
    friend class CListRecord;

    template <class Member, class Value>
    GridItem& set(Member& member, Value&& value)
    {
        member = std::forward<Value>(value);
        return *this;
    }

    CListRecord* m_record = nullptr;
    QString m_caption;
    QString m_toolTip;
    std::optional<double> m_sortKey;
    QColor m_color;
    Qt::Alignment m_alignment;
    GridIcon m_icon = GridIcon::None;
    std::optional<bool> m_checked;
    bool m_bold = false;
    bool m_editable = true;
    bool m_link = false;
    bool m_button = false;
};
