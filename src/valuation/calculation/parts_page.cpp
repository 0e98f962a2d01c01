/*
 * Shows the calculation's spare parts in a grid, one row per part, then a row for small parts
 * while their percentage is above zero, then the sums with and without wear. Names, prices and
 * quantities typed in a cell are written to the part by OnValueChanged, while wear is set in a
 * dialog opened from the cell's button. Both paths end in fill, which makes the rows again from
 * the calculation, so refused input disappears and dependent costs follow.
 */
#include "valuation/calculation/parts_page.h"

#include "common/messages.h"
#include "db/settings.h"
#include "refdata/catalogue/parts_selection.h"
#include "shared/grid/report_control.h"
#include "valuation/calculation/calculation_links.h"
#include "valuation/calculation/calculation_rules.h"
#include "valuation/wear/wear_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace {

constexpr auto kSumCaption = "Cумма:";
constexpr int kKoefDecimals = 3;

QString money(double value)
{
    return FormatNumber(value, kMoneyDecimals);
}

// One decimal is kept even for whole numbers: 7 gives 7.0%. The formatted point is then replaced
// by the program's decimal separator.
QString percent(double value)
{
    return QString::asprintf("%.1f%%", value).replace('.', DecimalSeparator);
}

} // namespace

CConclPropertyPage3::CConclPropertyPage3(ConclSheet& sheet)
    : CConclListPage(DialogId::CalculationPartsPage, sheet)
{
    // The columns must be added in the order of the Column enumerators, which the rest of the page
    // uses as indexes; makeRow fills its cells in the same order, after the status.
    CReportControl& parts = grid();
    parts.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Wide enough for a whole catalogue number such as 3140-2803015-10.
    parts.AddColumn({.caption = "Номер", .width = 120});
    parts.AddColumn({.caption = "Наименование детали",
                     .width = 180,
                     .autoSize = true,
                     .editable = true,
                     .maxLength = 2048});
    parts.AddColumn({.caption = "Цена*К",
                     .width = 60,
                     .alignment = Qt::AlignRight,
                     .editable = true,
                     .toolTip = "Цена с учетом регионального коэффициента на детали"});
    parts.AddColumn({.caption = "Кол.",
                     .width = 25,
                     .alignment = Qt::AlignRight,
                     .editable = true,
                     .toolTip = "Количество"});
    parts.AddColumn({.caption = "Стоим.", .width = 70, .alignment = Qt::AlignRight});
    // The button leads to OnWear, where the part's wear is set; OnValueChanged handles the name,
    // price and quantity.
    parts.AddColumn(
        {.caption = "Износ,%", .width = 40, .alignment = Qt::AlignRight, .editable = true, .button = true});
    parts.AddColumn({.caption = "Ст. с изн.", .width = 65, .alignment = Qt::AlignRight});
    connect(&parts, &CReportControl::valueChanged, this, &CConclPropertyPage3::OnValueChanged);
    connect(&parts, &CReportControl::buttonClicked, this, &CConclPropertyPage3::OnWear);

    NumberField& koef =
        coefficient("partsKoef", "Региональный коэф. к ценам на детали", concl().K_UNITS, kKoefDecimals);
    // Created before build because the form takes its check box and percentage field. The last
    // argument redraws the page when the surcharge changes.
    m_smallParts = std::make_unique<SurchargeControls>(
        *this, coefficient("smallPartsPercent", {}, concl().K_SMALL_PARTS, 1), concl().K_SMALL_PARTS,
        "smallParts", "Добавить процент на мелкие детали", GetSettingsKoefSmallParts, [this] { refresh(); });
    build(form().grid({{koef, &m_smallParts->check(), m_smallParts->percent()}}));
}

// Prices are captioned in the calculation's currency and the cost columns in the display currency.
// Both can change on another page, so the captions are renewed at each activation.
void CConclPropertyPage3::OnSetActive()
{
    const QString money = moneySymbol();
    const QString shown = showMoneySymbol();
    CReportControl& parts = grid();
    parts.changeColumn(Price, &CReportColumn::caption, "Цена*К, " + money);
    parts.changeColumn(Price, &CReportColumn::toolTip, "Цена с учетом регионального коэффициента, " + money);
    parts.changeColumn(Cost, &CReportColumn::caption, "Стоим., " + shown);
    parts.changeColumn(Cost, &CReportColumn::toolTip, "Стоимость, " + shown);
    parts.changeColumn(CostWithWear, &CReportColumn::caption, "Ст. с изн., " + shown);
    parts.changeColumn(CostWithWear, &CReportColumn::toolTip, "Стоимость с износом, " + shown);
    CConclListPage::OnSetActive();
    m_smallParts->show(editing());
}

// Null for the rows below the parts, which is how makeRow recognises the summary rows and the
// handlers ignore them.
__CONCL_PARTS* CConclPropertyPage3::partAt(int row) const
{
    return rowAt(calculation().parts, row);
}

void CConclPropertyPage3::fill()
{
    showRows(calculation().parts.size(), concl().K_SMALL_PARTS > 0, [this](int row) { return makeRow(row); });
}

std::unique_ptr<CListRecord> CConclPropertyPage3::makeRow(int row)
{
    const __CONCLUSIONS& row_ = concl();
    const CalculationTotals& totals = row_.CalcTotals;
    auto record = std::make_unique<CListRecord>();
    if (__CONCL_PARTS* part = partAt(row)) {
        record->AddStatusItem(part->RowState);
        record->AddPlainItem(part->FULL_NUM);
        // A name or price entered by the user is coloured. An empty NAME_MANUAL or a zero
        // COST_MANUAL means there is none, so clearing the cell also brings the usual colour back.
        record->AddTextItem(part->GetDisplayName())
            .setColor(part->NAME_MANUAL.isEmpty() ? QColor() : kUserValueColor);
        // The three costs come from one function: first a single piece without wear, then the
        // whole line without wear, then the line with wear. The last two are derived and locked.
        record->AddNumberItem(CalcPartCost(row_, *part, PartQuantity::One, PartWear::Without))
            .setColor(part->COST_MANUAL != 0 ? kUserValueColor : QColor());
        record->AddNumberItem(double(part->KOL), {.decimals = 0});
        record->AddNumberItem(CalcPartCost(row_, *part, PartQuantity::Line, PartWear::Without))
            .setEditable(false);
        record->AddPlainItem(money(GetPartWear(row_, *part)));
        record->AddNumberItem(CalcPartCost(row_, *part, PartQuantity::Line, PartWear::With))
            .setEditable(false);
        return record;
    }
    // With 2 parts and a percentage above zero, row 2 holds the small parts and row 3 the sums; at
    // zero per cent, row 2 holds the sums.
    const bool smallParts = row == calculation().parts.size() && row_.K_SMALL_PARTS > 0;
    record->AddStatusItem(GridIcon::None);
    // The percentage stands in the price column. Small parts have no wear of their own, so the row
    // shows the vehicle's wear from WearBlock.
    if (smallParts) {
        for (const QString& text :
             {QString(), QString("Мелкие детали"), percent(row_.K_SMALL_PARTS), QString(),
              money(totals.SUM_SMALL_PARTS), money(row_.WearBlock.Wear), money(totals.SUM_SMALL_PARTS_WEAR)})
            record->AddPlainItem(text);
        record->setEditable(false);
    } else {
        for (const QString& text : {QString(kSumCaption), QString(), QString(), QString(),
                                    money(totals.SUM_PARTS), QString(), money(totals.SUM_PARTS_WEAR)})
            record->AddPlainItem(text);
        record->makeSumRow();
    }
    return record;
}

void CConclPropertyPage3::OnValueChanged(const GridCell& cell, const QString& text)
{
    __CONCL_PARTS* part = partAt(cell.row);
    if (!part || !editing())
        return;
    // std::exchange stores the new value and returns the old one, so a part is marked changed when
    // the value differs and not when the same text is entered again.
    bool changed = false;
    if (cell.column == Name) {
        changed = std::exchange(part->NAME_MANUAL, text) != text;
    } else if (cell.column == Price) {
        const double price = ParseDouble(text, kMoneyDecimals);
        changed = std::exchange(part->COST_MANUAL, price) != price;
    } else if (cell.column == Quantity) {
        // KOL is a short, so the limit is 32 767. For 0 or 40000 the user gets the message, KOL
        // keeps its value and the fill at the end puts the old number back in the cell.
        const std::optional<short> quantity = partQuantity(text);
        if (!quantity)
            ShowTaskMessage("Неверное количество.", "Количество деталей — целое число от 1 до 32 767.");
        else
            changed = std::exchange(part->KOL, *quantity) != *quantity;
    }
    if (changed)
        part->MarkChanged();
    fill();
}

void CConclPropertyPage3::OnWear(const GridCell& cell)
{
    __CONCL_PARTS* part = partAt(cell.row);
    if (!part || !editing())
        return;
    // Passing the part makes the dialog work on this part's wear; the parameters page passes null
    // for the vehicle. After a cancel the rows are left as they are.
    if (CIznosDlg(item(), part, this).exec() == QDialog::Accepted)
        fill();
}

bool CConclPropertyPage3::OnSelect()
{
    return CPartsSelectDlg(item(), this).exec() == QDialog::Accepted;
}

void CConclPropertyPage3::OnRemove()
{
    CVectorOfPtr<__CONCL_PARTS>& parts = calculation().parts;
    // The selected rows are resolved to parts first and deleted in a second loop, because row
    // numbers refer to the list as it stood before the first deletion. Summary rows in the
    // selection give null and are left out.
    std::vector<__CONCL_PARTS*> chosen;
    for (const int row : grid().selectedRows()) {
        if (__CONCL_PARTS* part = partAt(row))
            chosen.push_back(part);
    }
    for (__CONCL_PARTS* part : chosen)
        parts.markDeleted(*part);
    fill();
}
