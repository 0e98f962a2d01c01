#pragma once

// An item made from a pointer is bound: a new value goes into that field too and marks the record changed.
// The field must outlive the item.

#include "common/numbers.h"
#include "common/row_state.h"
#include "shared/grid/item.h"
#include "shared/markup.h"
#include "shared/picture.h"

#include <QDate>

/// Of a value that the user has put in place of the catalogue's.
inline constexpr QColor kUserValueColor(70, 129, 255);

class CItemText : public GridItem {
public:
    using GridItem::GridItem;

    void SetText(QString text) { setCaption(std::move(text)); }

    TypedInput typedInput() const override { return TypedInput::Text; }
    void acceptText(const QString& text) override { SetText(text); }
};

/// The row's position in the grid, from 1.
class CItemPos final : public GridItem {
public:
    QString caption(const ItemPlace& place = {}) const override;
};

/// A symbol or a formula, written with shared/formula.h. Its caption is the characters alone.
class CItemMarkup final : public GridItem {
public:
    explicit CItemMarkup(const QString& markupText) : m_markup(markupText)
    {
        setCaption(m_markup.plainText());
    }

    const Markup* markup() const override { return &m_markup; }

private:
    Markup m_markup;
};

/// A click on the picture opens the viewer.
class CItemImage final : public GridItem {
public:
    explicit CItemImage(CPicture picture) : m_picture(std::move(picture)) {}
    /// Stays empty when the file cannot be read.
    explicit CItemImage(const QString& path);

    const CPicture* picture() const override { return m_picture.isNull() ? nullptr : &m_picture; }

private:
    CPicture m_picture;
};

/// Base of the items that hold a value and may be bound.
template <class Value>
class ValueItem : public GridItem {
protected:
    ValueItem(Value value, Value* field) : m_value(value), m_field(field) {}

    Value value() const { return m_value; }
    void store(Value value)
    {
        m_value = value;
        if (m_field) {
            *m_field = value;
            markRowChanged();
        }
    }

private:
    Value m_value;
    Value* m_field;
};

struct NumberStyle {
    int decimals = kMoneyDecimals;
    bool blankIfZero = false;
};

/// Sorted by its value.
class CItemNumber : public ValueItem<double> {
public:
    explicit CItemNumber(double value, NumberStyle style = {}) : ValueItem(value, nullptr), m_style(style) {}
    template <std::same_as<double> Field> // so that a literal 0 is a value
    explicit CItemNumber(Field* field, NumberStyle style = {}) : ValueItem(*field, field), m_style(style)
    {
    }

    double GetValue() const { return value(); }
    void SetValue(double value) { store(value); }
    void setBlankIfZero(bool blank) { m_style.blankIfZero = blank; }

    QString caption(const ItemPlace& = {}) const override;
    std::optional<double> sortKey() const override { return GridItem::sortKey().value_or(value()); }
    TypedInput typedInput() const override { return TypedInput::Number; }
    int inputDecimals() const override { return m_style.decimals; }
    QString editText() const override;
    void acceptText(const QString& text) override;

private:
    QString format(NumberFormats formats) const;

    NumberStyle m_style;
};

/// A fixed rate, or the exchange rate of the calculation's day. The column offers both: the day's rate as
/// choice 0.
class CItemComboCoef final : public CItemNumber {
public:
    static constexpr double kRateOfTheDay = -1;

    CItemComboCoef(double value, int decimals) : CItemNumber(value, {.decimals = decimals}) {}

    QString caption(const ItemPlace& = {}) const override;
    Qt::Alignment alignment() const override { return isRateOfTheDay() ? Qt::AlignLeft : Qt::AlignRight; }
    QString editText() const override { return isRateOfTheDay() ? QString() : CItemNumber::editText(); }
    DropDown dropDown() const override { return DropDown::Choices; }
    std::optional<qint64> chosenValue() const override { return isRateOfTheDay() ? 0 : 1; }
    void choose(qint64 value) override { SetValue(value == 0 ? kRateOfTheDay : 0); }

private:
    bool isRateOfTheDay() const { return GetValue() == kRateOfTheDay; }
};

/// An identifier, shown as the text of its choice. The choices are the column's unless `choices` is
/// overridden.
class CItemCombo : public ValueItem<qint64> {
public:
    explicit CItemCombo(qint64 id) : ValueItem(id, nullptr) {}
    template <std::same_as<qint64> Field>
    explicit CItemCombo(Field* field) : ValueItem(*field, field)
    {
    }

    qint64 GetValue() const { return value(); }
    virtual void SetValue(qint64 id) { store(id); }

    QString caption(const ItemPlace& place = {}) const override;
    DropDown dropDown() const override { return DropDown::Choices; }
    std::optional<qint64> chosenValue() const override { return value(); }
    void choose(qint64 value) override { SetValue(value); }
};

/// Typed, or picked from a calendar. A text that is no date empties it.
class CItemDate final : public ValueItem<QDate> {
public:
    explicit CItemDate(QDate date) : ValueItem(date, nullptr) {}
    explicit CItemDate(QDate* field) : ValueItem(*field, field) {}

    QDate GetDate() const { return value(); }
    void SetDate(QDate date) { store(date); }

    QString caption(const ItemPlace& = {}) const override;
    std::optional<double> sortKey() const override;
    TypedInput typedInput() const override { return TypedInput::Text; }
    void acceptText(const QString& text) override;
    DropDown dropDown() const override { return DropDown::Calendar; }
};

/// A row's state as an icon. The row keeps the place in a sort that its first state gave it.
class CItemStatus final : public GridItem {
public:
    /// An icon that is no row state, or none, stands for Unchanged.
    explicit CItemStatus(GridIcon icon = GridIcon::None);
    explicit CItemStatus(RowState state) : CItemStatus(static_cast<GridIcon>(state)) {}
    explicit CItemStatus(RowState* field) : CItemStatus(*field) { m_field = field; }

    RowState state() const;
    void setState(RowState state);

private:
    RowState* m_field = nullptr;
};
