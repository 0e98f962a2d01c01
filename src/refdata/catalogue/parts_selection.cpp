/*
 * Searches the parts catalogue on a worker thread, gathers chosen parts in a copy of a document's
 * list, and writes that copy back on accept. The public constructors pick the PartTarget and the
 * currency and delegate to the private one, which reads the vehicle, builds the window and fills
 * the lower pane. OnSearch() passes the fields to searchInto(), which fills m_found, and
 * FillFoundParts() shows it. Records of the upper grid refer to elements of m_found, so the grid
 * must be emptied before that list is. Adding and removing change m_target, and FillAddedParts()
 * then rebuilds the lower grid.
 */
#include "refdata/catalogue/parts_selection.h"

#include "db/access_mode.h"
#include "db/database_work.h"
#include "db/tables/catalogue_search.h"
#include "documents/act_item.h"
#include "documents/calculation_item.h"
#include "refdata/catalogue/part_editor.h"
#include "refdata/money/price_converter_dialog.h"
#include "reports/dialog_layout.h"
#include "shared/combo_find.h"
#include "shared/enter_key.h"
#include "shared/grid/report_control.h"
#include "shared/link_label.h"
#include "shell/grid_rows.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr auto kLoadingText = "Выполняется загрузка деталей...";
constexpr auto kFoundNothingText = "Нет элементов для просмотра в данном представлении.";
constexpr QSize kInitialSize(1120, 640);
/// A name or price that the user typed in place of the catalogue's.
constexpr QColor kOwnValueColor(70, 130, 255);

/// The applicability's entries select these, in this order.
constexpr PartsMode kApplicabilityModes[] = {PartsMode::OfTwoModifications, PartsMode::OfModel,
                                             PartsMode::All};

// An id of 0 means that the list has no currency: the caption is then the bare word, and
// GetMoneyText() is not asked for a symbol.
QString priceCaption(qint64 moneyId)
{
    return moneyId ? "Цена, " + GetMoneyText(moneyId, MoneyText::Symbol) : QString("Цена");
}

} // namespace

CPartsSelectDlg::CPartsSelectDlg(qint64 modModId, qint64 moneyId, std::unique_ptr<PartTarget> target,
                                 QWidget* parent)
    : CCatalogueSelectDlg(DialogId::PartsSelection, modModId, parent), m_moneyId(moneyId),
      m_target(std::move(target)), m_applicability(new QComboBox),
      m_name(new CComboFind("CPartsSelectDlg", 0)), m_foundGrid(new CReportControl),
      m_addedGrid(new CReportControl)
{
    setObjectName("partsSelection");
    setWindowTitle("Выбор деталей");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Parts));
    rememberPlacement("CPartsSelectDlg");
    resize(kInitialSize);
    std::optional<QByteArray> picture;
    // This must come before searchBox(), which takes the texts and ids of the applicability
    // entries from the vehicle read here. The picture is carried out in a local, so the widgets
    // are filled only after the database work has ended. The currency lease goes into a member and
    // so lasts as long as the dialog.
    runDatabaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        m_currencies = AcquireMoneyCache();
        readVehicle(picture);
    });
    showVehicle(picture);

    // Only a calculation shows prices. The upper grid gets its four columns in every mode and
    // merely hides the last two, whereas addedPane() leaves out its quantity and price columns
    // altogether.
    const bool priced = m_target->isCalculation();
    m_foundGrid->setObjectName("foundParts");
    m_foundGrid->AddColumn({.caption = "Номер детали", .width = 120});
    m_foundGrid->AddColumn({.caption = "Наименование детали", .width = 400, .autoSize = true});
    m_foundGrid->AddColumn(
        {.caption = priceCaption(m_moneyId), .width = 70, .alignment = Qt::AlignRight, .visible = priced});
    m_foundGrid->AddColumn(
        {.caption = "Дата цены", .width = 70, .alignment = Qt::AlignHCenter, .visible = priced});
    m_foundGrid->setSortColumn(-1);
    m_foundGrid->setEmptyText("Воспользуйтесь поиском, чтобы найти необходимые детали.");
    connect(m_foundGrid, &CReportControl::rowActivated, this, &CPartsSelectDlg::OnEditPart);

    auto* central = new QWidget;
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins({});
    centralLayout->addWidget(searchBox());
    auto* found = new QGroupBox("Найденные детали");
    auto* foundLayout = new QVBoxLayout(found);
    foundLayout->addWidget(m_foundGrid, 1);
    if (priced)
        foundLayout->addWidget(conversionRow());
    centralLayout->addWidget(found, 1);
    setCentral(central);
    addPane("addedPartsPane", "Добавленные детали", addedPane(), Qt::BottomDockWidgetArea);
    FillAddedParts();

    auto* add = new QPushButton(CMainFrame::GetCommandIcon(Command::AddToList), "Добавить деталь");
    add->setObjectName("addPart");
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CPartsSelectDlg::OnAddPart);
    auto* buttons = new QHBoxLayout;
    // A viewer looks but hands nothing over.
    addDialogButtons(*buttons, *this, helpButton(), {"apply", "Применить"}, {"cancel", "Отмена"})
        ->setEnabled(CurrentAccessMode != AccessMode::Viewer);
    // Counting from the end puts the button just before the last two items of the row, whatever
    // stands in front of them.
    buttons->insertWidget(buttons->count() - 2, add);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&host(), 1);
    layout->addLayout(buttons);
    m_name->setFocus();
}

CPartsSelectDlg::CPartsSelectDlg(CConclCardItem& calculation, QWidget* parent)
    : CPartsSelectDlg(calculation.record.act.MOD_MOD_ID, calculation.record.concl.MONEY_ID,
                      std::make_unique<PartTarget>(calculation.record), parent)
{
    // Set before the rules are read, because readConvertRules() takes the calculation's date
    // through this pointer. In the other modes it stays null, and accept() then skips the
    // recalculation.
    m_calculation = &calculation;
    m_rules = readConvertRules();
}

// Needs m_calculation, so it may be called only in a calculation. Each call makes a new immutable
// list; parts that still hold the earlier one keep it alive through their own shared pointer.
std::shared_ptr<const ConvertRuleList> CPartsSelectDlg::readConvertRules() const
{
    return databaseWork([this] {
        const CTransactionGuard guard(fb::Access::Read);
        return std::make_shared<const ConvertRuleList>(
            LoadConvertRules(m_moneyId, m_calculation->record.concl.CONCL_DATE));
    });
}

// An act has no currency here: the 0 gives plain captions, and m_rules stays null, so parts found
// for it carry no conversion rules.
CPartsSelectDlg::CPartsSelectDlg(CAktCardItem& act, PartsSelectMode mode, QWidget* parent)
    : CPartsSelectDlg(act.record.act.MOD_MOD_ID, 0, std::make_unique<PartTarget>(act.record, mode), parent)
{
}

CPartsSelectDlg::CPartsSelectDlg(qint64 modModId, CVectorOfPtr<__PARTS>& parts, QWidget* parent)
    : CPartsSelectDlg(modModId, 0, std::make_unique<PartTarget>(parts), parent)
{
}

CPartsSelectDlg::~CPartsSelectDlg()
{
    // The completion passed to searchInto() writes m_found and calls back into this object. The
    // runner belongs to the base class and outlives the members declared here, so the wait has to
    // happen before they are destroyed.
    waitForSearch();
}

QWidget* CPartsSelectDlg::searchBox()
{
    m_applicability->setObjectName("applicability");
    // Each entry carries the id that its mode searches by: the modification, the model, or 0 for
    // no restriction. An entry added or moved here needs the same change in kApplicabilityModes,
    // since OnSearch() pairs the two by index.
    m_applicability->addItem("Модель " + modification().NAME, modification().ID);
    m_applicability->addItem("Модели семейства " + modelName(), modification().MODELS_ID);
    m_applicability->addItem("Любая модель", 0);
    m_name->setObjectName("name");

    auto* search = commandButton(*this, "search", "Искать", Command::Find);
    auto* newPart = commandButton(*this, "newPart", "Новая деталь", Command::Add);
    auto* parameters = commandButton(*this, "parameters", "Параметры", Command::Modify);
    connect(search, &QPushButton::clicked, this, &CPartsSelectDlg::OnSearch);
    connect(newPart, &QPushButton::clicked, this, &CPartsSelectDlg::OnNewPart);
    connect(parameters, &QPushButton::clicked, this, &CPartsSelectDlg::OnEditPart);
    onEnter(*m_name, [this] { OnSearch(); });

    auto* number = new QWidget;
    auto* numberLayout = new QHBoxLayout(number);
    numberLayout->setContentsMargins({});
    for (QLineEdit* segment : {m_number.modelCode, m_number.number, m_number.suffix}) {
        // A dash goes before each segment but the first, so the row reads model code - number -
        // suffix, with the middle field given twice the stretch of its neighbours.
        if (segment != m_number.modelCode)
            numberLayout->addWidget(new QLabel("-"));
        numberLayout->addWidget(segment, segment == m_number.number ? 2 : 1);
        onEnter(*segment, [this] { OnSearch(); });
    }

    auto* fields = new QFormLayout;
    fields->addRow("Применяемость", m_applicability);
    fields->addRow("Группа деталей", groupRow());
    fields->addRow("Номер детали", number);
    fields->addRow("Название детали", m_name);
    return searchGroup(fields, {search, newPart, parameters});
}

QWidget* CPartsSelectDlg::conversionRow()
{
    // The switch is the program's; opening the dialog turns it on, as the box shows.
    ConvertFromOtherCurrencies = true;
    m_convert = new QCheckBox("Конвертировать цены из других валют при отсутствии цены в валюте расчета");
    m_convert->setObjectName("convert");
    // Checked before the signal is connected. Otherwise OnConversionToggled() would run during
    // construction and, through FillFoundParts(), replace the grid's opening hint with the text
    // for an empty result.
    m_convert->setChecked(true);
    connect(m_convert, &QCheckBox::toggled, this, &CPartsSelectDlg::OnConversionToggled);
    auto* settings = new LinkLabel("Настроить параметры конвертации цен");
    settings->setObjectName("conversionSettings");
    settings->setToolTip("Нажмите, чтобы вызвать редактор Конвертации цен");
    connect(settings, &LinkLabel::clicked, this, &CPartsSelectDlg::OnConversionSettings);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addWidget(m_convert);
    layout->addStretch();
    layout->addWidget(settings);
    return row;
}

QWidget* CPartsSelectDlg::addedPane()
{
    const bool priced = m_target->isCalculation();
    m_addedGrid->setObjectName("addedParts");
    m_addedGrid->AddStatusColumn();
    m_addedGrid->AddColumn({.caption = "Номер", .width = 110});
    m_addedGrid->AddColumn({.caption = "Наименование детали", .width = 300, .autoSize = true});
    if (priced) {
        m_addedGrid->AddColumn({.caption = "Количество", .width = 30, .alignment = Qt::AlignHCenter});
        m_addedGrid->AddColumn(
            {.caption = priceCaption(m_moneyId), .width = 70, .alignment = Qt::AlignRight});
    }
    m_addedGrid->setSortColumn(-1);
    connect(m_addedGrid, &CReportControl::rowMenuRequested, this, &CPartsSelectDlg::OnAddedMenu);
    return m_addedGrid;
}

void CPartsSelectDlg::OnSearch()
{
    // startSearch() also ignores a request while one is running, but by then the grid and m_found
    // would have been cleared, so the check has to stand here.
    if (isSearching())
        return;
    const PartSearchCriteria criteria{.groupNumber = groupNumber(),
                                      .modelCode = m_number.modelCode->text(),
                                      .number = m_number.number->text(),
                                      .suffix = m_number.suffix->text(),
                                      .name = m_name->currentText()};
    // Refused text ends the search before anything is remembered or cleared, so the earlier
    // results stay in the grid.
    if (!CheckStorableText({criteria.modelCode, criteria.number, criteria.suffix, criteria.name}))
        return;
    // The clamp turns index -1, when no entry is current, into the first mode. For the second
    // entry, index 1 gives OfModel and the entry's data gives the model's id; the third gives All
    // with 0.
    const PartsMode mode = kApplicabilityModes[std::max(0, m_applicability->currentIndex())];
    const qint64 owner = m_applicability->currentData().toLongLong();
    m_name->RememberText();
    m_foundGrid->ClearRecords();
    m_foundGrid->setEmptyText(kLoadingText);
    m_foundGrid->Populate();
    m_found.Clear(); // no record points into it any more

    // The worker's closure shares this table and captures nothing else. Mode, owner and condition
    // are therefore set here, on the window's thread, and no widget is read while the search runs.
    auto parts = std::make_shared<_PARTS>(__PARTS{.ConvertRules = m_rules});
    parts->Mode = mode;
    parts->ID = owner;
    parts->Condition = PartsSearchCondition(criteria, parts->storedNames());
    // After a database error the table's rows are cleared, so the grid shows the same text as for
    // a search that matched nothing.
    searchInto(parts, m_found, [this] { FillFoundParts(); });
}

// Makes the records anew from the parts already in m_found, without a query. That lets a change of
// the conversion switch use it as well as the end of a search.
void CPartsSelectDlg::FillFoundParts()
{
    m_foundGrid->ClearRecords();
    m_foundGrid->setEmptyText(kFoundNothingText);
    for (__PARTS& part : m_found)
        m_foundGrid->addRecord<CPartRecord>(part);
    m_foundGrid->Populate();
}

void CPartsSelectDlg::OnConversionToggled(bool convert)
{
    ConvertFromOtherCurrencies = convert;
    const WaitCursor wait;
    FillFoundParts();
}

void CPartsSelectDlg::OnConversionSettings()
{
    ShowConvertCostDlg(m_moneyId, this);
    // The rules are read again however the settings dialog was closed. Each found part holds its
    // own pointer to a rule list, so replacing m_rules alone would leave those parts with the old
    // rules.
    m_rules = readConvertRules();
    for (__PARTS& part : m_found) // shown as they are until the grid is filled again
        part.ConvertRules = m_rules;
}

void CPartsSelectDlg::OnAddPart()
{
    // The cast gives null both when no record has the focus and when the focused one is not a
    // part, so one message covers the two cases.
    const auto* record = dynamic_cast<const CPartRecord*>(m_foundGrid->GetFocusedRecord());
    if (!record) {
        ShowTaskMessage("Деталь не выбрана.");
        return;
    }
    switch (m_target->add(record->part())) {
    case PartAdding::Added:
        FillAddedParts();
        break;
    case PartAdding::SameNumber:
        ShowTaskMessage("Деталь с таким номером уже есть в списке.",
                        "Количество деталей можно изменить непосредственно в калькуляции.");
        break;
    case PartAdding::SamePart:
        ShowTaskMessage("Эта деталь уже есть в списке заменяемых деталей.",
                        "Деталь заменяется в акте осмотра только один раз.");
        break;
    }
}

void CPartsSelectDlg::OnEditPart()
{
    auto* record = dynamic_cast<CPartRecord*>(m_foundGrid->GetFocusedRecord());
    if (!record) {
        ShowTaskMessage("Деталь не выбрана.");
        return;
    }
    // The editor gets the address of the part that the record shows, so after an accepted edit
    // refreshing that one record is enough and the search is not repeated.
    CPartsEditorDlg editor(modification().ID, m_moneyId, &record->part(), this);
    if (editor.exec() == QDialog::Accepted) {
        record->Refresh();
        m_foundGrid->redraw();
    }
}

void CPartsSelectDlg::OnNewPart()
{
    CPartsEditorDlg editor(modification().ID, m_moneyId, nullptr, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The new part joins the results without being matched against the search fields. Records made
    // earlier are kept, so append() must leave the elements they refer to in place. The part did
    // not come through a search, hence the rules are handed to it separately.
    __PARTS& added = m_found.append(editor.part());
    added.ConvertRules = m_rules;
    m_foundGrid->addRecord<CPartRecord>(added);
    m_foundGrid->setEmptyText(kFoundNothingText);
    m_foundGrid->Populate();
    m_foundGrid->FocusRecordById(added.ID);
}

void CPartsSelectDlg::FillAddedParts()
{
    m_addedGrid->ClearRecords(GridPosition::Keep);
    for (int i = 0; i < m_target->size(); ++i) {
        const AddedPartView part = m_target->row(i);
        CListRecord& record = m_addedGrid->AddListRecord();
        // The record's id is the row's index in the copy, which OnAddedMenu() reads back. Indices
        // shift when a row leaves: of rows 0, 1 and 2, removing 1 turns 2 into 1. The grid must
        // therefore be refilled after every removal, or the menu would act on the wrong row.
        record.SetRecordID(i);
        record.AddStatusItem(part.state);
        record.AddTextItem(part.number);
        record.AddTextItem(part.name).setColor(part.ownName ? kOwnValueColor : QColor());
        if (m_target->isCalculation()) {
            record.AddNumberItem(part.quantity, {.decimals = 0});
            record.AddNumberItem(part.cost).setColor(part.ownCost ? kOwnValueColor : QColor());
        }
    }
    m_addedGrid->Populate();
}

void CPartsSelectDlg::OnAddedMenu(const GridCell& cell, QPoint position)
{
    if (!cell.record)
        return;
    const int index = static_cast<int>(cell.record->GetRecordID());
    if (!m_target->canRemove(index))
        return; // what was handed in stays
    QMenu menu;
    menu.setObjectName("rowMenu");
    menu.addAction(CMainFrame::GetCommandIcon(Command::Remove), "Удалить");
    // The menu has a single action, so any result other than null means removal; null means that
    // it was dismissed.
    if (!menu.exec(position))
        return;
    m_target->remove(index);
    FillAddedParts();
}

void CPartsSelectDlg::accept()
{
    if (isSearching())
        return;
    // The copy has to be in the calculation's record before Recalculate() works on it.
    m_target->apply();
    if (m_calculation)
        m_calculation->Recalculate();
    CHelpDlg::accept();
}
