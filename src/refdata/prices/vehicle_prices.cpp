/*
 * Lists vehicle modifications with two prices in one currency and lets the user's own price and
 * its date be edited in the grid. Makers, models and modifications are read once; `loadPrices`
 * then attaches the prices of the current currency to the modifications, and `fillGrid` builds
 * records that point at them. Edits go straight into those rows, so saving works on
 * `m_modifications` and includes rows that the filter hides.
 */
#include "refdata/prices/vehicle_prices.h"

#include "db/database_work.h"
#include "db/records.h"
#include "db/tables/people.h"
#include "db/tables/vehicles.h"
#include "refdata/prices/price_list_window.h"
#include "shared/combo_box.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {

/// Pixels at the start: every column of a modification without scrolling.
constexpr QSize kInitialSize(1060, 560);

/// Its modifications are engines, not vehicles.
constexpr qint64 kEnginesVehicleType = 5;

// These are the grid's column indexes: `addColumns` and `fillGrid` must keep this order, because
// edits of the user's price are recognised by columns 8 and 9.
enum Column { Position, Status, Model, Engine, Volume, Power, Cost, Date, UserCost, UserDate };
constexpr PriceColumns kUserPriceColumns{.cost = UserCost, .date = UserDate, .kind = PriceKind::User};

/// The price of each vehicle modification in its base equipment, in one currency at a time: the catalogue's,
/// and the user's own, which counts when it is not 0.
class CCostModDlg final : public CPriceListDlg {
public:
    explicit CCostModDlg(QWidget* parent);

private:
    bool HasChanges() const override { return m_modifications.HasChangedRows(); }
    bool SaveChanges() override;
    void DropChanges() override;
    void OnCurrencyChanged() override;

    QWidget* buildFilters();
    void addColumns();
    void loadPrices();
    void fillGrid();
    void chooseMaker();
    /// The maker's models, or all of them, after an empty entry.
    void fillModels();
    void chooseModel();
    void filter();

    CVectorOfPtr<__FIRMS> m_makers;
    CVectorOfPtr<__MODELS> m_models;
    // The grid's records point at these elements, so the vector must not be refilled while records
    // exist; `loadPrices` changes the elements in place.
    CVectorOfPtr<__MOD_MOD> m_modifications;

    QComboBox* m_maker;
    QComboBox* m_model;
    CReportControl* m_grid;
};

// `LeavesEdits` because `loadPrices` overwrites the prices held in the rows, so unsaved ones must
// be settled before the currency changes.
CCostModDlg::CCostModDlg(QWidget* parent)
    : CPriceListDlg(DialogId::VehiclePrices, Command::VehiclePrices, CurrencyChoice::LeavesEdits, parent),
      m_maker(new QComboBox(this)), m_model(new QComboBox(this)), m_grid(new CReportControl(this))
{
    setObjectName("vehiclePrices");
    setWindowTitle("Стоимость базовой комплектации АМТС");
    rememberPlacement("CCostModDlg");
    addColumns();
    editPrices<__MOD_MOD>(*m_grid, kUserPriceColumns);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilters(), 1);
    layout->addLayout(buttonRow());
    resize(kInitialSize);

    workOnRows([this] {
        const CTransactionGuard guard(fb::Access::Read);
        _FIRMS makers(kMakersTable);
        makers.Mode = FirmsMode::Listed;
        m_makers = selectRows(makers);
        m_models = selectRows(_MODELS(ModelsMode::Listed));
        m_modifications = selectRows(_MOD_MOD(ModificationsMode::All));
    });
    // Must precede `loadPrices`, which asks for the prices of `currency()`.
    showCurrencies();
    loadPrices();
    // The empty entry has ID 0, which `fillModels` and `filter` take as no restriction.
    m_maker->addItem(QString(), qint64{0});
    for (const __FIRMS& maker : m_makers)
        m_maker->addItem(maker.NAME, maker.ID);
    fillModels();
    fillGrid();
}

void CCostModDlg::addColumns()
{
    m_grid->setObjectName("vehicles");
    m_grid->AddNumberColumn();
    m_grid->AddStatusColumn();
    m_grid->AddColumn({.caption = "Модель", .width = 140, .autoSize = true});
    m_grid->AddColumn({.caption = "Двигатель", .width = 65});
    m_grid->AddColumn({.caption = "Объём, см3", .width = 50, .alignment = Qt::AlignRight});
    m_grid->AddColumn({.caption = "Мощность, л.с.(КВт)", .width = 70});
    m_grid->AddColumn({.caption = "Цена", .width = 65, .alignment = Qt::AlignRight});
    m_grid->AddColumn({.caption = "Дата", .width = 65, .alignment = Qt::AlignCenter});
    m_grid->AddColumn({.caption = "Цена польз.", .width = 65, .alignment = Qt::AlignRight, .editable = true});
    m_grid->AddColumn({.caption = "Дата", .width = 65, .alignment = Qt::AlignCenter, .editable = true});
    m_grid->setSortColumn(Model);
    m_grid->SetEditable(true);
}

QWidget* CCostModDlg::buildFilters()
{
    m_maker->setObjectName("maker");
    m_model->setObjectName("model");
    connect(m_maker, &QComboBox::activated, this, &CCostModDlg::chooseMaker);
    connect(m_model, &QComboBox::activated, this, &CCostModDlg::chooseModel);

    auto* filters = new QHBoxLayout;
    const auto add = [&](const QString& caption, QComboBox* list, QLabel* label = nullptr) {
        if (!label)
            label = new QLabel(caption);
        label->setBuddy(list);
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        filters->addWidget(label);
        filters->addWidget(list, 1);
    };
    add("Производитель", m_maker);
    add("Семейство", m_model);
    filters->addSpacing(12);
    add({}, currencyList(), currencyLabel());

    auto* box = new QGroupBox("Модели АМТС");
    auto* inBox = new QVBoxLayout(box);
    inBox->addLayout(filters);
    inBox->addWidget(m_grid);
    return box;
}

void CCostModDlg::loadPrices()
{
    _ITEM_MONEY prices(kVehiclePricesTable, {.MONEY_ID = currency()});
    prices.Mode = PriceMode::ByItem;
    workOnRows([&] {
        const CTransactionGuard guard(fb::Access::Read);
        DbSelect(prices);
    });
    for (__MOD_MOD& modification : m_modifications) {
        const auto price = prices.PricesByItem.find(modification.ID);
        // A modification without a price in this currency is reset to none, otherwise the price of
        // the previous currency would remain. The state is reset with it, which discards any edit
        // of the row.
        modification.Price = price != prices.PricesByItem.end() ? std::optional(price->second) : std::nullopt;
        modification.RowState = RowState::Unchanged;
    }
}

void CCostModDlg::fillGrid()
{
    m_grid->ClearRecords(GridPosition::Keep);
    for (__MOD_MOD& modification : m_modifications) {
        // Engines get no record but stay in `m_modifications`.
        if (modification.VEH_TYPE_ID == kEnginesVehicleType)
            continue;
        CListRecord& record = m_grid->AddListRecord();
        record.setSource(&modification);
        record.AddPosItem();
        record.AddStatusItem(shownState(modification.RowState));
        record.AddTextItem(modification.NAME);
        record.AddTextItem(modification.ENGINE);
        record.AddNumberItem(modification.ENG_VOL, {.decimals = 0});
        record.AddTextItem(QString("%1 (%2)").arg(FormatNumber(modification.ENG_POW_LS, 1),
                                                  FormatNumber(modification.ENG_POW_KWT, 1)));
        // The catalogue's pair fills columns 6 and 7, the user's 8 and 9, so the order of the two
        // calls matters.
        addPrice(record, modification, PriceKind::Catalogue);
        addPrice(record, modification, PriceKind::User);
    }
    // New records know nothing of the choice in the lists, so it is applied again; this also has
    // the grid populated.
    filter();
}

void CCostModDlg::filter()
{
    const qint64 model = GetComboSelectedId(*m_model);
    const qint64 maker = GetComboSelectedId(*m_maker);
    const auto isShown = [&](const __MOD_MOD& modification) {
        // A chosen model decides alone. Otherwise the maker is found through the modification's
        // model, and a modification whose model is not in `m_models` shows only while no maker is
        // chosen.
        if (model != 0)
            return modification.MODELS_ID == model;
        const __MODELS* its = m_models.GetById(modification.MODELS_ID);
        return maker == 0 || (its && its->FIRMS_ID == maker);
    };
    for (const auto& record : m_grid->records())
        record->setVisible(isShown(*record->source<__MOD_MOD>()));
    m_grid->Populate();
}

void CCostModDlg::chooseMaker()
{
    // Refilling leaves the empty entry selected, so `filter` then shows all models of the maker
    // and not the one chosen before.
    fillModels();
    filter();
}

void CCostModDlg::fillModels()
{
    const qint64 maker = GetComboSelectedId(*m_maker);
    m_model->clear();
    m_model->addItem(QString(), qint64{0});
    for (const __MODELS& model : m_models) {
        if (maker == 0 || model.FIRMS_ID == maker)
            m_model->addItem(model.NAME, model.ID);
    }
}

void CCostModDlg::chooseModel()
{
    const __MODELS* model = m_models.GetById(GetComboSelectedId(*m_model));
    // Setting the list from code does not emit `activated`, so `chooseMaker` does not run and the
    // model just chosen is kept.
    if (model && GetComboSelectedId(*m_maker) == 0)
        SelectComboItemById(*m_maker, model->FIRMS_ID); // the models offered stay as they are
    filter();
}

bool CCostModDlg::SaveChanges()
{
    bool stored = false;
    workOnRows([this, &stored] { // the shown rows take their prices' new IDs
        CTransactionGuard guard(fb::Access::Write);
        SavePrices(kVehiclePricesTable, m_modifications);
        stored = guard.commit();
    });
    // Without a commit the rows keep their states, so they still count as changed and can be saved
    // again.
    if (!stored)
        return false;
    m_modifications.ResetRowStates();
    // The records were made with the old states, so they are rebuilt to show the reset ones.
    fillGrid();
    return true;
}

void CCostModDlg::DropChanges()
{
    if (!HasChanges())
        return;
    // Reading the stored prices again replaces the edited ones and resets the row states.
    loadPrices();
    fillGrid();
}

void CCostModDlg::OnCurrencyChanged()
{
    // `currency()` already gives the new choice here, and `chooseCurrency` has dealt with unsaved
    // edits before this call.
    loadPrices();
    fillGrid();
}

} // namespace

void ShowCostModDlg()
{
    ShowPriceList(Command::VehiclePrices,
                  [] { return std::make_unique<CCostModDlg>(CMainFrame::instance()); });
}
