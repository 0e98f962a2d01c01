/*
 * Shows the calculation's materials in a grid, one row per record, then a surcharge row while its
 * percentage is above zero, then a sum row. Each row is made afresh from the calculation by
 * makeRow. An edit goes the other way: OnValueChanged writes it into the record, marks the record
 * changed and calls fill, so costs and totals on screen follow the data. Removal works on the same
 * records and also ends in fill.
 */
#include "valuation/calculation/materials_page.h"

#include "db/caches.h"
#include "db/settings.h"
#include "refdata/catalogue/materials_selection.h"
#include "shared/grid/report_control.h"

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

} // namespace

CConclPropertyPage4::CConclPropertyPage4(ConclSheet& sheet)
    : CConclListPage(DialogId::CalculationMaterialsPage, sheet)
{
    // The order must follow Column, where Status takes index 0 and these five are Part to Cost:
    // OnSetActive and OnValueChanged address the columns by those numbers.
    CReportControl& materials = grid();
    materials.setSelectionMode(QAbstractItemView::ExtendedSelection);
    materials.AddColumn({.caption = "Деталь", .width = 130, .autoSize = true});
    materials.AddColumn({.caption = "Материал", .width = 160, .autoSize = true});
    materials.AddColumn({.caption = "Цена*К", .width = 65, .alignment = Qt::AlignRight, .editable = true});
    materials.AddColumn(
        {.caption = "Количество", .width = 50, .alignment = Qt::AlignRight, .editable = true});
    materials.AddColumn({.caption = "Стоимость", .width = 65, .alignment = Qt::AlignRight});
    connect(&materials, &CReportControl::valueChanged, this, &CConclPropertyPage4::OnValueChanged);

    NumberField& koef = coefficient("materialsKoef", "Региональный коэффициент к ценам на материалы",
                                    concl().K_MATS, kKoefDecimals);
    // Has to exist before build, which places its check box and percentage field in the form next
    // to the regional coefficient.
    m_accompanying = std::make_unique<SurchargeControls>(
        *this, coefficient("accompanyingPercent", {}, concl().K_DOP_MATS, 1), concl().K_DOP_MATS,
        "accompanying", "Добавить процент на сопутствующие  материалы", GetSettingsKoefDopMats,
        [this] { refresh(); });
    build(form().grid({{koef, &m_accompanying->check(), m_accompanying->percent()}}));
}

void CConclPropertyPage4::OnSetActive()
{
    // Captions are set on each activation because the currencies can be changed on another page.
    // The local name hides the function money() in this method.
    const QString money = moneySymbol();
    grid().changeColumn(Price, &CReportColumn::caption, "Цена*К, " + money);
    grid().changeColumn(Price, &CReportColumn::toolTip,
                        "Цена за единицу с учетом регионального коэффициента, " + money);
    grid().changeColumn(Cost, &CReportColumn::caption, "Стоимость, " + showMoneySymbol());
    CConclListPage::OnSetActive();
    m_accompanying->show(editing());
}

// Null for a row past the materials; makeRow takes that as the surcharge or sum row, and the edit
// and removal handlers skip it.
__CONCL_MATS* CConclPropertyPage4::materialAt(int row) const
{
    return rowAt(calculation().materials, row);
}

void CConclPropertyPage4::fill()
{
    showRows(calculation().materials.size(), concl().K_DOP_MATS > 0,
             [this](int row) { return makeRow(row); });
}

std::unique_ptr<CListRecord> CConclPropertyPage4::makeRow(int row)
{
    const __CONCLUSIONS& concl_ = concl();
    auto record = std::make_unique<CListRecord>();
    if (__CONCL_MATS* material = materialAt(row)) {
        record->AddStatusItem(material->RowState);
        record->AddPlainItem(material->PART_NAME);
        record->AddPlainItem(material->NAME);
        record->AddNumberItem(CalcItemCost(*material, concl_.K_MATS, 1))
            .setColor(material->COST_MANUAL != 0 ? kUserValueColor : QColor());
        record->AddNumberItem(material->QUANTITY)
            .setCaption(QString("%1 %2").arg(money(material->QUANTITY),
                                             GetUnitCodeName(material->UNIT_CODES_ID, UnitText::Short)));
        record->AddNumberItem(materialAmount(concl_, *material)).setEditable(false);
        return record;
    }
    // With 3 materials and a surcharge, row 3 is the surcharge and row 4 the sum; with no
    // surcharge, row 3 is already the sum.
    const bool surcharge = row == calculation().materials.size() && concl_.K_DOP_MATS > 0;
    record->AddStatusItem(GridIcon::None);
    const CalculationTotals& totals = concl_.CalcTotals;
    const QStringList texts =
        surcharge ? QStringList{{},
                                "Сопутствующие материалы",
                                QString::asprintf("%.1f%%", concl_.K_DOP_MATS).replace('.', DecimalSeparator),
                                {},
                                money(totals.SUM_DOP_MATS)}
                  : QStringList{kSumCaption, {}, {}, {}, money(totals.SUM_MATS)};
    for (const QString& text : texts)
        record->AddPlainItem(text);
    if (surcharge)
        record->setEditable(false);
    else
        record->makeSumRow();
    return record;
}

void CConclPropertyPage4::OnValueChanged(const GridCell& cell, const QString& text)
{
    __CONCL_MATS* material = materialAt(cell.row);
    if (!material || !editing())
        return;
    const double typed = ParseDouble(text, kMoneyDecimals);
    // For a column other than Quantity the reference falls on COST_MANUAL, but the column test
    // below comes first in the condition, so nothing is written unless Quantity or Price was
    // edited. std::exchange returns the old value: 10 retyped as 10 leaves the record unmarked.
    double& field = cell.column == Quantity ? material->QUANTITY : material->COST_MANUAL;
    if ((cell.column == Quantity || cell.column == Price) && std::exchange(field, typed) != typed)
        material->MarkChanged();
    fill();
}

bool CConclPropertyPage4::OnSelect()
{
    return CMaterialSelectDlg(item(), this).exec() == QDialog::Accepted;
}

void CConclPropertyPage4::OnRemove()
{
    // Rows are turned into pointers before the first deletion, so a row number can't come to mean
    // another material halfway through.
    std::vector<__CONCL_MATS*> chosen;
    for (const int row : grid().selectedRows()) {
        if (__CONCL_MATS* material = materialAt(row))
            chosen.push_back(material);
    }
    for (__CONCL_MATS* material : chosen)
        calculation().materials.markDeleted(*material);
    fill();
}
