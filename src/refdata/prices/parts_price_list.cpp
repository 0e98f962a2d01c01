/*
 * Looks up parts and shows them in a grid that creates its rows on demand. A search keeps the IDs
 * it found in `m_found` and reads only the first parts into `m_cache`; a row drawn without a
 * cached part queues `readWanted`, which reads another batch and redraws. The cache is keyed by ID
 * and outlives a search, so edits and marks on a part stay with it. Deletions are tried at once
 * but only collected in `m_deleted` until `SaveChanges` carries them out in one transaction.
 */
#include "refdata/prices/parts_price_list.h"

#include "db/column_widths.h"
#include "db/database_work.h"
#include "db/errors.h"
#include "db/filters.h"
#include "db/records.h"
#include "refdata/catalogue/catalogue_lists.h"
#include "refdata/catalogue/part_editor.h"
#include "shared/check_tree.h"
#include "shared/grid/report_control.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <ranges>

namespace {

constexpr QSize kInitialSize(1040, 640);
constexpr QSize kMinimumSize(820, 480);
/// Parts read at once when the grid needs one that is not cached: about two screens.
constexpr std::size_t kReadAhead = 100;
// Passed both to the trial in `OnDelete` and to the real deletion in `SaveChanges`, because a part
// can come into use between the two.
constexpr auto kInUseText = "Эта деталь уже используется, поэтому не может быть удалена.";

enum PartColumn { Position, Status, Number, Name, Price, Date };

/// The newest price in the currency: `PriceOrder` puts it first among those of the currency.
const __ITEM_MONEY* shownPrice(const __PARTS& part, qint64 moneyId)
{
    // Null means that the part has no price in this currency. The result points into the part's
    // own list, so it must not be kept beyond a change of the part.
    const auto found = std::ranges::find(part.PriceList, moneyId, &__ITEM_MONEY::MONEY_ID);
    return found == part.PriceList.end() ? nullptr : &*found;
}

} // namespace

// The pending changes here are deletions, which do not depend on the currency, so `KeepsEdits`
// lets the currency switch without asking about them.
CCostPartsDlg::CCostPartsDlg(QWidget* parent)
    : CPriceListDlg(DialogId::PartPrices, Command::Parts, CurrencyChoice::KeepsEdits, parent),
      m_tree(new CCheckTreeCtrl), m_name(limitedEdit("name", column_width::kLongName)),
      m_grid(new CReportControl)
{
    setObjectName("partPrices");
    setWindowTitle("Стоимость деталей");
    resize(kInitialSize);
    setMinimumSize(kMinimumSize);
    rememberPlacement("CCostPartsDlg");

    m_tree->setObjectName("applicability");
    m_tree->SetAutoCheckParent(true);
    auto* treeGroup = new QGroupBox("Применяемость");
    (new QVBoxLayout(treeGroup))->addWidget(m_tree);

    auto* right = new QVBoxLayout;
    right->addWidget(searchGroup());
    right->addWidget(partsGroup(), 1);
    auto* content = new QHBoxLayout;
    content->addWidget(treeGroup, 1);
    content->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content, 1);
    layout->addLayout(buttonRow());

    // The order matters: `FillTree` uses the lists loaded here, and the records that `OnSearch`
    // brings up need the currency that `showCurrencies` sets.
    loadLists();
    showCurrencies();
    FillTree();
    connect(m_grid, &CReportControl::focusChanged, this, &CCostPartsDlg::updateButtons);
    connect(m_grid, &CReportControl::rowActivated, this, &CCostPartsDlg::OnModify);
    // After a failed read the blank rows stop asking. Scrolling lifts that, so the next blank row
    // drawn queues a read again.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { m_readFailed = false; });
    // Run once with the fields still empty, so that the window opens with a list.
    OnSearch();
    m_name->setFocus();
}

CCostPartsDlg::~CCostPartsDlg() = default;

QWidget* CCostPartsDlg::searchGroup()
{
    auto* group = new QGroupBox("Поиск");
    auto* grid = new QGridLayout(group);
    int column = 0;
    for (auto [edit, caption, stretch] : {std::tuple{m_edits.modelCode, "Преф.", 2},
                                          {m_edits.number, "Номер", 2},
                                          {m_edits.suffix, "Суф.", 1}}) {
        auto* label = new QLabel(caption);
        label->setBuddy(edit);
        grid->addWidget(label, 0, column);
        grid->addWidget(edit, 0, column + 1);
        grid->setColumnStretch(column + 1, stretch);
        column += 2;
    }
    auto* nameLabel = new QLabel("Наименование");
    nameLabel->setBuddy(m_name);
    QPushButton* search = commandButton(*this, "search", "Искать", Command::Find);
    connect(search, &QPushButton::clicked, this, &CCostPartsDlg::OnSearch);
    grid->addWidget(nameLabel, 1, 0);
    // The three number fields have taken columns 0 to 5, so `column` is 6: the name spans columns
    // 1 to 5, and the button gets column 6.
    grid->addWidget(m_name, 1, 1, 1, column - 1);
    grid->addWidget(search, 1, column);
    return group;
}

QWidget* CCostPartsDlg::partsGroup()
{
    const auto addButton = [&](const char* name, const QString& text, Command icon, auto slot) {
        QPushButton* button = commandButton(*this, name, text, icon);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    auto* tools = new QHBoxLayout;
    tools->addWidget(currencyLabel());
    tools->addWidget(currencyList(), 1);
    tools->addStretch(1);
    QPushButton* add = addButton("add", "Добавить", Command::Add, &CCostPartsDlg::OnAdd);
    add->setEnabled(!isReadOnly()); // what it opens could never be saved
    tools->addWidget(add);
    m_delete = addButton("delete", "Удалить", Command::Remove, &CCostPartsDlg::OnDelete);
    tools->addWidget(m_delete);
    // Stays enabled without a focused part; `OnModify` does nothing then.
    tools->addWidget(addButton("modify", "Параметры", Command::Modify, &CCostPartsDlg::OnModify));

    m_grid->setObjectName("parts");
    // `makeRecord` appends its cells by position, so both of its branches must follow the order of
    // the columns added here.
    m_grid->AddNumberColumn();
    m_grid->AddStatusColumn();
    m_grid->AddColumn({.caption = "Номер", .width = 80, .autoSize = true});
    m_grid->AddColumn({.caption = "Наименование", .width = 200, .autoSize = true});
    m_grid->AddColumn({.caption = "Цена", .width = 60, .alignment = Qt::AlignRight});
    m_grid->AddColumn({.caption = "Дата", .width = 70, .alignment = Qt::AlignHCenter});
    m_grid->SetEditable(true); // for the status column; no column can be edited
    m_grid->setEnterActivates(false);

    auto* group = new QGroupBox("Список деталей");
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(tools);
    layout->addWidget(m_grid);
    return group;
}

void CCostPartsDlg::loadLists()
{
    workOnRows([this] {
        const CTransactionGuard guard(fb::Access::Read);
        m_vehicles.load();
    });
}

// Builds maker, model and modification levels. A maker stays only if at least one of its models
// has a modification; a model without any stays under such a maker.
void CCostPartsDlg::FillTree()
{
    m_tree->clear();
    for (const __FIRMS& maker : m_vehicles.makers) {
        QTreeWidgetItem* makerItem = m_tree->InsertCheckItem(maker.NAME);
        bool fitted = false;
        for (const __MODELS& model : m_vehicles.models) {
            if (model.FIRMS_ID != maker.ID)
                continue;
            QTreeWidgetItem* modelItem = m_tree->InsertCheckItem(model.NAME, makerItem);
            for (const __MOD_MOD& modification : m_vehicles.modifications) {
                if (modification.MODELS_ID != model.ID)
                    continue;
                // `OnSearch` takes the checked IDs as modification IDs, so makers and models are
                // given none.
                m_tree->SetItemId(m_tree->InsertCheckItem(modification.NAME, modelItem), modification.ID);
                fitted = true;
            }
        }
        // Deleting the item also takes it out of the tree, together with the models already put
        // under it.
        if (!fitted)
            delete makerItem;
    }
}

void CCostPartsDlg::OnSearch()
{
    // A new search replaces the list in which the pending deletions are marked, so they are
    // settled first.
    if (!CanLeave())
        return;
    const QString modelCode = m_edits.modelCode->text().trimmed();
    const QString number = m_edits.number->text().trimmed();
    const QString suffix = m_edits.suffix->text().trimmed();
    const QString name = m_name->text().trimmed();
    // Returning here leaves the previous list, cache and flags untouched.
    if (!CheckStorableText({modelCode, number, suffix, name}))
        return;
    _PARTS parts;
    parts.Mode = PartsMode::Search;
    parts.FittingModModIds = m_tree->GetCheckedIds();
    _PARTS first;
    // On the worker: over a slow link the window paints, and a click meanwhile is not played back afterwards.
    // The first screens are read with the search, so that the grid shows them at once.
    m_reading = true;
    // The work uses locals by reference, so they must live until it has ended. If a queued
    // `readWanted` runs meanwhile, `m_reading` makes it return at once.
    runDatabaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        ListFilter condition({}, {});
        condition.AddTextCondition("CHNMOD", modelCode)
            .AddTextCondition("CHN", number)
            .AddTextCondition("CHNSYF", suffix)
            .AddTextCondition("NAME", name, TextMatchMode::EveryWord, LetterCase::Ignore,
                              parts.storedNames());
        parts.Condition = condition.text();
        if (!DbSelect(parts))
            return;
        first.Mode = PartsMode::FoundWithPrices;
        // The cache is the window's: those already in it are read again and kept as they are.
        const auto firstScreens = parts.FoundIds | std::views::take(kReadAhead);
        // With 250 parts found this copies the first 100 IDs, with 30 all of them.
        first.FoundIds.assign(firstScreens.begin(), firstScreens.end());
        // IDs left here after a failed read would look to `keepRead` like deleted parts: it would
        // cache blanks for them, and they would count as read.
        if (!first.FoundIds.empty() && !DbSelect(first))
            first.FoundIds.clear(); // the grid asks for them again as it paints
    });
    m_reading = false;
    m_readFailed = false;
    m_found = std::move(parts.FoundIds);
    // Done before the grid is set up, so that its first paint finds these parts in the cache.
    keepRead(first);
    SetUpGrid();
    m_grid->focusRow(0);
}

void CCostPartsDlg::SetUpGrid()
{
    // The grid is given a row count and a way to make a row. A change to a cached part therefore
    // needs only a redraw, while a change to `m_found` has to come through here.
    m_grid->setVirtualRecords(static_cast<int>(m_found.size()), [this](int row) { return makeRecord(row); });
    updateButtons();
}

__PARTS* CCostPartsDlg::cachedPart(int row)
{
    // `row` must be an index into `m_found`, otherwise `at` throws. The pointer returned stays
    // good while other parts are added to the map, and ends only when this part is erased.
    const auto cached = m_cache.find(m_found.at(row));
    return cached == m_cache.end() ? nullptr : &cached->second;
}

_PARTS CCostPartsDlg::partsToRead(int row) const
{
    _PARTS parts;
    parts.Mode = PartsMode::FoundWithPrices;
    // Half of them above it, for a grid scrolled upwards.
    const std::size_t from = static_cast<std::size_t>(std::max(0, row - static_cast<int>(kReadAhead) / 2));
    // For row 180 the scan starts at 130; if 130 to 179 are cached, it collects 180 to 279. For
    // row 20 the start is held at 0. Cached parts do not count towards the 100, so the scan can
    // run far past the screen.
    for (std::size_t i = from; i < m_found.size() && parts.FoundIds.size() < kReadAhead; ++i)
        if (!m_cache.contains(m_found[i]))
            parts.FoundIds.push_back(m_found[i]);
    return parts;
}

void CCostPartsDlg::keepRead(const _PARTS& read)
{
    // `emplace` leaves a part that is already cached alone, so its deletion mark is not lost to a
    // second read.
    for (const __PARTS& part : read.Rows)
        m_cache.emplace(part.ID, part);
    // Must follow the loop above, so that only IDs without a row get a blank. If 5, 6 and 7 were
    // asked for and 5 and 7 came back, 6 gets a part with nothing but its ID, and its row is not
    // asked for again.
    for (const qint64 gone : read.FoundIds) // deleted by someone else since the search
        m_cache.try_emplace(gone, __PARTS{.ID = gone});
}

void CCostPartsDlg::readWanted()
{
    // Cleared before anything can return, otherwise blank rows could never queue another read.
    m_readWanted = false;
    if (m_reading)
        return; // the search under way shows its own rows
    // Only for the rows on the screen: a record made for something else, such as a copy of the list, waits.
    const QModelIndex top = m_grid->indexAt(QPoint(0, 0));
    if (!top.isValid())
        return;
    const QModelIndex bottom = m_grid->indexAt(QPoint(0, m_grid->viewport()->height() - 1));
    // No row at the bottom edge means that the list ends above it: with 7 parts in a taller grid,
    // the last row is 6.
    const int last = bottom.isValid() ? bottom.row() : static_cast<int>(m_found.size()) - 1;
    bool blank = false;
    for (int row = top.row(); row <= last && !blank; ++row)
        blank = !cachedPart(row);
    if (!blank)
        return;
    // The IDs are chosen before the work starts, so the work itself touches only `parts` and
    // `read`, not the cache or `m_found`.
    _PARTS parts = partsToRead(top.row());
    bool read = false;
    m_reading = true;
    runDatabaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        read = DbSelect(parts);
    });
    m_reading = false;
    if (!read) {
        m_readFailed = true; // the message was shown; another would follow at once on the next paint
        return;
    }
    keepRead(parts);
    m_grid->redraw();
    // The focused part may have been blank until now, which kept the delete button disabled.
    updateButtons();
}

std::unique_ptr<CListRecord> CCostPartsDlg::makeRecord(int row)
{
    auto record = std::make_unique<CListRecord>();
    const __PARTS* cached = cachedPart(row);
    if (!cached) {
        if (!m_readWanted && !m_readFailed) {
            // One paint can meet many blank rows; the flag makes them share a single queued read.
            m_readWanted = true;
            // Queued, so that the read starts from the event loop after the paint and not in the
            // middle of it.
            QMetaObject::invokeMethod(this, &CCostPartsDlg::readWanted, Qt::QueuedConnection);
        }
        record->SetRecordID(m_found.at(row));
        record->AddPosItem();
        record->AddStatusItem(GridIcon::None);
        record->AddTextItem(QString());
        record->AddTextItem("…");
        record->AddTextItem(QString());
        record->AddTextItem(QString());
        return record;
    }
    const __PARTS& part = *cached;
    record->SetRecordID(part.ID);
    record->AddPosItem();
    // A user's part has its own icon only while unchanged; a pending deletion takes precedence.
    // The cast relies on `GridIcon` having the values of `RowState` for the other states.
    record->AddStatusItem(part.RowState == RowState::Unchanged && part.IsUserPart()
                              ? GridIcon::UserRow
                              : static_cast<GridIcon>(part.RowState));
    record->AddTextItem(part.GetFullNumber());
    record->AddTextItem(part.GetDisplayName());
    const __ITEM_MONEY* price = shownPrice(part, currency());
    record->AddNumberItem(price ? price->COST_0 : 0, {.blankIfZero = true});
    record->AddDateItem(price ? price->DATE_0 : QDate());
    return record;
}

__PARTS* CCostPartsDlg::focusedPart()
{
    const int row = m_grid->focusedRow();
    return row >= 0 && row < std::ssize(m_found) ? cachedPart(row) : nullptr; // none while it is read
}

void CCostPartsDlg::updateButtons()
{
    const __PARTS* part = focusedPart();
    m_delete->setEnabled(part && part->IsUserPart() && !isReadOnly());
}

void CCostPartsDlg::OnCurrencyChanged()
{
    // A cached part holds its prices in every currency read with it, and `makeRecord` picks the
    // one to show, so nothing is read again.
    m_grid->redraw();
}

void CCostPartsDlg::OnAdd()
{
    CPartsEditorDlg editor(0, currency(), nullptr, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    const __PARTS& part = editor.part();
    m_cache.insert_or_assign(part.ID, part);
    // The new part goes to the end of the list whether or not it matches the last search.
    m_found.push_back(part.ID);
    SetUpGrid();
    m_grid->focusRow(static_cast<int>(m_found.size()) - 1);
}

void CCostPartsDlg::OnDelete()
{
    __PARTS* part = focusedPart();
    if (!part || !part->IsUserPart() || isReadOnly())
        return; // the catalogue's parts stay
    // Tells the user now, not at saving, that the part is in use. The work gets a copy of the ID
    // and does not touch the cached part.
    if (!databaseWork([id = part->ID] {
            _PARTS trial({.ID = id});
            return DbTrialDelete(trial, kInUseText);
        }))
        return;
    // The state only drives the icon; `m_deleted` is what `SaveChanges` works from.
    part->RowState = RowState::Deleted;
    m_deleted.insert(part->ID);
    m_grid->redraw();
}

void CCostPartsDlg::OnModify()
{
    __PARTS* part = focusedPart();
    // The editor gets the cached part itself, not a copy, so a redraw is enough afterwards.
    if (part && CPartsEditorDlg(0, currency(), part, this).exec() == QDialog::Accepted)
        m_grid->redraw();
}

bool CCostPartsDlg::SaveChanges()
{
    const bool stored = databaseWork([this] {
        // One transaction for all deletions: if one fails, the commit is not reached, and
        // `m_deleted` stays as it was for another attempt.
        CTransactionGuard guard(fb::Access::Write);
        for (const qint64 id : m_deleted) {
            _PARTS part({.ID = id});
            if (!DbDelete(part, kInUseText)) // its links and prices go with it
                return false;
        }
        return guard.commit();
    });
    if (!stored)
        return false;
    // The list and the cache change only after the commit. `m_deleted` decides what leaves both,
    // so it is cleared last.
    std::erase_if(m_found, [&](qint64 id) { return m_deleted.contains(id); });
    for (const qint64 id : m_deleted)
        m_cache.erase(id);
    m_deleted.clear();
    SetUpGrid();
    return true;
}

void CCostPartsDlg::DropChanges()
{
    if (m_deleted.empty())
        return;
    // The deletions exist only as marks in memory, so resetting the states undoes them without the
    // database.
    for (auto& [id, part] : m_cache)
        part.RowState = RowState::Unchanged;
    m_deleted.clear();
    m_grid->redraw();
}

void ShowCostPartsDlg()
{
    ShowPriceList(Command::PartPrices,
                  [] { return std::make_unique<CCostPartsDlg>(CMainFrame::instance()); });
}
