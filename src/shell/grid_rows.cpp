/*
 * Builds grid records from database rows and turns their values into captions, colours and sort
 * keys. Catalogue works and parts create their items first and then fill them through `Refresh`,
 * which can run again after the row was edited. Items are found by position, so the order in which
 * a constructor adds them has to match the record's enum of columns.
 */
#include "shell/grid_rows.h"

#include "db/caches.h"

namespace {

constexpr QColor kConvertedPriceColor(0, 150, 0);
constexpr QColor kPresentWorkColor(255, 0, 0);
constexpr int kCountDecimals = 1;
constexpr int kHoursDecimals = 2;
constexpr int kNormDecimals = 1;

/// Figures that are shown as texts are still sorted as figures.
void showFigure(GridItem& item, double value, int decimals)
{
    // As texts, 10 would come before 9.
    item.setCaption(FormatNumber(value, decimals)).setSortKey(value);
}

} // namespace

QString CItemComboMoney::caption(const ItemPlace&) const
{
    return GetMoneyText(GetValue(), MoneyText::NameWithSymbol);
}

QString CItemComboSource::caption(const ItemPlace&) const
{
    return FindNameById(m_sources, GetValue());
}

void CItemComboSource::choose(qint64 value)
{
    if (value != kNoChoice)
        SetValue(value);
}

CWorkRecord::CWorkRecord(__KOMPLEX& komplex, const __KOMP_LIST* link, CheckColumn check)
    : m_komplex(&komplex), m_link(link)
{
    SetRecordID(komplex.ID);
    if (check == CheckColumn::With)
        AddPlainItem();
    addTexts();
    Refresh();
}

CWorkRecord::CWorkRecord(__WORKS& work) : m_work(&work)
{
    SetRecordID(work.ID);
    AddStatusItem(static_cast<GridIcon>(work.GetDisplayState()));
    addTexts();
    // `PROCENT` is multiplied in as it stands, without dividing by 100: 3 operations at 0.5 count
    // as 1.5.
    show(work.NUM_OP, work.WORK_NUM_ID, work.GetDisplayName(), work.OP_CNT * work.PROCENT, work.NORM);
    text(Number).setIcon(work.PARENT_KOMPLEX_ID != 0 ? GridIcon::Operation : GridIcon::Work);
    if (!work.NAME_USER.isEmpty())
        text(Name).setColor(kUserValueColor);
    if (work.NORM != work.NORM_BASE)
        text(Hours).setColor(kUserValueColor);
}

// The link to a document's work is not taken over, so `work()` is null in the copy.
CWorkRecord::CWorkRecord(const CWorkRecord* source)
    : AlreadyPresent(source->AlreadyPresent), m_komplex(source->m_komplex), m_link(source->m_link)
{
    SetRecordID(source->GetRecordID());
    const bool isComplex = !source->children().empty();
    // A record with children is ticked even when it is `AlreadyPresent`, and its box cannot be
    // changed. A childless one that is present starts unticked but can still be ticked.
    const bool checked = isComplex || !AlreadyPresent;
    AddCheckItem(checked).setEditable(!isComplex);
    for (int index = 0; index < source->itemCount(); ++index) {
        const GridItem& original = *source->item(index);
        GridItem& copy = AddTextItem(original.caption()).setToolTip(original.toolTip());
        if (!checked)
            copy.setColor(kPresentWorkColor);
        // The captions are plain texts, so without the keys the copied count and hours would lose
        // their order as figures.
        if (const auto key = original.sortKey())
            copy.setSortKey(*key);
    }
}

void CWorkRecord::Refresh()
{
    // A record from a document has no complex, and for it this does nothing.
    if (m_komplex) {
        // Without a link to a parent complex the work counts once.
        show(m_komplex->NUM_OP, m_komplex->WORKS_NUM_ID, m_komplex->GetDisplayName(),
             m_link ? m_link->OP_CNT * m_link->PROCENT : 1, m_komplex->GetNormHours(m_link));
    }
}

void CWorkRecord::addTexts()
{
    // `text()` counts from the end, so these five must be the last items added. With a check
    // column there are six, and `Number` is found at 6 - 5 + 0 = 1.
    for (int i = 0; i < TextCount; ++i)
        AddTextItem({});
}

void CWorkRecord::show(const QString& number, qint64 worksNumId, const QString& name, double count,
                       double hours)
{
    text(Number).setCaption(number);
    text(Code)
        .setCaption(GetWorksNumCode(worksNumId))
        .setToolTip(GetWorksNumText(worksNumId, WorkText::Name));
    text(Name).setCaption(name);
    showFigure(text(Count), count, kCountDecimals);
    showFigure(text(Hours), hours, kHoursDecimals);
}

CNormaRecord::CNormaRecord(const __NORMA& norma) : m_norma(norma)
{
    SetRecordID(norma.ID);
    AddPlainItem(norma.NAME);
    for (const double percent : {norma.NORMA, norma.NORMA_KM}) {
        // The item is added even for a heading, which keeps the columns in place. If just one of
        // the two percentages is 0, both are shown.
        GridItem& figure = AddPlainItem();
        if (norma.NORMA != 0 || norma.NORMA_KM != 0)
            showFigure(figure, percent, kNormDecimals);
    }
}

// `m_first` shifts the cells past the check box: `Price` is item 3 with it and item 2 without.
CPartRecord::CPartRecord(__PARTS& part, CheckColumn check)
    : m_part(part), m_first(check == CheckColumn::With ? 1 : 0)
{
    SetRecordID(part.ID);
    if (check == CheckColumn::With)
        AddCheckItem(false);
    AddTextItem({});
    AddTextItem({});
    AddNumberItem(0, {.blankIfZero = true});
    AddDateItem(QDate());
    Refresh();
}

void CPartRecord::Refresh()
{
    SetItemText(indexOf(Number), m_part.GetFullNumber());
    SetItemText(indexOf(Name), m_part.GetDisplayName());
    // The price and date then stay as they were, which after construction means blank.
    if (!m_part.ConvertRules)
        return;
    const PartPrice price = m_part.GetPrice();
    SetNumber(indexOf(Price), price.amount);
    SetDate(indexOf(Date), price.date);
    const QString note = price.converted
                             ? "Цена сконвертирована из " + GetMoneyText(price.moneyId, MoneyText::Symbol)
                             : QString();
    // Both branches set colour and note, so a part whose price is no longer converted loses the
    // earlier mark.
    for (const Cell cell : {Price, Date})
        item(indexOf(cell))->setColor(price.converted ? kConvertedPriceColor : QColor()).setToolTip(note);
}

CPartsRecord::CPartsRecord()
{
    AddStatusItem(GridIcon::None);
    AddTextItem({});
    AddTextItem({});
    // Items 3 to 7 are numbers, after the status and two texts; only the quantity is shown without
    // decimals.
    for (int column = Price; column <= CostWithWear; ++column)
        AddNumberItem(0, {.decimals = column == Quantity ? 0 : kMoneyDecimals});
}

CMatsRecord::CMatsRecord()
{
    AddStatusItem(GridIcon::None);
    AddTextItem({});
    AddTextItem({});
    // Items 3 to 5, all with the default number options, the quantity included.
    for (int column = Price; column <= Cost; ++column)
        AddNumberItem(0);
}
