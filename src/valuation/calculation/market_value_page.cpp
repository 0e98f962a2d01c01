/*
 * Shows and edits the market value by two approaches, each with a check box, a grid and a formula:
 * the mean price of analogues, and a sum of cost components. An edit is written into the
 * calculation first, and then fillAnalogues or fillCost recalculates and builds the whole grid
 * anew from it. Analogue records lead back to their data by a source pointer, cost rows by their
 * position in the list that costApproachRows builds. The handlers check editingWithAct themselves
 * and do not rely on disabled controls.
 */
#include "valuation/calculation/market_value_page.h"

#include "shared/formula.h"
#include "shared/grid/report_control.h"
#include "shared/icon_button.h"
#include "shared/markup_static.h"
#include "shell/main_frame.h"
#include "valuation/calculation/calculation_rules.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>

namespace {

// Values of the combo's choices, not factors: fillCost turns a sign of −1 into kMinus, and
// OnCostChanged turns it back.
enum SignChoice : qint64 { kPlus = 1, kMinus = 2 };

QString formulaBlock(const QString& formula)
{
    return markup::column({markup::paragraph(markup::text("Формула расчета:")), markup::formula(formula)});
}

// Depicts the mean that analogueMean computes.
QString comparativeFormula()
{
    using namespace markup;
    const QString sum =
        symbol("C", "1") + text(" + ") + symbol("C", "2") + text(" + ... + ") + symbol("C", "n");
    return formulaBlock(text("C = ") + fraction(sum, text("n")));
}

// The symbols repeat those of costApproachRows and must change together with them. A ± stands
// before the two components whose sign the user chooses; those with a minus are always subtracted.
QString costFormula()
{
    using namespace markup;
    return formulaBlock(text("C = ") + symbol("Ц", "оа") + text(" ± ") + symbol("C", "об") + text(" ± ") +
                        symbol("C", "ком") + text(" − ") + symbol("C", "физ") + text(" − ") +
                        symbol("C", "деф") + text(" − ") + symbol("C", "ф") + text(" − ") + symbol("C", "э") +
                        text(" − УТС"));
}

CMarkupStatic* markupLabel(const QString& name, const QString& content)
{
    auto* label = new CMarkupStatic(content);
    label->setObjectName(name);
    return label;
}

} // namespace

CConclPropertyPage5::CConclPropertyPage5(ConclSheet& sheet) : CConclPage(DialogId::MarketValuePage, sheet)
{
    auto* layout = new QVBoxLayout(this);
    // The cost approach has its nine rows and the sum to show; the analogues scroll.
    layout->addWidget(comparativeGroup(), 1);
    layout->addWidget(costGroup(), 2);
}

QWidget* CConclPropertyPage5::comparativeGroup()
{
    m_comparative = new QCheckBox("Сравнительный подход");
    m_comparative->setObjectName("comparative");
    // Connected to `clicked`, which setChecked does not emit, so OnSetActive can set the box
    // without writing the mode back.
    connect(m_comparative, &QCheckBox::clicked, this, &CConclPropertyPage5::OnApproachToggled);

    m_analogues = new CReportControl;
    m_analogues->setObjectName("analogues");
    // Several rows can be selected at once, and OnRemove takes them all.
    m_analogues->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_analogues->AddStatusColumn();
    // The columns follow the order in which fillAnalogues adds the items of a record. The price in
    // the display currency must stand right after the one in the calculation's currency, as
    // OnSetActive reaches it by adding 1.
    m_analogues->AddColumn(
        {.caption = "Описание АМТС", .width = 150, .autoSize = true, .editable = true, .maxLength = 254});
    m_analogues->AddColumn(
        {.caption = "Источник", .width = 150, .autoSize = true, .editable = true, .maxLength = 254});
    m_analogues->AddColumn(
        {.caption = "Стоимость", .width = 75, .alignment = Qt::AlignRight, .editable = true});
    m_analogues->AddColumn({.caption = "Стоимость", .width = 75, .alignment = Qt::AlignRight});
    connect(m_analogues, &CReportControl::valueChanged, this, &CConclPropertyPage5::OnAnalogueChanged);

    m_add = new CIconButton(CMainFrame::GetCommandIcon(Command::Add), "Добавить");
    m_add->setObjectName("add");
    m_remove = new CIconButton(CMainFrame::GetCommandIcon(Command::Remove), "Удалить");
    m_remove->setObjectName("remove");
    connect(m_add, &QPushButton::clicked, this, &CConclPropertyPage5::OnAdd);
    connect(m_remove, &QPushButton::clicked, this, &CConclPropertyPage5::OnRemove);
    SetFirstControl(m_comparative);

    auto* box = new QGroupBox;
    auto* layout = new QGridLayout(box);
    layout->addWidget(m_comparative, 0, 0);
    // The grid spans the three rows that the buttons and the formula take up beside it.
    layout->addWidget(m_analogues, 1, 0, 3, 1);
    layout->addWidget(m_add, 1, 1);
    layout->addWidget(m_remove, 2, 1);
    layout->addWidget(markupLabel("comparativeFormula", comparativeFormula()), 3, 1, Qt::AlignBottom);
    // The formula's row takes the spare height, which keeps the buttons together at the top.
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 1);
    return box;
}

QWidget* CConclPropertyPage5::costGroup()
{
    m_cost = new QCheckBox("Затратный подход");
    m_cost->setObjectName("costApproach");
    connect(m_cost, &QCheckBox::clicked, this, &CConclPropertyPage5::OnApproachToggled);

    m_costGrid = new CReportControl;
    m_costGrid->setObjectName("costGrid");
    // OnCostChanged uses the row number as an index into costApproachRows, so the rows must keep
    // their order.
    m_costGrid->setSortable(false);
    m_costGrid->AddColumn({.caption = "Параметр", .width = 200, .autoSize = true});
    m_costGrid->AddColumn({.caption = "Обозначение", .width = 50, .alignment = Qt::AlignCenter});
    // The column allows editing as a whole; fillCost withdraws it from the cells whose sign is
    // fixed.
    m_costGrid->AddColumn({.caption = "Знак",
                           .width = 20,
                           .alignment = Qt::AlignCenter,
                           .editable = true,
                           .choices = {{"+", kPlus}, {"-", kMinus}}});
    m_costGrid->AddColumn(
        {.caption = "Стоимость", .width = 60, .alignment = Qt::AlignRight, .editable = true});
    m_costGrid->AddColumn({.caption = "Стоимость", .width = 60, .alignment = Qt::AlignRight});
    connect(m_costGrid, &CReportControl::valueChanged, this, &CConclPropertyPage5::OnCostChanged);

    auto* box = new QGroupBox;
    auto* layout = new QGridLayout(box);
    layout->addWidget(m_cost, 0, 0);
    layout->addWidget(m_costGrid, 1, 0);
    layout->addWidget(markupLabel("costFormula", costFormula()), 1, 1, Qt::AlignBottom);
    layout->setColumnStretch(0, 1);
    return box;
}

void CConclPropertyPage5::OnSetActive()
{
    CConclPage::OnSetActive();
    // With a single currency the second price column would only repeat the first, so it is hidden.
    const bool twoCurrencies = concl().MONEY_ID != concl().SHOW_MONEY_ID;
    for (CReportControl* grid : {m_analogues, m_costGrid}) {
        const int own = grid == m_analogues ? int(Cost) : int(Amount);
        grid->changeColumn(own, &CReportColumn::caption, "Стоимость, " + moneySymbol());
        grid->changeColumn(own + 1, &CReportColumn::caption, "Стоимость, " + showMoneySymbol());
        grid->changeColumn(own + 1, &CReportColumn::visible, twoCurrencies);
    }
    // The boxes are set from the flags here because UpdateControlsState decides by the boxes, not
    // by the flags.
    m_comparative->setChecked(concl().MODE_MOD_COST & kComparativeApproach);
    m_cost->setChecked(concl().MODE_MOD_COST & kCostApproach);
    fillAnalogues();
    fillCost();
}

void CConclPropertyPage5::UpdateControlsState()
{
    // An approach that is switched off locks its grid and buttons, but its rows stay in the
    // calculation.
    const bool editable = editingWithAct();
    m_comparative->setEnabled(editable);
    m_cost->setEnabled(editable);
    m_analogues->SetEditable(editable && m_comparative->isChecked());
    m_costGrid->SetEditable(editable && m_cost->isChecked());
    m_add->setEnabled(editable && m_comparative->isChecked());
    m_remove->setEnabled(editable && m_comparative->isChecked());
}

void CConclPropertyPage5::OnApproachToggled()
{
    short& mode = concl().MODE_MOD_COST;
    // The mode is put together anew from both boxes, whichever was clicked, so the handler need
    // not know its sender.
    mode = static_cast<short>((m_comparative->isChecked() ? kComparativeApproach : 0) |
                              (m_cost->isChecked() ? kCostApproach : 0));
    UpdateControlsState();
    // Both grids are filled again, since filling also recalculates under the new mode.
    fillAnalogues();
    fillCost();
}

void CConclPropertyPage5::fillAnalogues()
{
    // Recalculation comes first, so that the rate and the rows are read from an up-to-date
    // calculation.
    item().Recalculate();
    const double rate = concl().SHOW_RATE;
    m_analogues->ClearRecords(GridPosition::Keep);
    // Deleted analogues get a record too, with their state in the first column. Row numbers thus
    // match positions in the list, which OnAdd needs.
    for (__CONCL_MOD_COST& analogue : calculation().analogues) {
        CListRecord& record = m_analogues->AddListRecord();
        // The handlers find the analogue through this pointer. The row of the mean gets none, and
        // so they pass over it.
        record.setSource(&analogue);
        record.AddStatusItem(&analogue.RowState);
        record.AddTextItem(analogue.MODEL);
        record.AddTextItem(analogue.SOURCE);
        record.AddNumberItem(analogue.COST);
        record.AddNumberItem(analogue.COST * rate).setEditable(false);
    }
    // The test is on the list's size, deleted rows included: when all are deleted, the row remains
    // and shows a mean of 0.
    if (!calculation().analogues.empty()) {
        const double mean = analogueMean(calculation().analogues);
        CListRecord& average = m_analogues->AddListRecord();
        average.AddStatusItem(GridIcon::None);
        average.AddPlainItem("Среднее:");
        average.AddPlainItem();
        average.AddNumberItem(mean);
        average.AddNumberItem(mean * rate);
        average.makeSumRow();
    }
    m_analogues->Populate();
}

void CConclPropertyPage5::fillCost()
{
    item().Recalculate();
    const std::vector<CostApproachRow> rows = costApproachRows(calculation());
    m_costGrid->ClearRecords(GridPosition::Keep);
    for (const CostApproachRow& row : rows) {
        CListRecord& record = m_costGrid->AddListRecord();
        record.AddPlainItem(row.parameter);
        record.add<CItemMarkup>(row.symbol);
        // Only rows of the kind SignAndAmount let the sign be chosen; the amount below can be
        // edited in those of the kind Amount as well.
        record.AddComboItem(qint64(row.sign < 0 ? kMinus : kPlus))
            .setEditable(row.edit == CostApproachRow::SignAndAmount);
        record.AddNumberItem(row.amount).setEditable(row.edit != CostApproachRow::Nothing);
        record.AddNumberItem(row.shownAmount).setEditable(false);
    }
    const double sum = costApproachSum(rows);
    CListRecord& total = m_costGrid->AddListRecord();
    // The caption and two blanks fill the columns before the amount, so that the sum lands under
    // the amounts.
    for (const QString& text : {QString("Сумма:"), QString(), QString()})
        total.AddPlainItem(text);
    total.AddNumberItem(sum);
    // The sum is converted as a whole and not added up from the shown amounts.
    total.AddNumberItem(sum * concl().SHOW_RATE);
    total.makeSumRow();
    m_costGrid->Populate();
    // The rows are fixed and few: all of them, the sum above all, stay in sight without scrolling.
    const int rowsHeight = m_costGrid->sizeHintForRow(0) * static_cast<int>(rows.size() + 1);
    // The extra row in the height is the sum, and the frame counts twice, for top and bottom.
    m_costGrid->setMinimumHeight(m_costGrid->header()->sizeHint().height() + rowsHeight +
                                 2 * m_costGrid->frameWidth());
}

void CConclPropertyPage5::OnAnalogueChanged(const GridCell& cell, const QString& text)
{
    // The row of the mean has no source and ends here.
    auto* analogue = cell.record ? cell.record->source<__CONCL_MOD_COST>() : nullptr;
    if (!analogue || !editingWithAct())
        return;
    bool changed = false;
    // The exchange stores the text and compares it with the old one, so retyping the same text
    // leaves the row unmarked.
    if (cell.column == Model)
        changed = std::exchange(analogue->MODEL, text) != text;
    else if (cell.column == Source)
        changed = std::exchange(analogue->SOURCE, text) != text;
    else if (cell.column == Cost) {
        const double cost = ParseDouble(text, kMoneyDecimals);
        changed = std::exchange(analogue->COST, cost) != cost;
    }
    if (changed)
        analogue->MarkChanged();
    // Done even without a change, so that the cell shows the stored value again and not the text
    // as typed.
    fillAnalogues();
}

void CConclPropertyPage5::OnCostChanged(const GridCell& cell, const QString& text)
{
    if (!editingWithAct())
        return;
    // The list is local, but its rows point into the calculation, so the setters below change the
    // calculation itself.
    std::vector<CostApproachRow> rows = costApproachRows(calculation());
    // The sum stands one past the last row: with 8 rows it has the number 8 and is turned away
    // here.
    if (cell.row < 0 || cell.row >= int(rows.size()))
        return;
    CostApproachRow& row = rows[cell.row];
    if (cell.column == Sign) {
        // The sign is taken from the value of the combo item, not from the text passed in.
        const auto* sign = dynamic_cast<const CItemCombo*>(cell.item());
        if (sign)
            setCostSign(row, sign->GetValue() == kMinus ? -1 : 1);
    } else if (cell.column == Amount) {
        setCostAmount(row, ParseDouble(text, kMoneyDecimals));
    }
    // Building the grid again also renews the sum and the amounts in the display currency.
    fillCost();
}

void CConclPropertyPage5::OnAdd()
{
    if (!editingWithAct())
        return;
    // The analogue starts out empty and counts in the mean at once, with its cost of 0 until a
    // price is typed.
    calculation().analogues.append({{RowState::New}});
    fillAnalogues();
    // The last position in the list is the row of the new analogue; the mean stands below it.
    m_analogues->focusRow(calculation().analogues.size() - 1);
}

void CConclPropertyPage5::OnRemove()
{
    if (!editingWithAct())
        return;
    // The choice is gathered in full before anything is marked, because marking works on the list
    // that the records point into.
    std::vector<__CONCL_MOD_COST*> chosen;
    for (const auto& record : m_analogues->selectedRecords()) {
        if (auto* analogue = record->source<__CONCL_MOD_COST>())
            chosen.push_back(analogue);
    }
    for (__CONCL_MOD_COST* analogue : chosen)
        calculation().analogues.markDeleted(*analogue);
    fillAnalogues();
}
