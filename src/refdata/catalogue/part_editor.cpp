/*
 * Edits the number, name, prices and applicability of one part and stores them in a single write
 * transaction. m_prices holds the prices of all currencies, while the grid shows those in
 * m_moneyId and is rebuilt by FillPricesGrid after each change. m_tickedModels decides which
 * modifications are listed and m_ticked which of them are checked; the trees are drawn from these
 * sets and report ticks back into them. Edits stay in the dialog until Save, which works on copies
 * and hands them to *m_part and m_prices only after the commit.
 */
#include "refdata/catalogue/part_editor.h"

#include "db/access_mode.h"
#include "db/column_widths.h"
#include "db/database_work.h"
#include "db/records.h"
#include "reports/dialog_layout.h"
#include "shared/check_tree.h"
#include "shared/grid/report_control.h"
#include "shell/main_frame.h"
#include "shell/row_combos.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr QSize kMinimumSize(640, 600);

// Grid column indices, in the order in which pricesGroup adds the columns and FillPricesGrid the
// items.
enum PriceColumn { Status, Source, Price, Date };

using CheckState = CCheckTreeCtrl::CheckState;

// A temporary row with nothing but the ID answers the question, so the source need not be looked
// up in m_sources.
bool isUserSource(qint64 sourceId)
{
    return __PRICE_SOURCE{.ID = sourceId}.IsUserSource();
}

/// A price's source, chosen among the user's sources of its currency that no other price of it has.
class SourceItem final : public CItemCombo {
public:
    // The combo edits SOURCE_OR_PROFILE_ID in place, and the item keeps references to the price
    // and both lists, so these must outlive the grid record.
    SourceItem(__PART_PRICE& price, const CVectorOfPtr<__PRICE_SOURCE>& sources,
               const CVectorOfPtr<__PART_PRICE>& prices)
        : CItemCombo(&price.SOURCE_OR_PROFILE_ID), m_price(price), m_sources(sources), m_prices(prices)
    {
    }

    // Searches all sources, not just those on offer, so a price from a source that is not the
    // user's still shows its name.
    QString caption(const ItemPlace& = {}) const override { return FindNameById(m_sources, GetValue()); }

    GridChoices choices(const CReportColumn&) const override
    {
        // The price itself is left out, so its present source stays on offer, and so are deleted
        // prices, whose source becomes free again.
        const auto taken = [&](qint64 sourceId) {
            return std::ranges::any_of(m_prices, [&](const __PART_PRICE& other) {
                return &other != &m_price && !other.isDeleted() && other.MONEY_ID == m_price.MONEY_ID &&
                       other.SOURCE_OR_PROFILE_ID == sourceId;
            });
        };
        GridChoices offered;
        for (const __PRICE_SOURCE& source : m_sources) {
            // A source with MONEY_ID 0 serves any currency. For a price in currency 2, user
            // sources with MONEY_ID 0 or 2 are offered and one with 3 is not.
            if (source.IsUserSource() && (source.MONEY_ID == 0 || source.MONEY_ID == m_price.MONEY_ID) &&
                !taken(source.ID))
                offered.append({source.NAME, source.ID});
        }
        return offered;
    }

private:
    const __PART_PRICE& m_price;
    const CVectorOfPtr<__PRICE_SOURCE>& m_sources;
    const CVectorOfPtr<__PART_PRICE>& m_prices;
};

} // namespace

CPartsEditorDlg::CPartsEditorDlg(qint64 modModId, qint64 moneyId, __PARTS* part, QWidget* parent)
    : CHelpDlg(DialogId::PartEditor, parent), m_part(part), m_moneyId(moneyId),
      m_name(limitedEdit("name", column_width::kLongName)), m_currency(new QComboBox),
      m_grid(new CReportControl), m_add(nullptr), m_delete(nullptr), m_modelsTree(new CCheckTreeCtrl),
      m_modificationsTree(new CCheckTreeCtrl)
{
    // Without a part from the caller the dialog owns one in m_newPart. From here on m_part is not
    // null, and an ID of 0 marks the part as new.
    if (!m_part)
        m_part = &m_newPart.emplace();
    setObjectName("partEditor");
    setWindowTitle(m_part->ID == 0 ? "Новая деталь" : "Параметры детали");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Parts));
    rememberPlacement("CPartsEditorDlg");
    setMinimumSize(kMinimumSize);

    auto* fields = new QFormLayout;
    fields->addRow("Номер детали", numberRow());
    fields->addRow("Наименование", m_name);

    m_modelsTree->setObjectName("models");
    m_modificationsTree->setObjectName("modifications");
    m_modificationsTree->setRootIsDecorated(false); // a flat list
    auto* trees = new QHBoxLayout;
    for (auto [tree, title] :
         {std::pair{m_modelsTree, "Семейства АМТС"}, {m_modificationsTree, "Модели АМТС"}}) {
        auto* group = new QGroupBox(title);
        (new QVBoxLayout(group))->addWidget(tree);
        trees->addWidget(group);
    }

    auto* buttons = new QHBoxLayout;
    m_save = addDialogButtons(*buttons, *this, helpButton(), {"save", "Сохранить"}, {"cancel", "Отмена"});
    m_save->setEnabled(CurrentAccessMode != AccessMode::Viewer);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(pricesGroup(), 1);
    layout->addLayout(trees, 1);
    layout->addLayout(buttons);

    runDatabaseWork([&] { loadLists(modModId); });
    FillMoneyCombo(*m_currency, m_moneyId);
    // Read back from the combo, so that the grid and new prices follow the currency it really
    // shows, whatever moneyId was passed.
    m_moneyId = GetComboSelectedId(*m_currency);
    if (m_part->ID != 0) {
        m_edits.modelCode->setText(m_part->CHNMOD);
        m_edits.number->setText(m_part->CHN);
        m_edits.suffix->setText(m_part->CHNSYF);
        m_name->setText(m_part->GetDisplayName());
    }
    // Covers the number, name and both trees. The price grid is not included, since FillPricesGrid
    // decides row by row.
    const bool editable = isEditable();
    for (QLineEdit* edit : {m_edits.modelCode, m_edits.number, m_edits.suffix, m_name})
        edit->setReadOnly(!editable);
    m_modelsTree->setReadOnly(!editable);
    m_modificationsTree->setReadOnly(!editable);

    FillPricesGrid();
    // Ticked models are not stored but derived: if modification 70 of model 12 is ticked, model 12
    // is too. Both trees read m_tickedModels, so this has to come before they are filled.
    for (const __MOD_MOD& modification : m_vehicles.modifications) {
        if (m_ticked.contains(modification.ID))
            m_tickedModels.insert(modification.MODELS_ID);
    }
    FillModificationsTree();
    FillModelsTree();

    // Connected after the first filling, so that inserting items and ticks does not run the
    // handlers.
    connect(m_currency, &QComboBox::activated, this, &CPartsEditorDlg::OnCurrencyChanged);
    connect(m_modelsTree, &CCheckTreeCtrl::checkStateChanging, this,
            [this](QTreeWidgetItem* item, CheckState state) {
                OnModelChecking(item, state == CheckState::Checked);
            });
    connect(m_modificationsTree, &CCheckTreeCtrl::checkStateChanging, this,
            [this](QTreeWidgetItem* item, CheckState state) {
                OnModificationChecking(item, state == CheckState::Checked);
            });
    // The grid items have already written the new value into the price; the record's source leads
    // back to that element of m_prices.
    connect(m_grid, &CReportControl::valueChanged, this, [this](const GridCell& cell, const QString&) {
        if (auto* price = cell.record->source<__PART_PRICE>())
            OnPriceChanged(cell.column, *price);
    });
    connect(m_grid, &CReportControl::focusChanged, this, &CPartsEditorDlg::updateButtons);
    m_edits.modelCode->setFocus();
}

CPartsEditorDlg::~CPartsEditorDlg() = default;

QWidget* CPartsEditorDlg::numberRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    m_edits.modelCode->setToolTip("Код модели");
    m_edits.suffix->setToolTip("Суффикс");
    layout->addWidget(m_edits.modelCode, 3);
    layout->addWidget(new QLabel("-"));
    layout->addWidget(m_edits.number, 3);
    layout->addWidget(new QLabel("-"));
    layout->addWidget(m_edits.suffix, 2);
    layout->addStretch(2);
    return row;
}

// Creates m_add and m_delete, which are null until then, so updateButtons and FillPricesGrid must
// not run before this call.
QWidget* CPartsEditorDlg::pricesGroup()
{
    m_currency->setObjectName("currency");
    auto* currencyLabel = new QLabel("Валюта");
    currencyLabel->setBuddy(m_currency);

    m_add = commandButton(*this, "addPrice", "Добавить", Command::Add);
    m_delete = commandButton(*this, "deletePrice", "Удалить", Command::Remove);
    connect(m_add, &QPushButton::clicked, this, &CPartsEditorDlg::OnAddPrice);
    connect(m_delete, &QPushButton::clicked, this, &CPartsEditorDlg::OnDeletePrices);

    m_grid->setObjectName("prices");
    m_grid->AddStatusColumn();
    m_grid->AddColumn({.caption = "Источник", .width = 110, .autoSize = true, .editable = true});
    m_grid->AddColumn({.caption = "Цена", .width = 90, .alignment = Qt::AlignRight, .editable = true});
    m_grid->AddColumn({.caption = "Дата цены", .width = 70, .alignment = Qt::AlignHCenter, .editable = true});
    // Rows keep the order of m_prices; OnAddPrice relies on this to find the new price in the last
    // row.
    m_grid->setSortable(false);
    m_grid->SetEditable(true);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEmptyText("Цены на деталь в данной валюте отсутствуют.");

    auto* top = new QHBoxLayout;
    top->addWidget(currencyLabel);
    top->addWidget(m_currency, 1);
    top->addStretch(1);
    top->addWidget(m_add);
    top->addWidget(m_delete);

    auto* group = new QGroupBox("Цены на деталь");
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(top);
    layout->addWidget(m_grid);
    return group;
}

void CPartsEditorDlg::loadLists(qint64 modModId)
{
    const CTransactionGuard guard(fb::Access::Read);
    m_currencies = AcquireMoneyCache();
    m_vehicles.load();
    m_sources = selectRows(_PRICE_SOURCE());

    // A new part has no links or prices to read; at most the modification the dialog was opened
    // for is ticked.
    if (m_part->ID == 0) {
        if (modModId != 0)
            m_ticked.insert(modModId);
        return;
    }
    _PARTS_MOD links({.PARTS_ID = m_part->ID});
    DbSelect(links);
    m_ticked = links.ModModIds;
    _PARTS stored;
    stored.Mode = PartsMode::FoundWithPrices;
    stored.FoundIds = {m_part->ID};
    if (DbSelect(stored)) {
        // The source is passed a second time beside the price, so that the stored one stays known
        // while the combo changes SOURCE_OR_PROFILE_ID.
        for (const __ITEM_MONEY& price : stored.Rows[0].PriceList)
            m_prices.append({price, price.SOURCE_OR_PROFILE_ID});
    }
}

// Builds two levels, makers with their models below. A maker's item is made when its first model
// turns up, so makers without models do not appear.
void CPartsEditorDlg::FillModelsTree()
{
    m_modelsTree->clear();
    for (const __MODELS& model : m_vehicles.models) {
        const __FIRMS* maker = m_vehicles.makers.GetById(model.FIRMS_ID);
        if (!maker)
            continue;
        // An item made earlier is reused, so the models of one maker need not stand together in
        // the list.
        QTreeWidgetItem* makerItem = m_modelsTree->FindItemById(maker->ID, 0);
        if (!makerItem) {
            makerItem = m_modelsTree->InsertCheckItem(maker->NAME, nullptr, CheckState::None);
            m_modelsTree->SetItemId(makerItem, maker->ID);
        }
        const bool ticked = m_tickedModels.contains(model.ID);
        QTreeWidgetItem* item = m_modelsTree->InsertCheckItem(
            model.NAME, makerItem, ticked ? CheckState::Checked : CheckState::Unchecked);
        m_modelsTree->SetItemId(item, model.ID);
        // Makers with a ticked model are opened so that the ticks can be seen at once.
        if (ticked)
            makerItem->setExpanded(true);
    }
}

// Redraws the list from m_tickedModels and m_ticked without changing either. Ticks under an
// unticked model have no item here, and because Save collects the checked IDs from this tree, they
// are not stored.
void CPartsEditorDlg::FillModificationsTree()
{
    m_modificationsTree->clear();
    for (const __MOD_MOD& modification : m_vehicles.modifications) {
        if (!m_tickedModels.contains(modification.MODELS_ID))
            continue;
        QTreeWidgetItem* item = m_modificationsTree->InsertCheckItem(
            modification.NAME, nullptr,
            m_ticked.contains(modification.ID) ? CheckState::Checked : CheckState::Unchecked);
        m_modificationsTree->SetItemId(item, modification.ID);
    }
}

void CPartsEditorDlg::OnModelChecking(QTreeWidgetItem* item, bool checked)
{
    if (!item->parent())
        return; // a maker
    // The state comes from the signal, which announces a change, so the set is updated from it and
    // not from the item.
    if (checked)
        m_tickedModels.insert(CCheckTreeCtrl::itemId(item));
    else
        m_tickedModels.erase(CCheckTreeCtrl::itemId(item));
    // Has to follow the update of m_tickedModels, which decides what is listed.
    FillModificationsTree();
}

void CPartsEditorDlg::OnModificationChecking(QTreeWidgetItem* item, bool checked)
{
    if (checked)
        m_ticked.insert(CCheckTreeCtrl::itemId(item));
    else
        m_ticked.erase(CCheckTreeCtrl::itemId(item));
}

// A new price can be edited and deleted whatever its source; one already stored only if its source
// is the user's.
bool CPartsEditorDlg::isEditablePrice(const __PART_PRICE& price) const
{
    return price.RowState == RowState::New || isUserSource(price.SOURCE_OR_PROFILE_ID);
}

// Rebuilds the rows for the current currency. Records and their items point into m_prices, so
// after the list has changed this must run before the grid is used again.
void CPartsEditorDlg::FillPricesGrid()
{
    // Keeps the position, so that a refill after an edit does not throw the user back to the top.
    m_grid->ClearRecords(GridPosition::Keep);
    for (__PART_PRICE& price : m_prices) {
        if (price.MONEY_ID != m_moneyId)
            continue;
        CListRecord& record = m_grid->AddListRecord();
        record.setSource(&price);
        CItemStatus& status = record.AddStatusItem(&price.RowState);
        // Just unchanged rows get the user icon; on the others it would hide what the status item
        // shows of RowState.
        if (price.RowState == RowState::Unchanged && isUserSource(price.SOURCE_OR_PROFILE_ID))
            status.setIcon(GridIcon::UserRow);
        record.add<SourceItem>(price, m_sources, m_prices);
        // The cost and date items take pointers, so an edit in the grid lands directly in
        // m_prices.
        record.AddNumberItem(&price.COST_0);
        record.AddDateItem(&price.DATE_0);
        // A price marked deleted that is still listed can no longer be edited.
        record.setEditable(isEditablePrice(price) && !price.isDeleted());
    }
    m_grid->Populate();
    updateButtons();
}

// OnAddPrice creates a price with source kFirstUserId, and a currency may hold one live price per
// source. Adding is therefore blocked after an add until that price is given another source or
// deleted.
void CPartsEditorDlg::updateButtons()
{
    m_add->setEnabled(std::ranges::none_of(m_prices, [&](const __PART_PRICE& price) {
        return price.MONEY_ID == m_moneyId && !price.isDeleted() &&
               price.SOURCE_OR_PROFILE_ID == __PRICE_SOURCE::kFirstUserId;
    }));
}

// Only the view changes: edits made in the other currency stay in m_prices and are saved along
// with the rest.
void CPartsEditorDlg::OnCurrencyChanged()
{
    m_moneyId = GetComboSelectedId(*m_currency);
    FillPricesGrid();
}

void CPartsEditorDlg::OnAddPrice()
{
    __PART_PRICE price;
    price.RowState = RowState::New;
    price.MONEY_ID = m_moneyId;
    // Still 0 for a new part; Save puts in the real ID once the part is stored.
    price.ITEM_ID = m_part->ID;
    price.SOURCE_OR_PROFILE_ID = __PRICE_SOURCE::kFirstUserId;
    price.DATE_0 = QDate::currentDate();
    m_prices.append(price);
    FillPricesGrid();
    // The price was appended last, has the shown currency and the grid is unsorted, so it is the
    // last row. The focus goes to the cost, the one value still to be typed.
    m_grid->focusCell(m_grid->rowCount() - 1, Price);
    m_grid->setFocus();
}

void CPartsEditorDlg::OnDeletePrices()
{
    for (const auto& record : m_grid->selectedRecords()) {
        // Prices that may not be edited are passed over silently when they are part of the
        // selection.
        if (auto* price = record->source<__PART_PRICE>(); price && isEditablePrice(*price))
            m_prices.markDeleted(*price);
    }
    // Refilled only after the loop, because clearing the grid would take away the records being
    // walked.
    FillPricesGrid();
}

void CPartsEditorDlg::OnPriceChanged(int column, __PART_PRICE& price)
{
    // Typing a cost into an undated price dates it today. A date already there is kept, and an
    // edit in another column does not fill it in.
    if (column == Price && IsEmptyDate(price.DATE_0))
        price.DATE_0 = QDate::currentDate();
    // Shows the filled-in date and the new row state, and lets updateButtons react to a changed
    // source.
    FillPricesGrid();
}

// If Save fails, the dialog stays open with the entries as they are.
void CPartsEditorDlg::accept()
{
    if (Save())
        CHelpDlg::accept();
}

bool CPartsEditorDlg::Save()
{
    // A value still being typed in an open grid editor has to reach m_prices before the prices are
    // copied below.
    CReportControl::commitEditors(*this);
    if (CurrentAccessMode == AccessMode::Viewer)
        return false;
    // All changes go into this copy. *m_part keeps the old values, which the number check below
    // compares against, until the commit has succeeded.
    __PARTS part = *m_part;
    const bool editable = isEditable();
    const std::vector<qint64> fitting = m_modificationsTree->GetCheckedIds();
    // For a part that is not editable, checks, part row and links are all skipped and just the
    // prices are written.
    if (editable) {
        const QString modelCode = m_edits.modelCode->text().trimmed();
        const QString number = m_edits.number->text().trimmed();
        const QString suffix = m_edits.suffix->text().trimmed();
        if (number.isEmpty()) {
            ShowTaskMessage("Введите среднюю часть номера детали.");
            return false;
        }
        if (m_name->text().trimmed().isEmpty()) {
            ShowTaskMessage("Введите наименование детали.");
            return false;
        }
        if (fitting.empty()) {
            ShowTaskMessage("Укажите применяемость детали.");
            return false;
        }
        if (part.ID == 0 || modelCode != part.CHNMOD || number != part.CHN || suffix != part.CHNSYF) {
            part.FULL_NUM.clear(); // it would go on showing the old number
            part.CHNMOD = modelCode;
            part.CHN = number;
            part.CHNSYF = suffix;
        }
        part.NAME = m_name->text().trimmed();
    }

    // IDs are changed in a copy, so a failed save leaves m_prices untouched for another try.
    CVectorOfPtr<__PART_PRICE> prices = m_prices;
    const bool stored = databaseWork([&] {
        CTransactionGuard guard(fb::Access::Write);
        // The number is looked up only for a new part or a changed number, so saving a mere change
        // of name or price skips the search. It runs inside the write transaction, before anything
        // is written.
        if (editable && (part.ID == 0 || part.CHNMOD != m_part->CHNMOD || part.CHN != m_part->CHN ||
                         part.CHNSYF != m_part->CHNSYF)) {
            if (FindPartIdByNumber(part.CHNMOD, part.CHN, part.CHNSYF, part.ID) != 0) {
                ShowTaskMessage("Деталь с таким номером уже существует.",
                                "Пожалуйста, введите другой номер.");
                return false;
            }
        }
        if (editable) {
            // Comes first because the links and prices below carry part.ID, which a new part gets
            // only by being stored.
            if (!storeRow(_PARTS(), part))
                return false;
            _PARTS_MOD links({.PARTS_ID = part.ID});
            // The links are replaced as a whole: with modifications 4 and 9 ticked, the old links
            // go and two are inserted. A failure halfway returns before the commit.
            if (!DbDelete(links))
                return false;
            for (const qint64 modModId : fitting) {
                _PARTS_MOD link({.PARTS_ID = part.ID, .MOD_MOD_ID = modModId});
                if (!DbInsert(link))
                    return false;
            }
        }
        for (__PART_PRICE& price : prices)
            price.ITEM_ID = part.ID;
        // The commit comes last and only if the prices were saved, so part, links and prices are
        // stored together or not at all.
        return SavePartPrices(prices) && guard.commit();
    });
    if (!stored)
        return false;

    // What was written now counts as stored, so the row states are reset before the copy is handed
    // back.
    prices.ResetRowStates();
    part.PriceList.Clear();
    for (__PART_PRICE& price : prices) {
        // The stored source catches up with the chosen one, which is the reference for the next
        // change of source.
        price.StoredSourceId = price.SOURCE_OR_PROFILE_ID;
        part.PriceList.append(price);
    }
    part.PriceList.sort(PriceOrder); // the first price of a currency is the one that counts
    *m_part = part;
    m_prices = prices;
    return true;
}
