/*
 * Edits the currencies in one grid and, in a second grid, the rates of one currency on one day.
 * Currency edits go straight into the shared `MoneyCache`, with `m_stored` as the copy to return
 * to, while rates live in `m_rates` until saved. Choosing another currency or day first asks about
 * typed rates, then loads the new ones. Saving writes both sets in one transaction and replaces
 * the cache, the copy and the rates only after it succeeds. Grid records point at the rows
 * themselves, so a grid is refilled after its rows are replaced, added or removed.
 */
#include "refdata/money/currencies_dialog.h"

#include "common/dates.h"
#include "db/column_widths.h"
#include "db/database_work.h"
#include "db/records.h"
#include "db/settings.h"
#include "shared/date_picker.h"
#include "shared/enter_key.h"
#include "shared/grid/report_control.h"
#include "shared/icon_button.h"
#include "shell/main_frame.h"
#include "shell/row_combos.h"
#include "shell/tool_button.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {

constexpr auto kCurrencyInUse = "Эта валюта уже используется, поэтому не может быть удалена.";
constexpr int kRateDecimals = 3;
constexpr QSize kMinimumSize(960, 600);

// One table drives the creation of the columns, the filling of the cells and the writing back of
// edited text, so a position means the same field in all three.
struct CurrencyColumn {
    const char* caption;
    int width;
    QString __MONEY::*field;
    int maxLength;
    Qt::Alignment alignment = Qt::AlignLeft;
};

/// After the status column, in this order.
const CurrencyColumn kCurrencyColumns[] = {
    {"Название", 110, &__MONEY::NAME, column_width::kName},
    {"Сокращение", 70, &__MONEY::SHORT_NAME, column_width::kName},
    {"Код ISO", 50, &__MONEY::SYMBOL, column_width::kCode, Qt::AlignHCenter},
    {"1 единица", 60, &__MONEY::NAME1, column_width::kName},
    {"2 единицы", 60, &__MONEY::NAME2, column_width::kName},
    {"5 единиц", 60, &__MONEY::NAME5, column_width::kName},
    {"1 монета", 60, &__MONEY::COIN1, column_width::kName},
    {"2 монеты", 60, &__MONEY::COIN2, column_width::kName},
    {"5 монет", 60, &__MONEY::COIN5, column_width::kName},
};

// The values must follow the order in which `ratesGroup()` adds its columns, with the status
// column at 0; `loadRates()` relies on this to find the rate column at 3.
enum RateColumn { RateStatus, RateCurrency, RateUnit, RateValue };

// Placeholders are Deleted and loaded rates Unchanged, so neither counts as a change or is
// written.
bool isTypedRate(const __CURS_MONEY& rate)
{
    return rate.RowState == RowState::Changed || rate.RowState == RowState::New;
}

} // namespace

CMoneyDlg::CMoneyDlg(QWidget* parent) : CMoneyDlg(0, {}, parent) {}

CMoneyDlg::CMoneyDlg(qint64 moneyId, QDate rateDate, QWidget* parent)
    : CListEditDlg(DialogId::Currencies, parent), m_moneyId(moneyId != 0 ? moneyId : GetSettingsMoneyId()),
      m_date(rateDate.isValid() ? rateDate : QDate::currentDate()), m_currencyGrid(new CReportControl),
      m_rateGrid(new CReportControl), m_currency(new QComboBox), m_day(new CDatePickerCombo),
      m_ratesCaption(new QLabel)
{
    setObjectName("currenciesDialog");
    setWindowTitle("Валюты");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Currencies));
    setMinimumSize(kMinimumSize);
    rememberPlacement("CMoneyDlg");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(currenciesGroup(), 3);
    layout->addWidget(ratesGroup(), 2);
    layout->addLayout(buttonRow());

    workOnRows([this] {
        const CTransactionGuard guard(fb::Access::Read);
        m_currencies = AcquireMoneyCache();
    });
    // Copied once the lease is held and before the user can edit anything, so it holds no unsaved
    // edits of this dialog.
    m_stored = MoneyCache;
    // Has to precede `loadRates()`, because it may replace `m_moneyId` with the currency the combo
    // really shows.
    fillCurrencyCombo();
    m_day->SetDate(m_date);
    loadRates();
    fillCurrencies();
    m_currencyGrid->setFocus();
}

// Members are destroyed after this body, so the `m_currencies` lease is still held while the cache
// is put back.
CMoneyDlg::~CMoneyDlg()
{
    // Edits that were neither saved nor dropped do not outlive the dialog.
    if (MoneyCache.HasChangedRows())
        MoneyCache = m_stored;
}

QWidget* CMoneyDlg::currenciesGroup()
{
    m_currencyGrid->setObjectName("currencies");
    // Takes column 0, which shifts the entries of `kCurrencyColumns` up by one in the grid.
    m_currencyGrid->AddStatusColumn();
    for (const CurrencyColumn& column : kCurrencyColumns) {
        m_currencyGrid->AddColumn({.caption = column.caption,
                                   .width = column.width,
                                   .alignment = column.alignment,
                                   .autoSize = true,
                                   .editable = true,
                                   .maxLength = column.maxLength});
    }
    m_currencyGrid->SetEditable(!isReadOnly());
    connect(m_currencyGrid, &CReportControl::valueChanged, this,
            [](const GridCell& cell, const QString& text) {
                auto* money = cell.record->source<__MONEY>();
                // The status column accounts for the 1: grid column 3 is entry 2, the ISO code.
                QString& field = money->*kCurrencyColumns[cell.column - 1].field;
                // Committing a cell with the same text leaves the row unmarked, so it causes no
                // question on closing.
                if (field != text) {
                    field = text;
                    cell.record->MarkChanged();
                }
            });

    auto* tools = new QVBoxLayout;
    for (auto [name, icon, caption, action] :
         {std::tuple{"add", Command::Add, "Добавить", &CMoneyDlg::OnAdd},
          {"delete", Command::Remove, "Удалить", &CMoneyDlg::OnDelete}}) {
        CIconButton* button = addToolButton(*tools, *this, name, icon, caption);
        button->setEnabled(!isReadOnly());
        connect(button, &QPushButton::clicked, this, action);
    }
    tools->addStretch();

    auto* group = new QGroupBox("Список валют");
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(m_currencyGrid, 1);
    layout->addLayout(tools);
    return group;
}

QWidget* CMoneyDlg::ratesGroup()
{
    m_currency->setObjectName("currency");
    m_day->setObjectName("day");
    auto* currencyLabel = new QLabel("Валюта");
    currencyLabel->setBuddy(m_currency);
    m_ratesCaption->setObjectName("ratesCaption");
    m_ratesCaption->setBuddy(m_rateGrid);

    m_rateGrid->setObjectName("rates");
    m_rateGrid->setSortable(false);
    m_rateGrid->AddStatusColumn();
    // A row reads as an equation: one unit of its own currency equals the figure in the last
    // column, given in the currency chosen above the grid.
    m_rateGrid->AddColumn({.caption = "Валюта", .width = 120, .autoSize = true});
    m_rateGrid->AddColumn({.width = 30, .alignment = Qt::AlignRight});
    // The caption is only a start; `loadRates()` adds the symbol of the chosen currency.
    m_rateGrid->AddColumn(
        {.caption = "Курс", .width = 50, .alignment = Qt::AlignRight, .autoSize = true, .editable = true});
    m_rateGrid->SetEditable(!isReadOnly());
    connect(m_rateGrid, &CReportControl::valueChanged, this, [](const GridCell& cell, const QString&) {
        auto* rate = cell.record->source<__CURS_MONEY>();
        // A placeholder becomes a rate to store only when a figure other than its 0 is typed.
        if (const double typed = cell.number(); typed != rate->CURS) {
            rate->CURS = typed;
            // This also lifts a placeholder out of Deleted, so that `isTypedRate()` accepts it.
            // The status cell here was given a state by value, not the address of the row's state,
            // so the record is set separately on the next line.
            rate->RowState = RowState::Changed;
            cell.record->SetRowState(RowState::Changed);
        }
    });

    connect(m_currency, &QComboBox::currentIndexChanged, this, &CMoneyDlg::OnCurrencyChosen);
    connect(m_day, &CDatePickerCombo::dateEdited, this, &CMoneyDlg::OnDayChosen);
    // Enter in the day's field shows that day, after the question about the rates; it saves nothing more.
    keepEnterInField(*m_day);

    auto* choice = new QHBoxLayout;
    choice->addWidget(currencyLabel);
    choice->addWidget(m_currency, 1);
    choice->addWidget(m_day);
    auto* group = new QGroupBox("Курсы валют");
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(choice);
    layout->addWidget(m_ratesCaption);
    layout->addWidget(m_rateGrid, 1);
    return group;
}

// Typed rates count in both scopes, edited currencies only in Everything. Changing the day with
// just a currency renamed therefore raises no question, and the edit stays in the cache.
bool CMoneyDlg::HasChanges() const
{
    return std::ranges::any_of(m_rates, isTypedRate) ||
           (m_scope == Scope::Everything && MoneyCache.HasChangedRows());
}

bool CMoneyDlg::SaveChanges()
{
    // The save works on these two variables; the cache and `m_rates` are assigned only after
    // success, so a failed save returns before they are replaced.
    CVectorOfPtr<__MONEY> currencies = MoneyCache;
    CVectorOfPtr<__CURS_MONEY> rates = m_rates;
    const bool stored = databaseWork([&] {
        CTransactionGuard guard(fb::Access::Write);
        // The rates first, since deleting a currency takes its rates along.
        for (const __CURS_MONEY& rate : rates) {
            if (!isTypedRate(rate))
                continue;
            // Returning here skips `guard.commit()`, so rates written earlier in the loop are not
            // committed either.
            if (_CURS_MONEY table(rate); !DbUpdate(table))
                return false;
        }
        // The commit is reached only when the currencies were saved too.
        return saveRows(_MONEY(), currencies) && guard.commit();
    });
    if (!stored)
        return false;
    currencies.ResetRowStates();
    for (__CURS_MONEY& rate : rates) {
        // Placeholders keep their Deleted state and go on being skipped by the next save.
        if (isTypedRate(rate))
            rate.RowState = RowState::Unchanged;
    }
    // The copy must come before the move on the next line, which gives up the contents of
    // `currencies`.
    m_stored = currencies;
    MoneyCache = std::move(currencies);
    m_rates = std::move(rates);

    // `fillCurrencyCombo()` can change `m_moneyId`. If currency 5 was shown and has just been
    // deleted, the combo falls back to another one, say 1, and its rates must be loaded; otherwise
    // the present rates are only shown again.
    const qint64 shown = m_moneyId;
    fillCurrencyCombo();
    if (m_moneyId != shown)
        loadRates();
    else
        fillRates();
    fillCurrencies();
    return true;
}

void CMoneyDlg::DropChanges()
{
    // The rates are read again by what follows.
    if (m_scope == Scope::Everything && MoneyCache.HasChangedRows()) {
        // The grid's records point at cache rows, so it is refilled right after they are replaced.
        MoneyCache = m_stored;
        fillCurrencies();
    }
}

// `HasChanges()` and `DropChanges()` look at `m_scope`, so it is narrowed just for this question
// and widened again whatever the answer. `SaveChanges()` does not look at it: saving from here
// stores edited currencies as well.
bool CMoneyDlg::canLeaveRates()
{
    m_scope = Scope::Rates;
    const bool leaving = CanLeave();
    m_scope = Scope::Everything;
    return leaving;
}

void CMoneyDlg::OnAdd()
{
    __MONEY added;
    added.RowState = RowState::New;
    // The row to focus is the one inside the cache, not the local `added`, since
    // `fillCurrencies()` compares addresses.
    fillCurrencies(&MoneyCache.append(added));
    m_currencyGrid->setFocus();
}

void CMoneyDlg::OnDelete()
{
    const CListRecord* record = m_currencyGrid->GetFocusedRecord();
    __MONEY* money = record ? record->source<__MONEY>() : nullptr;
    if (!money || money->isDeleted())
        return;
    const int index = MoneyCache.indexOf(money);
    // A New row has nothing stored to delete, so it leaves the cache at once. The focus passes to
    // the row that takes its place: removing index 3 of 5 focuses the new index 3, while removing
    // index 4 leaves no such row and passes null.
    if (money->RowState == RowState::New) {
        MoneyCache.RemoveAt(index);
        fillCurrencies(index < MoneyCache.size() ? &MoneyCache[index] : nullptr);
        return;
    }
    // This only finds out whether the currency can be deleted. The row is then marked, and its
    // deletion is stored with the other changes by `SaveChanges()`; on failure it keeps its state.
    if (databaseWork([row = *money] {
            _MONEY table(row);
            return DbTrialDelete(table, kCurrencyInUse);
        }))
        money->RowState = RowState::Deleted;
    fillCurrencies(money);
}

void CMoneyDlg::OnCurrencyChosen()
{
    const qint64 chosen = GetComboSelectedId(*m_currency);
    if (chosen == m_moneyId)
        return;
    if (!canLeaveRates()) {
        // Keeps the return to the old currency from calling this handler again.
        const QSignalBlocker blocker(m_currency);
        SelectComboItemById(*m_currency, m_moneyId);
        return;
    }
    m_moneyId = chosen;
    loadRates();
}

void CMoneyDlg::OnDayChosen(QDate day)
{
    if (day == m_date)
        return;
    // An invalid day is turned down without a question; in both cases the field goes back to the
    // day still shown.
    if (!day.isValid() || !canLeaveRates()) {
        m_day->SetDate(m_date);
        return;
    }
    // Set only after the question, because a save made there refills the grid and `fillRates()`
    // stamps new placeholders with `m_date`.
    m_date = day;
    loadRates();
}

void CMoneyDlg::fillCurrencyCombo()
{
    // The combo is already connected to `OnCurrencyChosen()`, which must not react to the refill.
    const QSignalBlocker blocker(m_currency);
    // The fallback is picked before sorting, so it is the first entry as filled, not the first by
    // name.
    if (FillMoneyCombo(*m_currency, m_moneyId) == 0 && m_currency->count() > 0)
        m_currency->setCurrentIndex(0);
    m_currency->model()->sort(0);
    m_moneyId = GetComboSelectedId(*m_currency);
}

// Replaces `m_rates` together with any figures typed into it, so the handlers go through
// `canLeaveRates()` first.
void CMoneyDlg::loadRates()
{
    workOnRows([this] {
        const CTransactionGuard guard(fb::Access::Read);
        m_rates = selectRows(_CURS_MONEY({.MONEY_ID = m_moneyId, .CURS_DATE = m_date}));
    });
    m_ratesCaption->setText(QString("Курсы валют на %1 г.").arg(FormatDate(m_date)));
    m_rateGrid->changeColumn(RateValue, &CReportColumn::caption,
                             "Курс, " + GetMoneyText(m_moneyId, MoneyText::Symbol));
    fillRates();
}

void CMoneyDlg::fillCurrencies(const __MONEY* focused)
{
    // Looked up before the records are cleared. The pointer is only compared with the addresses of
    // cache rows, never followed, so a row no longer in the cache simply gets no focus.
    if (!focused) {
        const CListRecord* record = m_currencyGrid->GetFocusedRecord();
        focused = record ? record->source<__MONEY>() : nullptr;
    }
    m_currencyGrid->ClearRecords(GridPosition::Keep);
    const CListRecord* toFocus = nullptr;
    for (__MONEY& money : MoneyCache) {
        CListRecord& record = m_currencyGrid->AddListRecord();
        record.setSource(&money);
        // Deleted rows stay visible until the save, but cannot be edited.
        record.setEditable(!money.isDeleted());
        record.AddStatusItem(&money.RowState);
        for (const CurrencyColumn& column : kCurrencyColumns)
            record.AddTextItem(money.*column.field);
        if (&money == focused)
            toFocus = &record;
    }
    m_currencyGrid->Populate();
    if (toFocus)
        m_currencyGrid->ExpandAndFocusRow(*toFocus);
}

void CMoneyDlg::fillRates()
{
    m_rateGrid->ClearRecords(GridPosition::Keep);
    for (const __MONEY& money : MoneyCache) {
        // A currency that is not stored yet gets its rates once it is.
        if (money.ID == m_moneyId || money.ID == 0)
            continue;
        // Currencies without a stored rate get a placeholder of 0. With four stored currencies,
        // one of them chosen, and one rate loaded, the grid has three rows, two of them
        // placeholders. A later call finds these again instead of adding more.
        const auto found = m_rates.FindByCursMoneyId(money.ID);
        __CURS_MONEY& rate = found != m_rates.end()
                                 ? *found
                                 : m_rates.append({{RowState::Deleted}, m_moneyId, money.ID, 0, m_date});
        CListRecord& record = m_rateGrid->AddListRecord();
        // The record keeps this address while later turns append to `m_rates`, so rows must not
        // move when the list grows.
        record.setSource(&rate);
        // A placeholder is shown as Unchanged, so the user does not see its internal Deleted
        // state.
        record.AddStatusItem(rate.isDeleted() ? RowState::Unchanged : rate.RowState);
        record.AddTextItem(money.NAME);
        record.AddTextItem(QString("1 %1 =").arg(money.SYMBOL));
        record.AddNumberItem(rate.CURS, {.decimals = kRateDecimals});
    }
    m_rateGrid->Populate();
}

void ShowMoneyDlg(QWidget* parent)
{
    if (!CMainFrame::CheckAccess(DialogId::Currencies))
        return;
    CMoneyDlg dialog(parent);
    // Returns when the dialog is closed; its destructor then restores the cache, if needed, before
    // the caller goes on.
    dialog.exec();
}
