/*
 * Edits the hour rates of named profiles, and lets a caller take the costs of one profile. Groups
 * of work and profiles are read once when the dialog opens; the prices are read again when the
 * profile or the currency changes. `makeCurrent` is the one way to switch profiles, and brings
 * name, prices, buttons and grid into line. Grid records point into `m_groups`, and `m_current`
 * points into `m_profiles`, so a change to either container has to be followed by a refill. Saving
 * works on copies, which replace the shown rows only after the commit.
 */
#include "refdata/prices/hour_rates.h"

#include "db/column_widths.h"
#include "db/database_work.h"
#include "db/records.h"
#include "refdata/prices/price_list_window.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

/// Pixels at the start: the five groups of work with room for more.
constexpr QSize kInitialSize(560, 420);

// `Select` adds the choosing button, fixes the currency to the caller's and lets the dialog be
// cancelled without a question.
enum class HourRatesUse { PriceList, Select };

// These are positions in the grid, so they must follow the order of the columns added in the
// constructor and of the items added in `fillGrid`.
enum Column { Position, Status, Group, Cost, Date };
constexpr PriceColumns kPriceColumns{.cost = Cost, .date = Date};

/// The cost of a standard hour of each work group, in named profiles, in one currency at a time. Edits belong
/// to the current profile: leaving it asks to save them.
class CCostWorksDlg final : public CPriceListDlg {
public:
    /// In `Select` use, `moneyId` is the calculation's currency.
    CCostWorksDlg(HourRatesUse use, qint64 moneyId, QWidget* parent);

    /// The costs shown when "Выбрать" was pressed.
    const HourCosts& chosenCosts() const { return m_chosen; }

    void reject() override;

private:
    bool HasChanges() const override;
    bool SaveChanges() override;
    void DropChanges() override;
    void OnCurrencyChanged() override;

    QWidget* buildProfiles();
    void makeCurrent(__GROUP_WORKS_PROFILE* profile);
    void loadPrices();
    void fillGrid();
    /// What the name's edit shows: the current profile's name as the user typed it.
    void showName(const QString& name);
    /// By a profile other than `except`.
    bool isNameTaken(const QString& name, const __GROUP_WORKS_PROFILE* except) const;
    void chooseProfile(int index);
    void OnNewProfile();
    void OnDeleteProfile();
    void OnSelect();

    const HourRatesUse m_use;
    CVectorOfPtr<__GROUP_WORKS> m_groups;
    CVectorOfPtr<__GROUP_WORKS_PROFILE> m_profiles;
    // Points to a row of `m_profiles`, or is null when there is no profile. Rows are told apart by
    // address, and after a row is removed `makeCurrent` must set this anew.
    __GROUP_WORKS_PROFILE* m_current = nullptr;
    __GROUP_WORKS_PROFILE m_saved; ///< the current profile as it is stored
    QString m_name;                ///< the current profile's, as typed
    // Filled by `OnSelect` alone, just before the dialog is accepted.
    HourCosts m_chosen;

    QComboBox* m_names;
    QPushButton* m_delete;
    CReportControl* m_grid;
};

CCostWorksDlg::CCostWorksDlg(HourRatesUse use, qint64 moneyId, QWidget* parent)
    : CPriceListDlg(DialogId::HourRates, Command::HourRates, CurrencyChoice::LeavesEdits, parent), m_use(use),
      m_names(new QComboBox(this)), m_delete(new QPushButton(this)), m_grid(new CReportControl(this))
{
    setObjectName("hourRates");
    setWindowTitle("Стоимость нормо-часа");
    rememberPlacement("CCostWorksDlg");

    m_grid->setObjectName("rates");
    m_grid->AddNumberColumn();
    m_grid->AddStatusColumn();
    m_grid->AddColumn({.caption = "Группа работ", .width = 250, .autoSize = true, .sortable = false});
    m_grid->AddColumn({.caption = "Стоимость н/ч",
                       .width = 70,
                       .alignment = Qt::AlignRight,
                       .sortable = false,
                       .editable = true});
    m_grid->AddColumn(
        {.caption = "Дата", .width = 65, .alignment = Qt::AlignCenter, .sortable = false, .editable = true});
    m_grid->SetEditable(true);
    m_grid->setEmptyText("Создайте новый профиль.");
    editPrices<__GROUP_WORKS>(*m_grid, kPriceColumns);

    auto* groups = new QGroupBox("Группы работ");
    auto* inGroups = new QVBoxLayout(groups);
    inGroups->addWidget(m_grid);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildProfiles());
    layout->addWidget(groups, 1);
    layout->addLayout(buttonRow());

    const bool selecting = m_use == HourRatesUse::Select;
    if (selecting) {
        auto* select = new QPushButton("Выбрать", this);
        select->setObjectName("select");
        select->setAutoDefault(false);
        connect(select, &QPushButton::clicked, this, &CCostWorksDlg::OnSelect);
        // Inserting at the index of the save button puts the new one directly before it.
        buttonRow()->insertWidget(buttonRow()->indexOf(saveButton()), select);
        closeButton()->setText("Отмена");
    }
    resize(kInitialSize);

    // One read transaction serves both lists.
    workOnRows([this] {
        const CTransactionGuard guard(fb::Access::Read);
        m_groups = selectRows(_GROUP_WORKS());
        m_profiles = selectRows(_GROUP_WORKS_PROFILE());
    });
    // The currency has to be set before a profile becomes current, because `loadPrices` asks for
    // the prices in `currency()`.
    showCurrencies(selecting ? moneyId : 0);
    makeCurrent(m_profiles.empty() ? nullptr : &m_profiles[0]);
}

QWidget* CCostWorksDlg::buildProfiles()
{
    m_names->setObjectName("profile");
    m_names->setEditable(true);
    // Otherwise Enter in the edit would add the typed text to the list as an item.
    m_names->setInsertPolicy(QComboBox::NoInsert);
    m_names->setCompleter(nullptr); // another profile's name is not offered while a new one is typed
    m_names->lineEdit()->setMaxLength(column_width::kName);
    m_names->setMinimumContentsLength(24);
    m_names->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // `textEdited` reports the user's typing only, so the texts that `showName` sets do not come
    // back through here.
    connect(m_names->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { m_name = text; });
    connect(m_names, &QComboBox::activated, this, &CCostWorksDlg::chooseProfile);
    auto* name = new QLabel("Название");
    name->setBuddy(m_names);

    auto* create = new QPushButton(CMainFrame::GetCommandIcon(Command::Add), "Новый профиль", this);
    create->setObjectName("newProfile");
    create->setAutoDefault(false);
    create->setEnabled(!isReadOnly());
    connect(create, &QPushButton::clicked, this, &CCostWorksDlg::OnNewProfile);
    m_delete->setObjectName("deleteProfile");
    m_delete->setIcon(CMainFrame::GetCommandIcon(Command::Remove));
    m_delete->setText("Удалить профиль");
    m_delete->setAutoDefault(false);
    connect(m_delete, &QPushButton::clicked, this, &CCostWorksDlg::OnDeleteProfile);

    auto* profiles = new QGroupBox("Профили");
    auto* grid = new QGridLayout(profiles);
    grid->addWidget(name, 0, 0);
    grid->addWidget(m_names, 0, 1);
    grid->addWidget(create, 0, 2);
    grid->addWidget(currencyLabel(), 1, 0);
    grid->addWidget(currencyList(), 1, 1);
    grid->addWidget(m_delete, 1, 2);
    return profiles;
}

// The list offers only the other profiles, while the current one stands in the edit, where it can
// be renamed. Null means that no profile is left: the name is emptied, the controls are disabled
// and the grid stays empty. Unsaved edits are lost here, so callers settle them first.
void CCostWorksDlg::makeCurrent(__GROUP_WORKS_PROFILE* profile)
{
    m_current = profile;
    m_names->clear();
    for (const __GROUP_WORKS_PROFILE& other : m_profiles) {
        if (&other != m_current)
            m_names->addItem(other.NAME, other.ID);
    }
    showName(m_current ? m_current->NAME : QString());
    loadPrices();
    // The state to compare with and to return to. For a new profile it holds the generated name,
    // yet `HasChanges` still reports a change, because the ID is 0.
    m_saved = m_current ? *m_current : __GROUP_WORKS_PROFILE();
    const bool hasProfile = m_current != nullptr;
    m_names->setEnabled(hasProfile);
    m_delete->setEnabled(hasProfile && !isReadOnly());
    // In `Select` use the costs must stay in the currency the caller asked for.
    currencyList()->setEnabled(hasProfile && m_use == HourRatesUse::PriceList);
    fillGrid();
}

void CCostWorksDlg::showName(const QString& name)
{
    m_name = name;
    // No listed profile is selected, as the current one is not in the list. This comes before the
    // text is set, since a change of index rewrites the edit.
    m_names->setCurrentIndex(-1);
    m_names->setEditText(name);
}

void CCostWorksDlg::loadPrices()
{
    // Prices and states are cleared first, so a group without a price in this currency does not
    // keep the one from the previous currency or profile.
    for (__GROUP_WORKS& group : m_groups) {
        group.Price.reset();
        group.RowState = RowState::Unchanged;
    }
    // A profile with ID 0 is not stored yet and has no prices to read; its groups stay without
    // any.
    if (!m_current || m_current->ID == 0)
        return;
    _ITEM_MONEY prices(kHourRatesTable, {.MONEY_ID = currency(), .SOURCE_OR_PROFILE_ID = m_current->ID});
    prices.Mode = PriceMode::ByItem;
    workOnRows([&] {
        const CTransactionGuard guard(fb::Access::Read);
        DbSelect(prices);
    });
    for (__GROUP_WORKS& group : m_groups) {
        if (const auto price = prices.PricesByItem.find(group.ID); price != prices.PricesByItem.end())
            group.Price = price->second;
    }
}

void CCostWorksDlg::fillGrid()
{
    m_grid->ClearRecords(GridPosition::Keep);
    for (__GROUP_WORKS& group : m_groups) {
        if (!m_current)
            break; // there is nothing to price
        CListRecord& record = m_grid->AddListRecord();
        // The record refers to the row in `m_groups` itself, so the grid must be filled again
        // whenever that container is replaced.
        record.setSource(&group);
        record.AddPosItem();
        record.AddStatusItem(shownState(group.RowState));
        record.AddTextItem(group.NAME).setEditable(false);
        addPrice(record, group, PriceKind::Catalogue);
    }
    m_grid->Populate();
}

// A new profile counts as changed even when untouched. The name is compared as typed, so a
// trailing space is a change too, until saving trims it and shows the trimmed name.
bool CCostWorksDlg::HasChanges() const
{
    return m_current && (m_current->ID == 0 || m_name != m_saved.NAME || m_groups.HasChangedRows());
}

// The exception is recognised by its address, not by its ID, because an unsaved profile has no ID
// of its own. Names are compared exactly, with regard to case.
bool CCostWorksDlg::isNameTaken(const QString& name, const __GROUP_WORKS_PROFILE* except) const
{
    return std::ranges::any_of(m_profiles, [&](const __GROUP_WORKS_PROFILE& other) {
        return &other != except && other.NAME == name;
    });
}

bool CCostWorksDlg::SaveChanges()
{
    // Nothing to save counts as success, so the caller may go on.
    if (!m_current)
        return true;
    __GROUP_WORKS_PROFILE profile{.ID = m_current->ID, .NAME = m_name.trimmed()};
    if (profile.NAME.isEmpty()) {
        ShowTaskMessage("Сохранение невозможно!", "Введите название профиля.");
        return false;
    }
    // The profile itself is left out, or saving it under its old name would be refused.
    if (isNameTaken(profile.NAME, m_current)) {
        ShowTaskMessage("Сохранение невозможно!", "Профиль с таким названием уже существует.");
        return false;
    }
    // The new profile's ID is known only inside the transaction: the shown rows take it after the commit.
    CVectorOfPtr<__GROUP_WORKS> groups = m_groups;
    const bool stored = databaseWork([&] {
        CTransactionGuard guard(fb::Access::Write);
        // Comes before the prices, which need the profile's ID.
        storeRow(_GROUP_WORKS_PROFILE(), profile);
        for (__GROUP_WORKS& group : groups) {
            if (group.Price) {
                // Prices entered under a new profile could not carry its ID before, so it is set
                // on each price here. Groups without a price are passed over.
                group.Price->SOURCE_OR_PROFILE_ID = profile.ID;
                SavePrice(kHourRatesTable, group.RowState, *group.Price);
            }
        }
        return guard.commit();
    });
    // On failure the members have not been touched: the edits stay on the screen and can be saved
    // again.
    if (!stored)
        return false;
    groups.ResetRowStates();
    m_groups = std::move(groups);
    *m_current = m_saved = profile;
    showName(profile.NAME);
    // The records still point to the rows that the move has replaced; refilling points them to the
    // new ones.
    fillGrid();
    return true;
}

void CCostWorksDlg::DropChanges()
{
    if (!HasChanges())
        return;
    // A stored profile gets its old name back from `m_saved`, and `makeCurrent` reads its prices
    // from the database again. A new one has nothing to go back to and is removed below.
    if (m_current->ID != 0) {
        *m_current = m_saved;
        makeCurrent(m_current);
        return;
    }
    // What the user leaves goes, and so the first profile that remains is the one shown.
    m_profiles.RemoveRow(m_current);
    makeCurrent(m_profiles.empty() ? nullptr : &m_profiles[0]);
}

void CCostWorksDlg::OnCurrencyChanged()
{
    loadPrices();
    fillGrid();
}

void CCostWorksDlg::chooseProfile(int index)
{
    // The ID is read at once: `CanLeave` may drop the changes, which rebuilds the list and makes
    // the index useless.
    const qint64 chosen = m_names->itemData(index).toLongLong();
    // The list has put the chosen name into the edit. It also "chooses" a profile whose name was typed.
    const bool typed = m_names->itemText(index) == m_name;
    // The current profile's name goes back into the edit while the user may still decide to stay.
    showName(m_name);
    // The row is looked up only after `CanLeave`, which may have removed an unsaved profile from
    // `m_profiles`.
    if (!typed && CanLeave())
        makeCurrent(m_profiles.GetById(chosen));
}

void CCostWorksDlg::OnNewProfile()
{
    if (!CanLeave())
        return;
    QString name;
    // Takes the first free number: with "Профиль 1" and "Профиль 2" present, the loop ends at
    // "Профиль 3".
    for (int number = 1; name.isEmpty() || isNameTaken(name, nullptr); ++number)
        name = QString("Профиль %1").arg(number);
    // The profile exists only in memory until `SaveChanges` stores it.
    makeCurrent(&m_profiles.append({.NAME = name}));
    m_names->lineEdit()->selectAll();
    m_names->setFocus();
}

void CCostWorksDlg::OnDeleteProfile()
{
    if (!m_current || !askYesNo("Текущий профиль будет удален.", "Продолжить?"))
        return;
    // An unsaved profile has ID 0 and skips the database; it is just removed from the list below.
    if (m_current->ID != 0 && !databaseWork([this] {
            CTransactionGuard guard(fb::Access::Write);
            _GROUP_WORKS_PROFILE profile(*m_current);
            DbDelete(profile);
            return guard.commit();
        }))
        return; // it stays, and so do its rates
    m_profiles.RemoveRow(m_current);
    makeCurrent(m_profiles.empty() ? nullptr : &m_profiles[0]);
}

void CCostWorksDlg::OnSelect()
{
    if (!m_current) {
        ShowTaskMessage("Профиль не выбран.", "Создайте новый профиль.");
        return;
    }
    // A cell still being edited is committed first, so that its value is among the costs taken.
    CReportControl::commitEditors(*this);
    // The costs are copied before `CanLeave`, because declining to save there may reload the
    // prices or remove the profile. The caller still gets what was on the screen.
    HourCosts shown;
    for (const __GROUP_WORKS& group : m_groups) {
        if (group.Price)
            shown.byGroup[group.ID] = group.Price->COST_0;
    }
    // If the user decides to stay, the dialog remains open and nothing is chosen.
    if (!CanLeave())
        return;
    m_chosen = std::move(shown);
    accept();
}

void CCostWorksDlg::reject()
{
    if (m_use == HourRatesUse::Select)
        CHelpDlg::reject(); // NOLINT(bugprone-parent-virtual-call): nothing taken, nothing asked
    else
        CPriceListDlg::reject();
}

} // namespace

// A missing group and a stored cost of 0 give the same result; `byGroup` tells them apart.
double HourCosts::costOf(qint64 groupWorksId) const
{
    const auto cost = byGroup.find(groupWorksId);
    return cost != byGroup.end() ? cost->second : 0;
}

void ShowCostWorksDlg()
{
    ShowPriceList(Command::HourRates, [] {
        return std::make_unique<CCostWorksDlg>(HourRatesUse::PriceList, 0, CMainFrame::instance());
    });
}

std::optional<HourCosts> SelectHourCosts(qint64 moneyId, QWidget* parent)
{
    if (moneyId == 0) {
        ShowTaskMessage("Выберите валюту расчета.");
        return std::nullopt;
    }
    CCostWorksDlg dialog(HourRatesUse::Select, moneyId, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Returned by value, since the dialog ends with this function.
    return dialog.chosenCosts();
}
