/*
 * Lists the catalogue's materials with their prices in one currency, and saves edited prices and
 * marked deletions together. `m_materials` holds the whole catalogue, while `m_shown` decides
 * which rows `fillGrid` puts into the grid, so a search hides rows without losing their edits.
 * `m_storedPrices` remembers which materials have a price in the database, which `SaveChanges`
 * needs to tell a new price from a changed one. Changes of currency and dropped edits go through
 * `loadPrices` and then `fillGrid`. Grid records point into `m_materials`, so they must be rebuilt
 * when its rows are replaced.
 */
#include "refdata/prices/materials_price_list.h"

#include "db/column_widths.h"
#include "db/database_work.h"
#include "db/filters.h"
#include "db/records.h"
#include "db/tables/materials.h"
#include "db/tables/named_lists.h"
#include "refdata/catalogue/material_editor.h"
#include "refdata/prices/price_list_window.h"
#include "shared/icon_button.h"
#include "shell/main_frame.h"
#include "shell/tool_button.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <set>

namespace {

/// Pixels at the start: the longest material names unclipped.
constexpr QSize kInitialSize(920, 600);

constexpr auto kInUseText = "Материал уже используется, поэтому не может быть удалён.";

// Grid positions: `addColumns` and `fillGrid` must add their columns and items in this order, and
// `kPriceColumns` tells the shared price editing where cost and date are.
enum Column { Group, Status, Name, Description, Unit, Cost, Date };
constexpr PriceColumns kPriceColumns{.cost = Cost, .date = Date};

/// The materials of the catalogue, grouped, with their prices in one currency at a time. Prices are edited in
/// the grid and the user's own materials marked for deletion until "Сохранить"; the material editor stores
/// what it changes at once.
class CCostMatsDlg final : public CPriceListDlg {
public:
    explicit CCostMatsDlg(QWidget* parent);

private:
    // Looks at the whole catalogue, so an edited row that a search has hidden still counts.
    bool HasChanges() const override { return m_materials.HasChangedRows(); }
    bool SaveChanges() override;
    void DropChanges() override;
    void OnCurrencyChanged() override;

    void addColumns();
    QWidget* buildList();
    void loadPrices();
    /// Of every material, after the prices were read or saved.
    void pricesAreStored();
    /// The material's price in the currency, or its lack, is as in the database.
    void priceIsStored(const __MATERIALS& material);
    void fillGrid();
    __MATERIALS* focusedMaterial() const;
    void updateButtons();
    void OnSearch();
    void OnAdd();
    void OnDelete();
    void OnModify();

    // Held as a member so that the lease lasts as long as the dialog, which asks for unit names at
    // every filling of the grid.
    CacheLease m_units;
    CVectorOfPtr<__MATERIALS> m_materials; ///< the whole catalogue
    CVectorOfPtr<__ID_NAME> m_groups;
    std::set<qint64> m_shown;        ///< what passed the last search, and what was created since
    std::set<qint64> m_storedPrices; ///< the materials that have a price in the currency in the database

    QLineEdit* m_name;
    QLineEdit* m_description;
    QGroupBox* m_list;
    CReportControl* m_grid;
    // Null until `buildList` creates the button; `updateButtons` must not run before that.
    QPushButton* m_delete = nullptr;
};

CCostMatsDlg::CCostMatsDlg(QWidget* parent)
    : CPriceListDlg(DialogId::MaterialPrices, Command::Materials, CurrencyChoice::LeavesEdits, parent),
      m_name(new QLineEdit(this)), m_description(new QLineEdit(this)), m_list(new QGroupBox(this)),
      m_grid(new CReportControl(this))
{
    setObjectName("materialPrices");
    setWindowTitle("Стоимость материалов");
    rememberPlacement("CCostMatsDlg");
    addColumns();
    editPrices<__MATERIALS>(*m_grid, kPriceColumns);
    connect(m_grid, &CReportControl::focusChanged, this, &CCostMatsDlg::updateButtons);
    connect(m_grid, &CReportControl::rowActivated, this, &CCostMatsDlg::OnModify);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildList(), 1);
    layout->addLayout(buttonRow());
    resize(kInitialSize);

    workOnRows([this] {
        const CTransactionGuard guard(fb::Access::Read);
        m_units = AcquireUnitCodesCache();
        m_materials = selectRows(_MATERIALS());
        m_groups = selectRows(_ID_NAME("GROUP_MATS"));
    });
    // Comes before `loadPrices`, which reads the prices in the selected currency.
    showCurrencies();
    loadPrices();
    // Until the first search everything is shown.
    for (const __MATERIALS& material : m_materials)
        m_shown.insert(material.ID);
    fillGrid();
}

void CCostMatsDlg::addColumns()
{
    m_grid->setObjectName("materials");
    // Hidden, since its text serves only to group the rows; the grouping is set below.
    m_grid->AddColumn({.caption = "Группа", .width = 50, .visible = false});
    m_grid->AddStatusColumn();
    m_grid->AddColumn({.caption = "Наименование", .width = 150, .autoSize = true});
    m_grid->AddColumn({.caption = "Описание", .width = 250, .autoSize = true});
    m_grid->AddColumn({.caption = "Ед. измер.", .width = 90});
    m_grid->AddColumn({.caption = "Цена", .width = 80, .alignment = Qt::AlignRight, .editable = true});
    m_grid->AddColumn({.caption = "Дата", .width = 60, .alignment = Qt::AlignCenter, .editable = true});
    m_grid->setGrouping({Group});
    m_grid->setSortColumn(Name);
    m_grid->SetEditable(true);
    m_grid->setEnterActivates(false); // Enter saves
}

QWidget* CCostMatsDlg::buildList()
{
    m_name->setObjectName("name");
    m_name->setMaxLength(column_width::kName);
    m_description->setObjectName("description");
    m_description->setMaxLength(column_width::kLongName);
    m_list->setObjectName("list");

    auto* tools = new QHBoxLayout;
    // Each label is the buddy of its edit, and the two edits share the free width equally.
    for (auto [edit, caption] : {std::pair{m_name, "Наименование"}, {m_description, "Описание"}}) {
        auto* label = new QLabel(caption);
        label->setBuddy(edit);
        tools->addWidget(label);
        tools->addWidget(edit, 1);
    }
    connect(addToolButton(*tools, *this, "search", Command::Find, "Искать"), &QPushButton::clicked, this,
            &CCostMatsDlg::OnSearch);
    tools->addSpacing(12);
    // A viewer sees a material's parameters by a double click on its row, and changes nothing.
    QPushButton* add = addToolButton(*tools, *this, "add", Command::Add, {}, "Новый материал");
    connect(add, &QPushButton::clicked, this, &CCostMatsDlg::OnAdd);
    m_delete = addToolButton(*tools, *this, "delete", Command::Remove, {}, "Удалить материал");
    connect(m_delete, &QPushButton::clicked, this, &CCostMatsDlg::OnDelete);
    QPushButton* modify =
        addToolButton(*tools, *this, "modify", Command::Modify, {}, "Изменить параметры материала");
    connect(modify, &QPushButton::clicked, this, &CCostMatsDlg::OnModify);
    // The delete button is missing here because its state depends on the focused row too;
    // `updateButtons` sets it.
    for (QPushButton* writes : {add, modify})
        writes->setEnabled(!isReadOnly());

    // The currency in the list's frame, as in the other price lists.
    auto* currency = new QHBoxLayout;
    currency->addWidget(currencyLabel());
    currency->addWidget(currencyList());
    currency->addStretch();
    auto* inList = new QVBoxLayout(m_list);
    inList->addLayout(currency);
    inList->addLayout(tools);
    inList->addWidget(m_grid);
    return m_list;
}

void CCostMatsDlg::loadPrices()
{
    _ITEM_MONEY prices(kMaterialPricesTable, {.MONEY_ID = currency()});
    // The prices arrive keyed by material ID, so the loop below finds each one without searching a
    // list.
    prices.Mode = PriceMode::ByItem;
    workOnRows([&] {
        const CTransactionGuard guard(fb::Access::Read);
        DbSelect(prices);
    });
    for (__MATERIALS& material : m_materials) {
        const auto price = prices.PricesByItem.find(material.ID);
        // A material without a price in this currency is emptied, or it would keep the price of
        // the currency shown before.
        material.Price = price != prices.PricesByItem.end() ? std::optional(price->second) : std::nullopt;
        // This clears deletion marks as well as price edits, which `DropChanges` relies on.
        material.RowState = RowState::Unchanged;
    }
    // What was just read is by definition what the database holds.
    pricesAreStored();
}

void CCostMatsDlg::pricesAreStored()
{
    m_storedPrices.clear();
    for (const __MATERIALS& material : m_materials)
        priceIsStored(material);
}

// Handles one material, for use after the editor has stored it; the other materials may have
// unsaved edits, so their entries must stay as they are.
void CCostMatsDlg::priceIsStored(const __MATERIALS& material)
{
    if (material.Price)
        m_storedPrices.insert(material.ID);
    else
        m_storedPrices.erase(material.ID);
}

void CCostMatsDlg::fillGrid()
{
    m_grid->ClearRecords(GridPosition::Keep);
    for (__MATERIALS& material : m_materials) {
        if (!m_shown.contains(material.ID))
            continue;
        CListRecord& record = m_grid->AddListRecord();
        // The record keeps a pointer to the row in `m_materials`; `focusedMaterial` gets the row
        // back through it.
        record.setSource(&material);
        // The ID lets `OnAdd` find the record of a new material.
        record.SetRecordID(material.ID);
        record.AddTextItem(FindNameById(m_groups, material.GROUP_ID));
        record.AddStatusItem(shownState(material.RowState));
        record.AddTextItem(material.NAME);
        record.AddTextItem(material.FULL_NAME);
        record.AddTextItem(GetUnitCodeName(material.UNIT_CODES_ID, UnitText::Full));
        addPrice(record, material, PriceKind::Catalogue);
    }
    m_grid->Populate();
    // The total is that of the catalogue, not of the rows that passed the search.
    m_list->setTitle(QString("Список материалов (всего: %1)").arg(m_materials.size()));
    updateButtons();
}

// Null when no record has the focus, so callers have to test it.
__MATERIALS* CCostMatsDlg::focusedMaterial() const
{
    const CListRecord* record = m_grid->GetFocusedRecord();
    return record ? record->source<__MATERIALS>() : nullptr;
}

void CCostMatsDlg::updateButtons()
{
    const __MATERIALS* material = focusedMaterial();
    // Only the user's own materials can be deleted, and only where storing is allowed. `OnDelete`
    // tests the same conditions.
    m_delete->setEnabled(material && material->IS_USER != 0 && !isReadOnly());
}

// Changes only the set of visible IDs. Rows that fail the filter stay in `m_materials` with their
// edits and marks, and are saved with the rest.
void CCostMatsDlg::OnSearch()
{
    TextFilter filter;
    filter.AddTextFilterPattern(m_name->text().trimmed());
    filter.AddTextFilterPattern(m_description->text().trimmed());
    m_shown.clear();
    for (const __MATERIALS& material : m_materials) {
        // Name and description are passed to the filter together, along with the patterns from
        // both edits.
        if (!filter.FailsTextFilter({material.NAME, material.FULL_NAME}))
            m_shown.insert(material.ID);
    }
    fillGrid();
}

void CCostMatsDlg::OnAdd()
{
    // A null material makes the editor create a new one, priced in the currency shown.
    CMaterialEditorDlg editor(nullptr, currency(), this);
    if (editor.exec() != QDialog::Accepted)
        return;
    const __MATERIALS& material = m_materials.append(editor.material());
    m_shown.insert(material.ID); // whatever the search
    priceIsStored(material);
    fillGrid();
    // The grid has to be filled first, or there would be no record with this ID.
    m_grid->FocusRecordById(material.ID);
}

void CCostMatsDlg::OnDelete()
{
    __MATERIALS* material = focusedMaterial();
    if (!material || material->IS_USER == 0 || isReadOnly())
        return; // the catalogue's materials stay
    // The trial tells the user at once that a material is in use, instead of at saving. If it
    // succeeds, the row is only marked; `SaveChanges` does the deleting.
    if (!databaseWork([id = material->ID] {
            _MATERIALS trial({.ID = id});
            return DbTrialDelete(trial, kInUseText);
        }))
        return;
    material->RowState = RowState::Deleted;
    // The state is set on the row, which will be saved, and on the record, which is drawn. That
    // spares refilling the grid.
    m_grid->GetFocusedRecord()->SetRowState(RowState::Deleted);
    m_grid->redraw();
}

void CCostMatsDlg::OnModify()
{
    // The editor gets the row itself, so the refilled grid shows what it changed.
    __MATERIALS* material = focusedMaterial();
    if (!material || CMaterialEditorDlg(material, currency(), this).exec() != QDialog::Accepted)
        return;
    // The editor may have stored a first price or removed one, and a later save must know which.
    priceIsStored(*material);
    fillGrid();
}

bool CCostMatsDlg::SaveChanges()
{
    // The work is done on a copy, so after a failure the shown rows keep their edits, states and
    // marks.
    CVectorOfPtr<__MATERIALS> materials = m_materials;
    for (__MATERIALS& material : materials) {
        // An edit that took back a deletion made the row Changed, also when its price was never stored.
        if (material.RowState == RowState::Changed && !m_storedPrices.contains(material.ID))
            material.RowState = RowState::New;
    }
    // Prices and deletions share one transaction. A material that cannot be deleted returns false
    // before the commit, so the prices are not saved without it.
    const bool stored = databaseWork([&] {
        CTransactionGuard guard(fb::Access::Write);
        if (!SavePrices(kMaterialPricesTable, materials))
            return false;
        for (const __MATERIALS& material : materials) {
            // The ID is enough to name the row to delete.
            _MATERIALS row({.ID = material.ID});
            if (material.isDeleted() && !DbDelete(row, kInUseText)) // its prices go with it
                return false;
        }
        return guard.commit();
    });
    if (!stored)
        return false;
    // Reads the deletion marks, so it must come before the row states are reset.
    for (const __MATERIALS& material : materials) {
        if (material.isDeleted())
            m_shown.erase(material.ID);
    }
    materials.ResetRowStates();
    // The grid's records point to the rows replaced here; `fillGrid` below makes new ones.
    m_materials = std::move(materials);
    // The saved prices are now the stored ones, and the deleted materials leave the set.
    pricesAreStored();
    fillGrid();
    return true;
}

void CCostMatsDlg::DropChanges()
{
    if (!HasChanges())
        return;
    // Reading the prices again undoes price edits and deletion marks together. The search result
    // stays.
    loadPrices();
    fillGrid();
}

void CCostMatsDlg::OnCurrencyChanged()
{
    // The rows and the search result stay; only the prices, their states and the set of stored
    // prices are renewed.
    loadPrices();
    fillGrid();
}

} // namespace

void ShowCostMatsDlg()
{
    // The window is created inside the function passed on, with the main frame as its parent.
    ShowPriceList(Command::MaterialPrices,
                  [] { return std::make_unique<CCostMatsDlg>(CMainFrame::instance()); });
}
