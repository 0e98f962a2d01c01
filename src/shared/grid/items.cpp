/*
 * Implements what the kinds of grid items show, how they sort and how they take typed text.
 * Captions are worked out from the value when asked for, and typed text is parsed and stored only
 * if it differs from the value held.
 */
#include "shared/grid/items.h"

#include "common/dates.h"
#include "shared/grid/record.h"

void GridItem::markRowChanged()
{
    // An item outside a record has no row to mark.
    if (m_record)
        m_record->MarkChanged();
}

QString CItemPos::caption(const ItemPlace& place) const
{
    // Rows count from 0 but are shown from 1: row 0 reads "1".
    return place.row < 0 ? QString() : QString::number(place.row + 1);
}

CItemImage::CItemImage(const QString& path)
{
    if (!path.isEmpty())
        m_picture.LoadImageFile(path);
}

QString CItemNumber::caption(const ItemPlace&) const
{
    const QString explicitCaption = GridItem::caption();
    // An explicit caption hides the figure; `editText` still gives the figure.
    return explicitCaption.isEmpty() ? format({}) : explicitCaption;
}

QString CItemNumber::editText() const
{
    return format(NumberFormat::Plain);
}

void CItemNumber::acceptText(const QString& text)
{
    if (const double typed = ParseDouble(text, m_style.decimals); typed != value())
        SetValue(typed);
}

QString CItemNumber::format(NumberFormats formats) const
{
    return FormatNumber(value(), m_style.decimals,
                        formats.setFlag(NumberFormat::EmptyIfZero, m_style.blankIfZero));
}

QString CItemComboCoef::caption(const ItemPlace&) const
{
    return isRateOfTheDay() ? "Курс на дату калькуляции" : CItemNumber::caption();
}

QString CItemCombo::caption(const ItemPlace& place) const
{
    // The choices may belong to the column, so without one there is nothing to look the value up
    // in.
    if (!place.column)
        return {};
    const GridChoices offered = choices(*place.column);
    const auto found = std::ranges::find(offered, value(), &GridChoice::value);
    // A value that is not on offer shows as blank; of duplicates the first entry wins.
    return found == offered.end() ? QString() : found->text;
}

QString CItemDate::caption(const ItemPlace&) const
{
    return FormatDate(value());
}

std::optional<double> CItemDate::sortKey() const
{
    if (IsEmptyDate(value()))
        return {};
    // Julian days rise by one per day, so the keys follow the calendar.
    return static_cast<double>(value().toJulianDay());
}

void CItemDate::acceptText(const QString& text)
{
    if (const QDate typed = ParseDate(text); typed != value())
        SetDate(typed);
}

CItemStatus::CItemStatus(GridIcon icon)
{
    setIcon(icon).setSortKey(static_cast<int>(icon)).setEditable(false);
}

RowState CItemStatus::state() const
{
    // A linked field outranks the icon.
    if (m_field)
        return *m_field;
    const bool isState = icon() >= GridIcon::Unchanged && icon() <= GridIcon::Deleted;
    // Only the first four icons stand for states; FromAct, for one, counts as Unchanged.
    return isState ? static_cast<RowState>(icon()) : RowState::Unchanged;
}

void CItemStatus::setState(RowState state)
{
    // The cast relies on the icons sharing the values of `RowState`.
    setIcon(static_cast<GridIcon>(state));
    if (m_field)
        *m_field = state;
}
