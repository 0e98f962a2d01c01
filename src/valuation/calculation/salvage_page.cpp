/*
 * Lets the user work out the value of a vehicle's undamaged remains from a grid of units with
 * their shares and a box with the formula, its coefficients and the result. The widgets are not
 * the source of the data: the handlers check that changes are allowed, update the calculation's
 * records and then redraw from them. showValues recalculates and refreshes the figures, and
 * fillUnits rebuilds the grid together with its sum row. The constructor only builds the controls,
 * so the numbers and the texts with a currency symbol appear once OnSetActive runs.
 */
#include "valuation/calculation/salvage_page.h"

#include "shared/formula.h"
#include "shared/grid/report_control.h"
#include "shared/markup_static.h"
#include "valuation/calculation/calculation_rules.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr double kKoefStep = 0.01;
constexpr double kLowestCostsKoef = 0.01;
constexpr double kHighestCostsKoef = 0.99;
// Shares up to this value count as zero: a unit with a base of 0.001 is treated as one that the
// vehicle lacks, and a sum that small hides the sum row when nothing can be changed.
constexpr double kAbsentShare = 0.001;
constexpr int kShareDecimals = 1;
// Marks the sum row, which stands for no dictionary unit; the cell styler uses it to leave that
// row in its normal colour.
constexpr qint64 kSumRowId = -1;
const QColor kUncheckedColor(90, 90, 90);
const QColor kWarningColor(Qt::red);

QLineEdit* figure(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    // Leaves room for a nine-digit amount with two decimals, plus 12 pixels.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance("000 000 000,00") + 12);
    return edit;
}

CMarkupStatic* formulaLabel(const QString& content)
{
    return new CMarkupStatic(markup::formula(content));
}

} // namespace

CConclPropertyPage6::CConclPropertyPage6(ConclSheet& sheet) : CConclPage(DialogId::SalvagePage, sheet)
{
    m_calculate = new QCheckBox("Рассчитать стоимость годных остатков");
    m_calculate->setObjectName("calculateSalvage");
    QFont bold = m_calculate->font();
    bold.setBold(true);
    m_calculate->setFont(bold);
    // The clicked signal comes from user action and not from setChecked, so restoring the tick in
    // OnSetActive does not write to the calculation.
    connect(m_calculate, &QCheckBox::clicked, this, &CConclPropertyPage6::OnCalculateToggled);
    SetFirstControl(m_calculate);

    m_units = new CReportControl;
    m_units->setObjectName("units");
    m_units->setSortable(false);
    // Columns are added in the order of the Column enum, because the styler and OnValueChanged
    // compare cell.column with its values.
    m_units->AddStatusColumn();
    m_units->AddColumn({.caption = {}, .width = 18, .icon = GridIcon::Ticked});
    m_units->AddColumn({.caption = "Наименование агрегата, узла, детали", .width = 300, .autoSize = true});
    m_units->AddColumn({.caption = "Ci, %",
                        .width = 55,
                        .alignment = Qt::AlignRight,
                        .markup = markup::symbol("C", "i базов.") + markup::text(", %")});
    m_units->AddColumn({.caption = "Коэф.", .width = 30, .alignment = Qt::AlignRight, .editable = true});
    m_units->AddColumn({.caption = "Ci, %",
                        .width = 50,
                        .alignment = Qt::AlignRight,
                        .editable = true,
                        .markup = markup::symbol("C", "i итог.") + markup::text(", %")});
    // fillUnits puts a coefficient of 1 and a share of 0 into unchecked rows; blanking both cells
    // here keeps them from reading as real figures.
    m_units->setCellStyler([](const GridCell& cell, CellStyle& style) {
        const CListRecord* record = cell.record.get();
        if (!record || record->GetRecordID() == kSumRowId || record->isChecked(Check))
            return;
        style.color = kUncheckedColor;
        if (cell.column == Koef || cell.column == Share)
            style.text.clear();
    });
    connect(m_units, &CReportControl::checkChanged, this, &CConclPropertyPage6::OnUnitChecked);
    connect(m_units, &CReportControl::valueChanged, this, &CConclPropertyPage6::OnValueChanged);

    m_warning =
        new QLabel("Внимание! Стоимость восстановительного ремонта АМТС с учетом износа менее 85% от его "
                   "стоимости на момент повреждения.");
    m_warning->setObjectName("warning");
    m_warning->setWordWrap(true);
    QPalette palette = m_warning->palette();
    palette.setColor(QPalette::WindowText, kWarningColor);
    m_warning->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calculate);
    layout->addWidget(m_units, 1);
    layout->addWidget(formulaBox());
    layout->addWidget(m_warning);
}

// Puts an edit beside two arrow buttons, each half its height, that call OnStep with plus or minus
// the step: for 0.01 the upper one passes 0.01 and the lower one -0.01. The buttons repeat while
// held down, and m_steps collects them so that UpdateControlsState can switch them together.
QWidget* CConclPropertyPage6::stepped(QLineEdit* edit, const QString& name, double step)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(edit);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    for (const auto& [arrow, sign, suffix] :
         {std::tuple{Qt::UpArrow, 1, "Up"}, std::tuple{Qt::DownArrow, -1, "Down"}}) {
        auto* button = new QToolButton;
        button->setObjectName(name + suffix);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(edit->sizeHint().height(), edit->sizeHint().height() / 2);
        // The signed step is computed and copied when the button is made, since the parameter and
        // the loop variables are gone by the time of a click.
        connect(button, &QToolButton::clicked, this,
                [this, edit, delta = sign * step] { OnStep(edit, delta); });
        arrows->addWidget(button);
        m_steps.push_back(button);
    }
    layout->addLayout(arrows);
    layout->addStretch();
    return row;
}

// The figures have to be created before the legend table, because building the table already
// passes m_koefZ and m_koefOp to stepped.
QWidget* CConclPropertyPage6::formulaBox()
{
    using namespace markup;
    m_value = figure("preAccidentValue");
    m_koefZ = figure("costsKoef");
    m_koefAge = figure("ageKoef");
    m_koefOp = figure("damageKoef");
    m_result = figure("salvageValue");
    m_valueCurrency = new QLabel;
    m_resultCurrency = new QLabel;

    auto* box = new QGroupBox("Расчет стоимости годных остатков");
    auto* grid = new QGridLayout(box);
    auto* result = new QHBoxLayout;
    result->addWidget(formulaLabel(symbol("C", "го") + text(" = Ц ∙ ") + symbol("К", "з") + text(" ∙ ") +
                                   symbol("К", "в") + text(" ∙ ") + symbol("К", "оп") + text(" ∙ ") +
                                   fraction(text("Σ") + symbol("C", "i"), text("100")) + text(" =")));
    result->addWidget(m_result);
    result->addWidget(m_resultCurrency);
    result->addStretch();
    grid->addLayout(result, 0, 0, 1, 3);

    const std::tuple<QString, QWidget*, QString> legend[] = {
        {text("Ц"), m_value, {}},
        {symbol("К", "з"), stepped(m_koefZ, "costsKoef", kKoefStep),
         "–  коэффициент затрат на дефектовку, демонтаж, хранение и продажу"},
        {symbol("К", "в"), m_koefAge, "–  коэффициент срока эксплуатации АМТС"},
        {symbol("К", "оп"), stepped(m_koefOp, "damageKoef", kKoefStep),
         "–  коэффициент объема механических повреждений"},
        {symbol("C", "i"), nullptr, "–  доля неповрежденного агрегата, узла, детали в стоимости АМТС, %"},
    };
    int row = 1;
    for (const auto& [letter, control, description] : legend) {
        grid->addWidget(formulaLabel(letter), row, 0);
        if (control)
            grid->addWidget(control, row, 1);
        // Row 1 takes m_valueCurrency as its caption, as that text ends in the currency symbol and
        // is set in OnSetActive. The row without a control starts its caption in column 1 and
        // spans two columns.
        QLabel* caption = row == 1 ? m_valueCurrency : new QLabel(description);
        grid->addWidget(caption, row, control ? 2 : 1, 1, control ? 1 : 2);
        ++row;
    }
    grid->setColumnStretch(2, 1);
    return box;
}

void CConclPropertyPage6::OnSetActive()
{
    CConclPage::OnSetActive();
    m_valueCurrency->setText("–  доаварийная стоимость АМТС, " + moneySymbol());
    m_resultCurrency->setText(showMoneySymbol());
    m_calculate->setChecked(concl().CALC_GODN_OSTAT != 0);
    showValues();
    fillUnits();
}

// The checkbox follows editingWithAct(), while the grid is enabled by the salvage flag and accepts
// input only if editing() holds as well. With the flag set and no editing, the list is therefore
// enabled but read-only.
void CConclPropertyPage6::UpdateControlsState()
{
    m_calculate->setEnabled(editingWithAct());
    m_units->setEnabled(concl().CALC_GODN_OSTAT != 0);
    m_units->SetEditable(changeable());
    for (QToolButton* step : m_steps)
        step->setEnabled(changeable());
}

void CConclPropertyPage6::OnCalculateToggled(bool checked)
{
    if (!editingWithAct())
        return;
    concl().CALC_GODN_OSTAT = checked ? 1 : 0;
    // changeable() depends on the flag just written, so the controls are updated only after it.
    UpdateControlsState();
    showValues();
    fillUnits();
}

void CConclPropertyPage6::showValues()
{
    // The totals and the warning below are read from the same record, so it has to be recalculated
    // first.
    item().Recalculate();
    const __CONCLUSIONS& row = concl();
    m_value->setText(FormatNumber(row.MOD_COST_OLD, kMoneyDecimals));
    m_koefAge->setText(FormatNumber(GetSalvageAgeFactor(calculation().act), kMoneyDecimals));
    m_koefZ->setText(FormatNumber(row.GO_K_Z, kMoneyDecimals));
    m_koefOp->setText(FormatNumber(row.GO_K_OP, kMoneyDecimals));
    m_result->setText(FormatNumber(row.CalcTotals.GODN_OSTAT_VALUE, kMoneyDecimals));
    m_warning->setVisible(repairBelowSalvageThreshold(row));
}

// The share is looked up by vehicle type and number of doors, so the base of one unit can differ
// between vehicles.
double CConclPropertyPage6::baseOf(const __GODN_OSTAT& unit) const
{
    const __MOD_MOD& vehicle = calculation().modification;
    return unit.GetPercent(vehicle.WD_TYPE_ID, vehicle.DOORS_CNT);
}

// Goes through the dictionary and not the chosen units, so units not yet chosen get rows too; the
// calculation's record is matched by unit ID. Filling can also change data: during editing, a
// chosen unit that the vehicle lacks is marked deleted.
void CConclPropertyPage6::fillUnits()
{
    const bool mask = inMask();
    const bool changing = changeable();
    CVectorOfPtr<__CONCL_GODN_OSTAT>& items = calculation().salvage;
    m_units->ClearRecords(GridPosition::Keep);
    for (const __GODN_OSTAT& unit : item().salvageDictionary()) {
        const double base = baseOf(unit);
        __CONCL_GODN_OSTAT* chosen = items.GetByGodnOstatId(unit.ID);
        // A unit that this vehicle does not have cannot count.
        if (base <= kAbsentShare && chosen && !chosen->isDeleted() && editing())
            items.markDeleted(*chosen);
        // Evaluated after the deletion above, so a unit just marked deleted appears unchecked,
        // while the status column still gets its row state.
        const bool checked = chosen && !chosen->isDeleted();

        CListRecord& record = m_units->AddListRecord();
        record.SetRecordID(unit.ID);
        record.AddStatusItem(chosen ? chosen->RowState : RowState::Unchanged);
        record.AddCheckItem(checked).setEditable(changing);
        record.AddPlainItem(unit.NAME);
        record.AddNumberItem(base, {.decimals = kShareDecimals});
        record.AddNumberItem(checked ? chosen->KOEF : 1).setEditable(checked && changing);
        record.AddNumberItem(checked ? chosen->PROCENT : 0, {.decimals = kShareDecimals})
            .setEditable(checked && changing);
        // While changes are allowed, the units that the vehicle has are listed; otherwise only the
        // checked ones among them. An unchecked unit with a base of 4.5 thus shows during editing
        // and disappears in a read-only view, and one with a base of 0 is hidden in both.
        record.setVisible(!mask && base > kAbsentShare && (changing || checked));
    }
    // The loop may have marked units deleted, so the totals are recalculated before the sum is
    // read.
    item().Recalculate();
    const double sum = concl().CalcTotals.SUM_CI;
    CListRecord& total = m_units->AddListRecord();
    total.SetRecordID(kSumRowId);
    total.AddStatusItem(GridIcon::None);
    total.AddPlainItem();
    total.AddPlainItem("Сумма");
    total.AddPlainItem();
    total.AddPlainItem();
    total.AddNumberItem(sum, {.decimals = kShareDecimals});
    total.makeSumRow();
    total.setVisible(!mask && (changing || sum > kAbsentShare));
    m_units->changeColumn(Status, &CReportColumn::visible, changing);
    m_units->changeColumn(Check, &CReportColumn::visible, changing);
    m_units->Populate();
}

void CConclPropertyPage6::OnUnitChecked(const GridCell& cell, bool checked)
{
    const __GODN_OSTAT* unit =
        cell.record ? item().salvageDictionary().GetById(cell.record->GetRecordID()) : nullptr;
    if (!unit || !changeable())
        return;
    checkSalvageUnit(calculation().salvage, unit->ID, baseOf(*unit), checked);
    showValues();
    fillUnits();
}

// Accepts input only for a unit that already has a record in the calculation. The redraw follows
// whatever was typed, so the cells end up showing the stored values and not the raw text.
void CConclPropertyPage6::OnValueChanged(const GridCell& cell, const QString& text)
{
    const __GODN_OSTAT* unit =
        cell.record ? item().salvageDictionary().GetById(cell.record->GetRecordID()) : nullptr;
    __CONCL_GODN_OSTAT* chosen = unit ? calculation().salvage.GetByGodnOstatId(unit->ID) : nullptr;
    if (!chosen || !changeable())
        return;
    const double typed = ParseDouble(text, kMoneyDecimals);
    if (cell.column == Koef)
        setSalvageKoef(*chosen, baseOf(*unit), typed);
    else if (cell.column == Share)
        setSalvageShare(*chosen, baseOf(*unit), typed);
    showValues();
    fillUnits();
}

// Serves the arrows of both stepped figures: m_koefZ is recognised by its pointer, and the other
// branch belongs to m_koefOp. The grid is not refilled, since a step changes a coefficient of the
// conclusion and no unit.
void CConclPropertyPage6::OnStep(QLineEdit* edit, double step)
{
    if (!changeable())
        return;
    __CONCLUSIONS& row = concl();
    if (edit == m_koefZ) {
        // Rounding to hundredths stops repeated steps from building up binary fractions, and the
        // clamp keeps the range: 0.50 + 0.01 gives 0.51, while 0.99 + 0.01 gives 1.00 and is cut
        // back to 0.99.
        row.GO_K_Z =
            std::clamp(std::round((row.GO_K_Z + step) * 100) / 100, kLowestCostsKoef, kHighestCostsKoef);
    } else {
        // The adjustment takes the sum of shares into account, so the totals are brought up to
        // date before SUM_CI is read.
        item().Recalculate();
        const double stepped = std::round((row.GO_K_OP + step) * 100) / 100;
        row.GO_K_OP = AdjustGoKOp(row.CalcTotals.SUM_CI, stepped, OutOfBand::Clamp);
    }
    showValues();
}
