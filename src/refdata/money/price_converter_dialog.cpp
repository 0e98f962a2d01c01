/*
 * Edits the ordered list of currencies from which prices are converted into one calculation
 * currency. The rules live in `m_rules`, and the grid's records point at them, so adding,
 * deleting, moving, loading and saving all end in `fillGrid()`. Another calculation currency is
 * accepted only once the present rules may be left, and then its own rules are loaded. Saving
 * checks that the rules are complete and writes the whole list, whose order is part of the data.
 */
#include "refdata/money/price_converter_dialog.h"

#include "db/database_work.h"
#include "db/records.h"
#include "db/settings.h"
#include "shared/grid/report_control.h"
#include "shared/icon_button.h"
#include "shell/grid_rows.h"
#include "shell/main_frame.h"
#include "shell/row_combos.h"
#include "shell/tool_button.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {

constexpr QSize kMinimumSize(760, 440);
constexpr int kCoefDecimals = 2;
constexpr int kPercentDecimals = 1;

// The order must match the columns added in the constructor and the cells added in `fillGrid()`;
// the handlers compare `cell.column` with these values.
enum Column { Position, Status, Currency, Coefficient, Surcharge };
enum CoefChoice { RateOfTheDay = 0, FixedCoefficient = 1 };

} // namespace

CConvertCostDlg::CConvertCostDlg(qint64 moneyId, QWidget* parent)
    : CListEditDlg(DialogId::PriceConverter, parent),
      m_moneyId(moneyId != 0 ? moneyId : GetSettingsMoneyId()), m_currency(new QComboBox),
      m_grid(new CReportControl)
{
    setObjectName("priceConverterDialog");
    setWindowTitle("Конвертация цен");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::PriceConverter));
    setMinimumSize(kMinimumSize);
    rememberPlacement("CConvertCostDlg");

    m_currency->setObjectName("currency");
    auto* currencyLabel = new QLabel("Валюта расчета");
    currencyLabel->setBuddy(m_currency);
    auto* currencyRow = new QHBoxLayout;
    currencyRow->addWidget(currencyLabel);
    currencyRow->addWidget(m_currency, 1);
    auto* rulesLabel = new QLabel("Список валют для поиска цен (в порядке очередности) и последующей "
                                  "конвертации в валюту расчета");
    rulesLabel->setWordWrap(true);
    rulesLabel->setBuddy(m_grid);

    m_grid->setObjectName("rules");
    // Row order is what the user edits here and what gets stored, so sorting by a column must not
    // disturb it.
    m_grid->setSortable(false);
    // Deleting acts on the whole selection, whereas moving acts on the focused row alone.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->AddNumberColumn();
    m_grid->AddStatusColumn();
    m_grid->AddColumn({.caption = "Валюта", .width = 120, .autoSize = true, .editable = true});
    m_grid->AddColumn(
        {.caption = "Коэффициент",
         .width = 120,
         .autoSize = true,
         .editable = true,
         .choices = {{"Курс на дату калькуляции", RateOfTheDay}, {"Задать коэффициент", FixedCoefficient}}});
    m_grid->AddColumn({.caption = "Надбавка к цене, %",
                       .width = 100,
                       .alignment = Qt::AlignRight,
                       .autoSize = true,
                       .editable = true});
    m_grid->SetEditable(!isReadOnly());
    // What may be chosen depends on the other rows, so the currency choices are rebuilt each time
    // such a cell is about to be edited.
    connect(m_grid, &CReportControl::editRequested, this, [this](const GridCell& cell, bool&) {
        if (cell.column == Currency)
            offerCurrencies(*cell.record->source<__CONVERT_COST>());
    });
    connect(m_grid, &CReportControl::valueChanged, this, [](const GridCell& cell, const QString&) {
        auto* rule = cell.record->source<__CONVERT_COST>();
        // Only the coefficient is written here: its cell was created from a value, while the
        // currency and surcharge cells were given the addresses of their fields. An equal number
        // leaves the rule unmarked.
        if (cell.column == Coefficient && cell.number() != rule->COEF) {
            rule->COEF = cell.number();
            cell.record->MarkChanged();
        }
    });

    auto* tools = new QVBoxLayout;
    // `action` may be a lambda or a member function, since `connect` accepts both with `this` as
    // the receiver.
    const auto addTool = [&](const char* name, Command icon, const QString& tip, auto action) {
        CIconButton* button = addToolButton(*tools, *this, name, icon, {}, tip);
        button->setEnabled(!isReadOnly());
        connect(button, &QPushButton::clicked, this, action);
    };
    addTool("moveUp", Command::MoveUp, "Переместить вверх", [this] { move(-1); });
    addTool("moveDown", Command::MoveDown, "Переместить вниз", [this] { move(1); });
    addTool("add", Command::Add, "Добавить", &CConvertCostDlg::OnAdd);
    addTool("delete", Command::Remove, "Удалить", &CConvertCostDlg::OnDelete);
    tools->addStretch();

    auto* rules = new QHBoxLayout;
    rules->addWidget(m_grid, 1);
    rules->addLayout(tools);
    auto* group = new QGroupBox("Параметры конвертации");
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(currencyRow);
    groupLayout->addWidget(rulesLabel);
    groupLayout->addLayout(rules, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttonRow());

    // The lease comes before the combo is filled and the rules are shown, as both need the
    // currencies.
    workOnRows([this] {
        const CTransactionGuard guard(fb::Access::Read);
        m_currencies = AcquireMoneyCache();
    });
    {
        const QSignalBlocker blocker(m_currency);
        FillMoneyCombo(*m_currency, m_moneyId);
        m_currency->model()->sort(0);
    }
    // Connected after the fill, so the first load is the explicit `loadRules()` below.
    connect(m_currency, &QComboBox::currentIndexChanged, this, &CConvertCostDlg::OnCurrencyChosen);
    loadRules();
    m_grid->setFocus();
}

bool CConvertCostDlg::areComplete() const
{
    for (int index = 0; index < m_rules.size(); ++index) {
        const __CONVERT_COST& rule = m_rules[index];
        // Deleted rules are passed over, however incomplete, and a missing currency is reported
        // before a missing coefficient.
        const char* empty = rule.isDeleted()         ? nullptr
                            : rule.SRC_MONEY_ID == 0 ? "Валюта"
                            : rule.COEF == 0         ? "Коэффициент"
                                                     : nullptr;
        if (empty) {
            // The number counts from 1 and includes deleted rules: with index 1 deleted and index
            // 2 lacking a currency, the message names row 3.
            ShowTaskMessage(QString("Заполните поле \"%1\"").arg(empty), QString("Строка %1").arg(index + 1));
            return false;
        }
    }
    return true;
}

bool CConvertCostDlg::SaveChanges()
{
    // Checked before any database work, so an incomplete list opens no transaction.
    if (!areComplete())
        return false;
    _CONVERT_COST table;
    table.DST_MONEY_ID = m_moneyId;
    // `m_rules` itself is replaced only after success, so after a failed save the grid still shows
    // the rules as edited.
    table.Rows = m_rules; // the order becomes POS 0, 1, 2 ...
    const bool stored = databaseWork([&] {
        CTransactionGuard guard(fb::Access::Write);
        return DbUpdate(table) && guard.commit();
    });
    if (!stored)
        return false;
    const __CONVERT_COST* focused = focusedRule();
    // The rows are about to be replaced, which makes the pointer useless for finding the focus
    // again; the position is kept instead, or -1 when nothing is focused.
    const int index = focused ? m_rules.indexOf(focused) : -1;
    m_rules = std::move(table.Rows);
    // The list may come back shorter, for instance without its deleted rules: index 4 in a list of
    // 4 is out of range and gives no focus.
    fillGrid(index >= 0 && index < m_rules.size() ? &m_rules[index] : nullptr);
    return true;
}

void CConvertCostDlg::OnCurrencyChosen()
{
    // `m_moneyId` still holds the old currency during the question, so a save made there stores
    // the rules under the currency they belong to.
    if (!CanLeave()) {
        const QSignalBlocker blocker(m_currency);
        SelectComboItemById(*m_currency, m_moneyId);
        return;
    }
    m_moneyId = GetComboSelectedId(*m_currency);
    loadRules();
}

void CConvertCostDlg::OnAdd()
{
    // Starts without a source currency, so `areComplete()` refuses to save until one is chosen or
    // the rule is deleted.
    __CONVERT_COST rule{{RowState::New}, m_moneyId, 0, 0, __CONVERT_COST::kRateOfTheDay};
    fillGrid(&m_rules.append(rule));
    m_grid->setFocus();
}

void CConvertCostDlg::OnDelete()
{
    const __CONVERT_COST* focused = focusedRule();
    // The selected records belong to the grid's present content, so the grid is refilled only
    // after the loop.
    for (const auto& record : m_grid->selectedRecords())
        m_rules.markDeleted(*record->source<__CONVERT_COST>());
    // The focused rule may have left the list altogether; it is focused again only if it is still
    // found there.
    fillGrid(m_rules.indexOf(focused) >= 0 ? focused : nullptr);
}

void CConvertCostDlg::move(int step)
{
    const __CONVERT_COST* rule = focusedRule();
    const int from = m_rules.indexOf(rule);
    // With rules A, B, C and B focused, a step of 1 gives `to` 2 and puts C before B: A, C, B. A
    // step of -1 gives B, A, C.
    const int to = from + step;
    // Covers a missing focus as well as both ends: the last of three rules moved down would get
    // position 3, so nothing happens.
    if (from < 0 || to < 0 || to >= m_rules.size())
        return;
    // `MoveRow` puts a row before another: a step down is the next row's step up.
    if (step < 0)
        m_rules.MoveRow(from, to);
    else
        m_rules.MoveRow(to, from);
    fillGrid(rule);
    m_grid->setFocus();
}

// Discards whatever `m_rules` held, so `OnCurrencyChosen()` asks before calling it.
void CConvertCostDlg::loadRules()
{
    workOnRows([this] {
        const CTransactionGuard guard(fb::Access::Read);
        _CONVERT_COST table;
        table.Mode = RulesMode::OfTarget;
        table.DST_MONEY_ID = m_moneyId;
        m_rules = selectRows(std::move(table));
    });
    m_grid->changeColumn(Surcharge, &CReportColumn::caption,
                         QString("Надбавка к цене %1, %").arg(GetMoneyText(m_moneyId, MoneyText::Symbol)));
    fillGrid();
}

// The focused rule is recognised by its address in `m_rules`, not by its contents; with null, no
// row is focused here.
void CConvertCostDlg::fillGrid(const __CONVERT_COST* focused)
{
    m_grid->ClearRecords(GridPosition::Keep);
    const CListRecord* toFocus = nullptr;
    for (__CONVERT_COST& rule : m_rules) {
        CListRecord& record = m_grid->AddListRecord();
        record.setSource(&rule);
        // Deleted rules remain in view until the save, but closed to editing.
        record.setEditable(!rule.isDeleted());
        record.AddPosItem();
        record.AddStatusItem(&rule.RowState);
        record.add<CItemComboMoney>(&rule.SRC_MONEY_ID);
        record.add<CItemComboCoef>(rule.COEF, kCoefDecimals);
        record.AddNumberItem(&rule.PERCENT, {.decimals = kPercentDecimals});
        if (&rule == focused)
            toFocus = &record;
    }
    m_grid->Populate();
    if (toFocus)
        m_grid->ExpandAndFocusRow(*toFocus);
}

// Null when no row has the focus. The pointer leads into `m_rules` and must not be followed once
// that list has been replaced.
__CONVERT_COST* CConvertCostDlg::focusedRule() const
{
    const CListRecord* record = m_grid->GetFocusedRecord();
    return record ? record->source<__CONVERT_COST>() : nullptr;
}

void CConvertCostDlg::offerCurrencies(const __CONVERT_COST& rule)
{
    GridChoices choices;
    for (const __MONEY& money : MoneyCache) {
        // The rule being edited does not block its own currency, and deleted rules free theirs.
        // With calculation currency 1, rules for 2 and 3, and currencies 1 to 4 in the cache,
        // editing the rule for 2 offers 2 and 4.
        const bool taken = std::ranges::any_of(m_rules, [&](const __CONVERT_COST& other) {
            return &other != &rule && !other.isDeleted() && other.SRC_MONEY_ID == money.ID;
        });
        if (money.ID != m_moneyId && !taken)
            choices.append({money.GetMoneyDisplayName(), money.ID});
    }
    // The choices belong to the column, not to one cell, so they hold only for the edit that is
    // about to start.
    m_grid->changeColumn(Currency, &CReportColumn::choices, choices);
}

void ShowConvertCostDlg(qint64 moneyId, QWidget* parent)
{
    CConvertCostDlg dialog(moneyId, parent);
    dialog.exec();
}
