/*
 * Builds the page where a calculation gets its act, contract, expert, dates, currencies, vehicle
 * values and hour rates, and where its results are listed. Form fields are bound to the
 * calculation's record, while the lists behind the lookups are loaded later, by ReadLists.
 * Handlers that depend on what was just chosen call OnKillActive first, which brings the controls'
 * values into the record or stops the action, then change the calculation and call refresh.
 * Results are derived: Recalculate runs on activation, before a save and whenever they are listed.
 * The display rate is read from the database and kept in the record, where the user can also type
 * it.
 */
#include "valuation/calculation/parameters_page.h"

#include "db/database_work.h"

#include "common/dates.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "db/column_widths.h"
#include "db/records.h"
#include "db/settings.h"
#include "documents/act_item.h"
#include "documents/validation.h"
#include "documents/wear.h"
#include "refdata/contracts/contract_card.h"
#include "refdata/money/currencies_dialog.h"
#include "refdata/people/person_card.h"
#include "refdata/prices/hour_rates.h"
#include "refdata/prices/vehicle_prices.h"
#include "reports/display_rate.h"
#include "shared/combo_box.h"
#include "shared/date_picker.h"
#include "shared/grid/report_control.h"
#include "shared/icon_button.h"
#include "shared/link_label.h"
#include "shell/main_frame.h"
#include "valuation/act/act_card.h"
#include "valuation/calculation/calculation_links.h"
#include "valuation/calculation/calculation_rules.h"
#include "valuation/page_controls.h"
#include "valuation/wear/wear_dialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kRateDecimals = 6;
constexpr int kResultsWidth = 400;
constexpr int kAmountsColumn = 3; ///< of the form's grid: label, control, label, control
constexpr int kEditPadding = 16;  ///< pixels of an edit's frame and margins

// The position in this array is what gets stored as METODIK, so reordering the entries would
// change the methodology of saved calculations.
const char* const kMethodologies[] = {"РД 37.009.015-98", "Постановление №361"};

// Without a time the user's name is left out too, so a calculation that was never stamped shows an
// empty box.
QString stampText(const Timestamp& stamp, const QString& user)
{
    return IsEmptyTimestamp(stamp) ? QString() : FormatTimestamp(stamp) + ' ' + user;
}

} // namespace

CConclPropertyPage::CConclPropertyPage(ConclSheet& sheet)
    : CConclPage(DialogId::CalculationParametersPage, sheet)
{
    auto* left = new QVBoxLayout;
    left->addWidget(documentsGroup());
    left->addWidget(valuesGroup());
    left->addWidget(hourRatesGroup(), 1);

    auto* stamps = new QHBoxLayout;
    m_created = readOnlyEdit("created");
    m_modified = readOnlyEdit("modified");
    for (auto [caption, edit] : {std::pair{"Создано:", m_created}, {"Изменено:", m_modified}}) {
        auto* label = new QLabel(caption);
        label->setBuddy(edit);
        stamps->addWidget(label);
        stamps->addWidget(edit, 1);
    }

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addWidget(resultsGroup(), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(stamps);
}

CConclPropertyPage::~CConclPropertyPage() = default;

QWidget* CConclPropertyPage::documentsGroup()
{
    __CONCLUSIONS& row = concl();
    Field& number =
        form().text("number", "№ калькуляции", row.NUM_CONCL, column_width::kName).required(!isTestUser());
    SetFirstControl(number.control());
    // The page's lists are still empty when the form is built; loadLists fills the same members
    // afterwards, and the lookups draw their choices from them.
    m_act = &form()
                 .lookup("act", "Акт осмотра", row.AKTS_ID, choicesOf(m_acts, &__ID_NAME::NAME))
                 .withoutEmptyEntry()
                 .required()
                 .link("Нажмите, чтобы вызвать редактор Актов осмотра", [this] { OnActLink(); });
    m_contract =
        &form()
             .lookup("contract", "Договор", row.DOGOVORS_ID, choicesOf(m_contracts, &FormatDocCaption))
             .link("Нажмите, чтобы вызвать редактор Договоров", [this] {
                 // The id is read before the card opens because loadLists replaces the contracts;
                 // selecting it again afterwards keeps the user's choice over the new list.
                 const qint64 id = m_contract->selectedId();
                 OpenDogovorCard(this, id, Opening::Modal);
                 sheet().changeItem([this] { loadLists(); });
                 m_contract->select(id);
             });
    m_expert =
        &form()
             .lookup("expert", "Эксперт", row.EXPERTS_ID, choicesOf(m_experts, &__PERSONS::GetFullName))
             .link("Нажмите, чтобы вызвать редактор Экспертов",
                   [this] { openPerson(*m_expert, kExpertsTable); });
    m_model = readOnlyEdit("model");
    // A custom field takes three functions: one shows the value for a form mode, one stores it in
    // the record, one returns its text. The model comes from the calculation's modification and
    // can't be typed here, so storing does nothing.
    Field& model = form().custom("modelBox", "Модель АМТС", m_model,
                                 {[this](FormMode) { m_model->setText(calculation().modification.NAME); },
                                  [] {}, [this] { return m_model->text(); }});

    m_methodology = new QComboBox;
    for (const char* methodology : kMethodologies)
        m_methodology->addItem(methodology);
    // A search mask starts with nothing chosen, which is index -1. Storing clamps that to 0, since
    // METODIK must be a valid index, while the text function still gives "-1", so an untouched box
    // differs from a chosen first entry.
    Field& methodology = form().custom(
        "methodology", "Методика", m_methodology,
        {[this](FormMode mode) {
             m_methodology->setCurrentIndex(mode == FormMode::Mask ? -1 : concl().METODIK);
             m_methodology->setEnabled(mode == FormMode::Edit);
         },
         [this] { concl().METODIK = static_cast<short>(std::max(0, m_methodology->currentIndex())); },
         [this] { return QString::number(m_methodology->currentIndex()); }});

    // QComboBox::activated is sent for a choice by the user and not for one made by code, so
    // showing a record or calling select doesn't start these handlers.
    connect(&m_act->widget(), &QComboBox::activated, this, [this] { OnActChosen(); });
    connect(m_methodology, &QComboBox::activated, this, [this] { OnMethodologyChosen(); });
    DateField& dateTo = form().date("dateTo", "по", row.ConclDateTo).rangeEnd();
    DateField& date = form().date("date", "Дата калькуляции", row.CONCL_DATE);
    connect(&date.widget(), &CDatePickerCombo::dateEdited, this, [this](QDate day) { OnDateChosen(day); });
    // The end date has no cell of its own: its caption and control share the row of the
    // calculation date.
    return form().group("Калькуляция", {
                                           {number, labelledRow(date, {dateTo.caption(), dateTo.control()})},
                                           {*m_act, methodology},
                                           {*m_contract},
                                           {*m_expert},
                                           {model},
                                       });
}

QWidget* CConclPropertyPage::valuesGroup()
{
    __CONCLUSIONS& row = concl();
    const auto currencies = choicesOf(MoneyCache, &__MONEY::GetMoneyDisplayName);
    m_currency = &form()
                      .lookup("currency", "Валюта", row.MONEY_ID, currencies)
                      .withoutEmptyEntry()
                      .unsorted()
                      .required(!isTestUser())
                      .link("Нажмите, чтобы вызвать редактор Валют", [this] {
                          const qint64 id = m_currency->selectedId();
                          CMoneyDlg(this).exec();
                          m_currency->select(id);
                      });
    m_showCurrency = &form()
                          .lookup("showCurrency", "Показывать стоимость в", row.SHOW_MONEY_ID, currencies)
                          .withoutEmptyEntry()
                          .unsorted();
    // The two currencies need separate handlers: a new calculation currency also refreshes prices,
    // a new display currency changes just the rate.
    connect(&m_currency->widget(), &QComboBox::activated, this, [this] { OnCurrencyChosen(); });
    connect(&m_showCurrency->widget(), &QComboBox::activated, this, [this] { OnShowCurrencyChosen(); });

    m_rateFrom = new QLabel;
    m_rate = new QLineEdit;
    m_rate->setObjectName("showRate");
    m_rate->setAlignment(Qt::AlignRight);
    m_rateTo = new QLabel;
    m_rateFrom->setBuddy(m_rate);
    // The field is locked in read-only mode alone, so a rate can also be typed in a search mask.
    // The labels on both sides are set by showRate, as they depend on the currencies chosen.
    Field& rate = form()
                      .custom("rateBox", "Курс:", inOneRow({m_rateFrom, m_rate, m_rateTo}, 1),
                              {[this](FormMode mode) {
                                   showRate();
                                   m_rate->setReadOnly(mode == FormMode::ReadOnly);
                               },
                               [this] { concl().SHOW_RATE = ParseDouble(m_rate->text()); },
                               [this] { return m_rate->text(); }})
                      .link("Нажмите, чтобы вызвать редактор Курсов валют", [this] { OnRatesLink(); });

    m_wear = readOnlyEdit("wear");
    m_wear->setAlignment(Qt::AlignRight);
    m_wearButton = new CIconButton(CMainFrame::GetCommandIcon(Command::Wear));
    m_wearButton->setObjectName("wearCalculator");
    m_wearButton->setToolTip("Расчет износа");
    connect(m_wearButton, &QPushButton::clicked, this, [this] { OnWear(); });
    QWidget* wearRow = inOneRow({m_wear, m_wearButton});
    // Wear is shown but never stored from here, hence the empty function; it changes through the
    // dialog that the button opens.
    Field& wear = form().custom(
        "wearBox", "Износ (%)", wearRow,
        {[this](FormMode) { m_wear->setText(FormatNumber(concl().WearBlock.Wear, kWearDecimals)); }, [] {},
         [this] { return m_wear->text(); }});

    Field& newCost = form()
                         .number("newCost", "Стоимость нового АМТС", row.MOD_MOD_COST, kMoneyDecimals)
                         .link("Нажмите, чтобы вызвать редактор Стоимость АМТС", [] { ShowCostModDlg(); });
    Field& oldCost = form().number("oldCost", "Доаварийная стоимость АМТС", row.MOD_COST_OLD, kMoneyDecimals);
    // The amounts are short; the currencies' names take the room.
    const int amountWidth = fontMetrics().horizontalAdvance("000 000 000,00") + kEditPadding;
    for (QWidget* amount : {newCost.control(), oldCost.control(), wearRow})
        amount->setMaximumWidth(amountWidth);
    QGroupBox* box = form().group("Стоимость", {
                                                   {*m_currency, newCost},
                                                   {*m_showCurrency, oldCost},
                                                   {rate, wear},
                                               });
    // Relies on the group being laid out in a QGridLayout. Zero stretch gives the spare width to
    // the other columns, in line with the maximum width set on the amounts above.
    static_cast<QGridLayout*>(box->layout())->setColumnStretch(kAmountsColumn, 0);
    return box;
}

QWidget* CConclPropertyPage::hourRatesGroup()
{
    m_hourRates = new CReportControl;
    m_hourRates->setObjectName("hourRates");
    m_hourRates->AddStatusColumn();
    m_hourRates->AddColumn({.caption = "Группа работ", .width = 200, .autoSize = true});
    m_hourRates->AddColumn(
        {.caption = "Стоимость н/ч", .width = 60, .alignment = Qt::AlignRight, .editable = true});
    // The handler ignores the cell and its text: the grid writes the rate through the pointer
    // given to it in fillHourRates, so what remains is to list the results again.
    connect(m_hourRates, &CReportControl::valueChanged, this, [this] { fillResults(); });

    m_loadRates = new CIconButton(CMainFrame::GetCommandIcon(Command::HourRates), "Загрузить");
    m_loadRates->setObjectName("loadRates");
    m_loadRates->setToolTip("Загрузить стоимость нормо-часа из прейскуранта");
    connect(m_loadRates, &QPushButton::clicked, this, [this] { OnLoadRates(); });
    auto* defaults = new LinkLabel("Изменить параметры по умолчанию");
    defaults->setObjectName("defaults");
    defaults->setToolTip("Нажмите, чтобы вызвать редактор Установок по умолчанию");
    // The click calls this link without testing it, so the label must stay disabled while none is
    // set.
    defaults->setEnabled(bool(calculationLinks().settings));
    connect(defaults, &LinkLabel::clicked, this, [this] { calculationLinks().settings(this); });

    auto* box = new QGroupBox("Стоимость нормо-часа групп работ");
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_hourRates, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_loadRates);
    buttons->addStretch();
    buttons->addWidget(defaults);
    layout->addLayout(buttons);
    return box;
}

QWidget* CConclPropertyPage::resultsGroup()
{
    m_results = new CReportControl;
    m_results->setObjectName("results");
    // Sorting would break the order of resultLines, in which a child belongs to the parent line
    // before it.
    m_results->setSortable(false);
    m_results->AddColumn({.caption = "Параметр", .width = 150, .autoSize = true, .tree = true, .wrap = true});
    m_results->AddColumn({.caption = "Стоимость", .width = 80, .alignment = Qt::AlignRight});
    m_recalculate = new QPushButton("Пересчитать");
    m_recalculate->setObjectName("recalculate");
    // In a dialog an auto-default button can be pressed by Enter; with this off, Enter in a field
    // doesn't start a recalculation.
    m_recalculate->setAutoDefault(false);
    connect(m_recalculate, &QPushButton::clicked, this, [this] { OnRecalculate(); });

    auto* box = new QGroupBox("Результаты расчета");
    box->setMinimumWidth(kResultsWidth);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_results, 1);
    layout->addWidget(m_recalculate, 0, Qt::AlignRight);
    return box;
}

void CConclPropertyPage::ReadLists(bool first)
{
    // Later calls load nothing. After that the lists are renewed by the links that open a card,
    // which call loadLists or loadActs themselves.
    if (first)
        loadLists();
}

void CConclPropertyPage::loadLists()
{
    // One read transaction covers all the queries, including those of loadActs, which opens none
    // of its own. The leases are kept in members so that the shared caches stay held as long as
    // the page exists.
    const CTransactionGuard guard(fb::Access::Read);
    m_contracts = selectRows(_DOGOVORS());
    m_experts = selectRows(_PERSONS(kExpertsTable));
    m_groups = selectRows(_GROUP_WORKS());
    loadActs();
    m_currencies = AcquireMoneyCache();
    m_units = AcquireUnitCodesCache();
    m_workKinds = AcquireWorksNumCache();
    m_lossRanges = AcquireKoefUtsCache();
}

void CConclPropertyPage::loadActs()
{
    // A calculation opened from an act's card offers that act alone, with the number held by the
    // card rather than one read from the table.
    if (const CAktCardItem* act = item().parentAkt())
        m_acts = {{act->GetID(), act->record.act.AKT_NUM}};
    else
        m_acts = selectRows(_ID_NAME("AKTS", "AKT_NUM"));
}

QString CConclPropertyPage::expertName(qint64 id) const
{
    // An id that isn't in the loaded list, as before ReadLists has run, gives an empty name.
    const __PERSONS* expert = m_experts.GetById(id);
    return expert ? expert->GetFullName() : QString();
}

void CConclPropertyPage::OnSetActive()
{
    // Must come before the base class shows the fields, so that derived values such as wear are
    // current when they are displayed.
    item().Recalculate();
    CConclPage::OnSetActive();
    const QString symbol = moneySymbol();
    // Column 0 is the status, 1 the group, 2 the cost. The results grid has no status column, so
    // there the cost is column 1.
    m_hourRates->changeColumn(2, &CReportColumn::caption, "Стоимость н/ч, " + symbol);
    m_results->changeColumn(1, &CReportColumn::caption, "Стоимость, " + showMoneySymbol());
    m_created->setText(stampText(concl().CREATE_DATE, concl().CREATE_USER));
    m_modified->setText(stampText(concl().MODIFY_DATE, concl().MODIFY_USER));
    fillHourRates();
    fillResults();
}

void CConclPropertyPage::UpdateControlsState()
{
    const CardItemMode mode = item().mode();
    // The act can be picked in a search or in a new calculation. Once saved, or when opened from
    // an act's card, the calculation keeps its act.
    m_act->widget().setEnabled(!item().HasParentAkt() &&
                               (mode == CardItemMode::Mask || mode == CardItemMode::New));
    for (QWidget* command : {static_cast<QWidget*>(m_wearButton), static_cast<QWidget*>(m_loadRates),
                             static_cast<QWidget*>(m_recalculate)})
        command->setEnabled(editing());
    m_wearButton->setEnabled(editing());
    m_hourRates->SetEditable(editing());
}

void CConclPropertyPage::showRate()
{
    const bool mask = inMask();
    m_rateFrom->setText(mask ? QString() : QString("1 %1 =").arg(moneySymbol()));
    m_rateTo->setText(mask ? QString() : showMoneySymbol());
    // In a search mask a zero means that no rate was entered and is left blank; elsewhere it is
    // shown as 0. Trailing zeros are cut, so 92.500000 is shown with one decimal.
    m_rate->setText(concl().SHOW_RATE == 0 && mask
                        ? QString()
                        : FormatNumber(concl().SHOW_RATE, kRateDecimals, NumberFormat::TrimZeros));
}

void CConclPropertyPage::fillHourRates()
{
    m_hourRates->ClearRecords(GridPosition::Keep);
    // The items get the addresses of RowState and COST inside calculation().hourRates, which is
    // how an edit reaches the record. When those elements are replaced, as after loading new
    // rates, the grid has to be filled again before it is used.
    for (__GROUP_WORKS_CONCL_MONEY& rate : calculation().hourRates) {
        CListRecord& record = m_hourRates->AddListRecord();
        record.AddStatusItem(&rate.RowState);
        // A group that has since gone from the catalogue is still paid at its rate.
        const QString group = FindNameById(m_groups, rate.GROUP_WORKS_ID);
        record.AddTextItem(group.isEmpty() ? QString("Группа %1").arg(rate.GROUP_WORKS_ID) : group)
            .setEditable(false);
        record.AddNumberItem(&rate.COST);
    }
    m_hourRates->Populate();
}

void CConclPropertyPage::fillResults()
{
    item().Recalculate();
    m_results->ClearRecords(GridPosition::Keep);
    CListRecord* parent = nullptr;
    for (const ResultLine& line : resultLines(concl())) {
        // Parents are the lines not marked as children. For lines A, b, c, D with b and c marked,
        // b and c go under A and D starts a new parent. A child with no parent before it becomes a
        // top-level line.
        CListRecord& record = line.child && parent ? parent->addChild() : m_results->AddListRecord();
        record.AddTextItem(line.caption);
        record.AddTextItem(line.value);
        if (!line.child) {
            parent = &record;
            record.setExpanded(true);
        }
    }
    m_results->Populate();
}

void CConclPropertyPage::OnBeforeSave()
{
    // Totals are derived from the fields and lists, so they are brought up to date before the
    // record is written.
    item().Recalculate();
}

std::optional<double> CConclPropertyPage::readDisplayRate(QDate day) const
{
    const __CONCLUSIONS& c = concl();
    return databaseWork([&]() -> std::optional<double> {
        CTransactionGuard guard(fb::Access::Read);
        const double rate = displayRateOn(c.MONEY_ID, c.SHOW_MONEY_ID, day);
        // A rate whose transaction didn't commit is dropped, so callers can tell a failed read
        // (none) from a day without a rate (0).
        return guard.commit() ? std::optional(rate) : std::nullopt;
    });
}

// Replaces the stored rate, including one typed by hand, with that of the calculation's date.
// Callers run OnKillActive first, so the currencies and date in the record are those on screen.
void CConclPropertyPage::UpdateShowRate()
{
    if (!editing())
        return;
    const std::optional<double> rate = readDisplayRate(concl().CONCL_DATE);
    if (!rate)
        return; // the rate stays as it was, and the user has been told why
    // A zero is stored as well: after a change of currency the old rate would belong to another
    // pair.
    concl().SHOW_RATE = *rate;
    if (lacksDisplayRate(concl()))
        tellNoDisplayRate(concl().MONEY_ID, concl().SHOW_MONEY_ID, concl().CONCL_DATE, 0);
}

void CConclPropertyPage::OnDateChosen(QDate day)
{
    // The stored rate stays, whether it was taken on the earlier date or typed.
    const __CONCLUSIONS& c = concl();
    // The day comes as an argument because the record may still hold the earlier date. An empty
    // optional is not equal to 0.0, so a failed read gives no message about a missing rate. Equal
    // currencies need no rate and are skipped before the database is asked.
    if (editing() && day.isValid() && c.MONEY_ID != c.SHOW_MONEY_ID && readDisplayRate(day) == 0.0)
        tellNoDisplayRate(c.MONEY_ID, c.SHOW_MONEY_ID, day, ParseDouble(m_rate->text())); // as typed
}

void CConclPropertyPage::OnActChosen()
{
    // Until this succeeds, AKTS_ID in the record may still be the previous act, and FillFromAkt
    // below would use it.
    if (!OnKillActive())
        return;
    // A search by the act must not also look for its prices.
    if (item().mode() == CardItemMode::New)
        sheet().changeItem([this] { item().FillFromAkt(concl().AKTS_ID); });
    refresh();
}

void CConclPropertyPage::OnCurrencyChosen()
{
    if (!OnKillActive())
        return;
    // UpdateShowRate tests for editing itself; the price refresh needs its own test, as in a
    // search there is nothing to reprice.
    UpdateShowRate();
    if (editing())
        sheet().changeItem([this] { item().RefreshPrices(); });
    refresh();
}

void CConclPropertyPage::OnShowCurrencyChosen()
{
    if (!OnKillActive())
        return;
    UpdateShowRate();
    refresh();
}

void CConclPropertyPage::OnMethodologyChosen()
{
    // The order of the two tests matters: the choice is stored even in a search, but wear is reset
    // just while editing.
    if (!OnKillActive() || !editing())
        return;
    ResetWearForMethodology(calculation());
    refresh();
}

void CConclPropertyPage::OnRecalculate()
{
    if (OnKillActive())
        refresh();
}

void CConclPropertyPage::OnWear()
{
    if (!editing())
        return;
    if (calculation().act.ID == 0)
        return void(ShowTaskMessage("Выберите акт осмотра."));
    // OnKillActive is evaluated first, so the dialog works on the values now on screen and doesn't
    // open if they are refused. The null pointer asks for the wear of the vehicle itself; the
    // parts page passes a part there.
    if (OnKillActive() && CIznosDlg(item(), nullptr, this).exec() == QDialog::Accepted)
        refresh();
}

void CConclPropertyPage::OnLoadRates()
{
    if (!editing())
        return;
    if (concl().MONEY_ID == 0)
        return void(ShowTaskMessage("Выберите валюту расчета."));
    // Costs are picked for the calculation's currency, so one has to be chosen before. Cancelling
    // returns none and leaves the page untouched, as OnKillActive isn't reached.
    const std::optional<HourCosts> costs = SelectHourCosts(concl().MONEY_ID, this);
    if (!costs || !OnKillActive())
        return;
    takeHourRates(calculation(), [&](qint64 group) { return costs->costOf(group); });
    refresh();
}

void CConclPropertyPage::OnActLink()
{
    if (!OnKillActive())
        return;
    const qint64 id = m_act->selectedId();
    OpenAktCard(this, id, Opening::Modal);
    bool reloaded = false;
    // The acts are read again whatever happened in the card, but ReloadAct runs last in the chain:
    // an act has to be selected, be the one the calculation uses and still be in the list.
    // loadActs needs the transaction opened here.
    sheet().changeItem([&] {
        const CTransactionGuard guard(fb::Access::Read);
        loadActs();
        // What the act's card saved is what the calculation now holds of the act.
        reloaded = id != 0 && id == concl().AKTS_ID && m_acts.GetById(id) && item().ReloadAct();
    });
    m_act->select(id);
    if (reloaded)
        refresh();
}

void CConclPropertyPage::OnRatesLink()
{
    if (!OnKillActive())
        return;
    // Opens the rates for the record's display currency and date, which is why the controls are
    // stored first. The dialog's result isn't tested: while editing, the rate is read again even
    // if the user just closed it.
    CMoneyDlg(concl().SHOW_MONEY_ID, concl().CONCL_DATE, this).exec();
    UpdateShowRate();
    refresh();
}

void CConclPropertyPage::openPerson(LookupField& field, const QString& table)
{
    // Same order as for the contract: remember the id, let the card finish, reload the lists,
    // select the id again.
    const qint64 id = field.selectedId();
    OpenPersonCard(table, this, id, Opening::Modal);
    sheet().changeItem([this] { loadLists(); });
    field.select(id);
}
