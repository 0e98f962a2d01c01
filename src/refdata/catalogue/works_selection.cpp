/*
 * Lets the user search the catalogue, open complexes into their operations and collect works for
 * an act or a calculation. Search results live in m_found, and the rows of the upper grid refer to
 * its elements, so rows must go before the elements do. Adding a work passes through m_selection,
 * which calls back into this dialog for the user's choices; the lower grids are then rebuilt from
 * its lists. The document itself is written only in accept(). The replacement box follows the
 * focused work's category and decides which operations are shown and offered.
 */
#include "refdata/catalogue/works_selection.h"

#include "db/access_mode.h"
#include "db/tables/catalogue_search.h"
#include "db/work_category.h"
#include "documents/act_item.h"
#include "documents/calculation_item.h"
#include "refdata/catalogue/catalogue_lists.h"
#include "refdata/catalogue/choice_dialogs.h"
#include "refdata/catalogue/result_popup.h"
#include "refdata/catalogue/work_editor.h"
#include "reports/dialog_layout.h"
#include "shared/combo_find.h"
#include "shared/enter_key.h"
#include "shared/grid/report_control.h"
#include "shared/task_dialog.h"
#include "shell/database_worker.h"
#include "shell/grid_rows.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr auto kLoadingText = "Выполняется загрузка работ...";
constexpr auto kFoundNothingText = "Нет элементов для просмотра в данном представлении.";
constexpr QSize kInitialSize(1120, 640);

// These share one int with the MessageResult values that exec() can return, so they must differ
// from those.
enum RepeatedChoice { kAddAgain = 101, kOnlyPart = 102 };

// Both work grids use this, with sorting switched off so that rows stay in the order in which they
// were added.
void addWorkColumns(CReportControl& grid, int numberWidth, int nameWidth)
{
    grid.AddColumn({.caption = "Номер", .width = numberWidth, .sortable = false, .tree = true});
    grid.AddColumn({.caption = "Код", .width = 25, .alignment = Qt::AlignHCenter, .sortable = false});
    grid.AddColumn(
        {.caption = "Наименование работы", .width = nameWidth, .autoSize = true, .sortable = false});
    grid.AddColumn({.caption = "Кол. опер.", .width = 30, .alignment = Qt::AlignRight, .sortable = false});
    grid.AddColumn({.caption = "Н/ч", .width = 30, .alignment = Qt::AlignRight, .sortable = false});
    grid.setSortColumn(-1);
}

WorkCategory categoryOf(const __KOMPLEX* komplex)
{
    return komplex ? GetWorkCategory(komplex->WORKS_NUM_ID) : WorkCategory::None;
}

} // namespace

// Common part of the two public constructors. It stops short of build(), which reads m_selection,
// and that exists only after the public constructor has made it from its document.
CWorksSelectDlg::CWorksSelectDlg(qint64 modModId, QWidget* parent)
    : CCatalogueSelectDlg(DialogId::WorksSelection, modModId, parent), m_category(new QComboBox),
      m_operationNumber(limitedEdit("operationNumber", 20)), m_name(new CComboFind("CWorksSelectDlg", 0)),
      m_foundGrid(new CReportControl), m_replacement(new QCheckBox("Работа с заменой детали")),
      m_worksGrid(nullptr)
{
}

CWorksSelectDlg::CWorksSelectDlg(CAktCardItem& act, QWidget* parent)
    : CWorksSelectDlg(act.record.act.MOD_MOD_ID, parent)
{
    m_act = &act;
    m_selection = std::make_unique<WorkSelection>(act.record);
    build();
}

CWorksSelectDlg::CWorksSelectDlg(CConclCardItem& calculation, QWidget* parent)
    : CWorksSelectDlg(calculation.record.act.MOD_MOD_ID, parent)
{
    m_calculation = &calculation;
    const __CONCLUSIONS& concl = calculation.record.concl;
    // The conversion rules depend on the calculation's currency and date and must be loaded before
    // the selection that receives them.
    m_rules = databaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        return std::make_shared<const ConvertRuleList>(LoadConvertRules(concl.MONEY_ID, concl.CONCL_DATE));
    });
    m_selection = std::make_unique<WorkSelection>(calculation.record, m_rules);
    build();
}

CWorksSelectDlg::~CWorksSelectDlg()
{
    // The search fills m_found, a member of this class that is destroyed before the base
    // destructor runs, so the wait has to happen here.
    waitForSearch();
}

void CWorksSelectDlg::build()
{
    setObjectName("worksSelection");
    setWindowTitle("Выбор работ");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Works));
    rememberPlacement("CWorksSelectDlg");
    resize(kInitialSize);
    std::optional<QByteArray> picture;
    // The leases are kept in members and so are held until the dialog is destroyed. The picture is
    // only read here and shown after the transaction.
    runDatabaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        m_caches = AcquireWorksNumCache();
        m_currencies = AcquireMoneyCache();
        readVehicle(picture);
    });
    showVehicle(picture);

    m_foundGrid->setObjectName("foundWorks");
    addWorkColumns(*m_foundGrid, 80, 450);
    m_foundGrid->setEmptyText("Воспользуйтесь поиском, чтобы найти необходимые работы.");
    // Shades the operations of the focused complex. The result depends on the focus and not on the
    // cell alone, which is why OnFocusChanged ends with a redraw.
    m_foundGrid->setCellStyler([this](const GridCell& cell, CellStyle& style) {
        const CListRecord* focused = m_foundGrid->GetFocusedRecord();
        if (focused && cell.record && cell.record->parent() == focused)
            style.background = CReportControl::relatedRowColor();
    });
    connect(m_foundGrid, &CReportControl::rowExpanding, this, &CWorksSelectDlg::OnExpanding);
    connect(m_foundGrid, &CReportControl::focusChanged, this, &CWorksSelectDlg::OnFocusChanged);
    // Enter and a double click add the work, as the chooser is for; its parameters are on their button.
    connect(m_foundGrid, &CReportControl::rowActivated, this, &CWorksSelectDlg::OnAddWork);
    m_foundGrid->installEventFilter(this);

    auto* central = new QWidget;
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins({});
    centralLayout->addWidget(searchBox());
    auto* found = new QGroupBox("Найденные работы");
    (new QVBoxLayout(found))->addWidget(m_foundGrid);
    centralLayout->addWidget(found, 1);
    setCentral(central);

    m_worksGrid = addedGrid("addedWorks");
    addWorkColumns(*m_worksGrid, 100, 400);
    // Shades the works that accompany the focused one, leaving out the focused row itself. The
    // casts also cover the case of no focused row, where nothing is shaded.
    m_worksGrid->setCellStyler([this](const GridCell& cell, CellStyle& style) {
        const CListRecord* focused = m_worksGrid->GetFocusedRecord();
        const auto* record = dynamic_cast<const CWorkRecord*>(cell.record.get());
        const auto* focusedRecord = dynamic_cast<const CWorkRecord*>(focused);
        if (record && focusedRecord && record != focusedRecord &&
            IsAccompanyingOperation(m_selection->works, *focusedRecord->work(), *record->work()))
            style.background = CReportControl::relatedRowColor();
    });
    connect(m_worksGrid, &CReportControl::focusChanged, m_worksGrid, &CReportControl::redraw);
    connect(m_worksGrid, &CReportControl::rowMenuRequested, this,
            [this](const GridCell& cell, QPoint position) { OnWorkMenu(*cell.record, position); });
    QDockWidget* worksPane =
        addPane("addedWorksPane", "Добавленные работы", m_worksGrid, Qt::BottomDockWidgetArea);

    // Only a calculation gets grids for parts and materials. For an act both pointers stay null,
    // and the two fill methods return at once.
    if (m_selection->isCalculation()) {
        const QString symbol = GetMoneyText(m_selection->moneyId(), MoneyText::Symbol);
        m_partsGrid = addedGrid("addedParts");
        m_partsGrid->AddColumn({.caption = "Номер", .width = 80});
        m_partsGrid->AddColumn({.caption = "Наименование детали", .width = 300, .autoSize = true});
        m_partsGrid->AddColumn({.caption = m_selection->moneyId() ? "Цена, " + symbol : "Цена",
                                .width = 70,
                                .alignment = Qt::AlignRight});
        m_materialsGrid = addedGrid("addedMaterials");
        m_materialsGrid->AddColumn({.caption = "Материал", .width = 300, .autoSize = true});
        m_materialsGrid->AddColumn({.caption = "Количество", .width = 75, .alignment = Qt::AlignRight});
        m_materialsGrid->AddColumn(
            {.caption = "Цена за ед., " + symbol, .width = 75, .alignment = Qt::AlignRight});
        for (CReportControl* grid : {m_partsGrid, m_materialsGrid}) {
            connect(grid, &CReportControl::rowMenuRequested, this,
                    [this, grid](const GridCell& cell, QPoint at) {
                        QMenu menu;
                        menu.setObjectName("rowMenu");
                        // The action is added by the first operand, so the menu has its entry when
                        // exec() shows it. A dismissed menu returns null and nothing is marked.
                        if (!menu.addAction(CMainFrame::GetCommandIcon(Command::Remove), "Удалить") ||
                            !menu.exec(at))
                            return;
                        // One handler serves both grids: source() is asked for each row type in
                        // turn, and the one that matches is marked in its own list. The refill
                        // replaces the records, so the cell must not be used after it.
                        if (auto* part = cell.record->source<__CONCL_PARTS>())
                            m_selection->parts.markDeleted(*part);
                        if (auto* material = cell.record->source<__CONCL_MATS>())
                            m_selection->materials.markDeleted(*material);
                        grid == m_partsGrid ? FillAddedParts() : FillAddedMaterials();
                    });
        }
        host().tabifyDockWidget(worksPane, addPane("addedPartsPane", "Добавленные детали", m_partsGrid,
                                                   Qt::BottomDockWidgetArea));
        host().tabifyDockWidget(worksPane, addPane("addedMaterialsPane", "Добавленные материалы",
                                                   m_materialsGrid, Qt::BottomDockWidgetArea));
        // Raised after the other two panes have joined the tabs, so that the works are in front at
        // the start.
        worksPane->raise();
    }
    FillAddedWorks();
    FillAddedParts();
    FillAddedMaterials();

    auto* add = new QPushButton(CMainFrame::GetCommandIcon(Command::AddToList), "Добавить работу");
    add->setObjectName("addWork");
    // In a QDialog, Enter in a field can press an auto-default button; here Enter in the search
    // fields is meant to search.
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CWorksSelectDlg::OnAddWork);
    m_replacement->setObjectName("replacement");
    m_replacement->setEnabled(false);
    // Passes false because the user made this change, so the box must not be reset from the
    // category.
    connect(m_replacement, &QCheckBox::toggled, this, [this] { updateReplacement(false); });

    auto* buttons = new QHBoxLayout;
    // A viewer looks but hands nothing over.
    addDialogButtons(*buttons, *this, helpButton(), {"apply", "Применить"}, {"cancel", "Отмена"})
        ->setEnabled(CurrentAccessMode != AccessMode::Viewer);
    buttons->insertWidget(1, m_replacement);
    // The index is taken after the replacement box was inserted and puts the button before the
    // last two items: with six items in the row it becomes number 4, counted from 0.
    buttons->insertWidget(buttons->count() - 2, add);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&host(), 1);
    layout->addLayout(buttons);
    m_name->setFocus();
}

QWidget* CWorksSelectDlg::searchBox()
{
    // The category travels as an int in the item data, and OnSearch casts it back. The entry with
    // empty text comes first, so it is the current one at the start and yields None.
    for (const auto& [text, category] :
         {std::pair{"", WorkCategory::None},
          {"Замена", WorkCategory::Replacement},
          {"Ремонт, устранение перекоса", WorkCategory::Repair},
          {"Снятие и установка (замена)", WorkCategory::Removal},
          {"Контроль и диагностика (техобслуживание)", WorkCategory::Inspection},
          {"Окраска", WorkCategory::Painting}})
        m_category->addItem(text, static_cast<int>(category));
    m_category->setObjectName("category");
    m_name->setObjectName("name");

    auto* search = commandButton(*this, "search", "Искать", Command::Find);
    auto* newWork = commandButton(*this, "newWork", "Новая работа", Command::Add);
    auto* parameters = commandButton(*this, "parameters", "Параметры", Command::Modify);
    connect(search, &QPushButton::clicked, this, &CWorksSelectDlg::OnSearch);
    connect(newWork, &QPushButton::clicked, this, &CWorksSelectDlg::OnNewWork);
    connect(parameters, &QPushButton::clicked, this, &CWorksSelectDlg::OnEditWork);
    onEnter(*m_name, [this] { OnSearch(); });
    onEnter(*m_operationNumber, [this] { OnSearch(); });

    auto* fields = new QFormLayout;
    fields->addRow("Группа деталей", groupRow());
    fields->addRow("Вид работы", m_category);
    fields->addRow("Номер работы", m_operationNumber);
    fields->addRow("Наименование работы", m_name);
    return searchGroup(fields, {search, newWork, parameters});
}

CReportControl* CWorksSelectDlg::addedGrid(const char* name)
{
    auto* grid = new CReportControl;
    grid->setObjectName(name);
    // The status column comes before those the callers append, so a record for such a grid must
    // add its status item first.
    grid->AddStatusColumn();
    grid->setSortColumn(-1);
    return grid;
}

bool CWorksSelectDlg::withReplacement() const
{
    return m_replacement->isEnabled() && m_replacement->isChecked();
}

// Null when no row is focused, as the cast passes a null pointer through; callers test for it.
CWorkRecord* CWorksSelectDlg::focusedFound() const
{
    return dynamic_cast<CWorkRecord*>(m_foundGrid->GetFocusedRecord());
}

void CWorksSelectDlg::OnSearch()
{
    // A second search would clear m_found while the running one is still filling it.
    if (isSearching())
        return;
    const WorkSearchCriteria criteria{.groupNumber = groupNumber(),
                                      .operationNumber = m_operationNumber->text(),
                                      .name = m_name->currentText(),
                                      .category =
                                          static_cast<WorkCategory>(m_category->currentData().toInt())};
    // Checked before anything is cleared, so a refused text leaves the earlier results on screen
    // and is not remembered.
    if (!CheckStorableText({criteria.operationNumber, criteria.name}))
        return;
    m_name->RememberText();
    m_foundGrid->ClearRecords();
    m_foundGrid->setEmptyText(kLoadingText);
    m_foundGrid->Populate();
    // The record it pointed to has just been deleted. With no row left, updateReplacement(true)
    // then finds no category and both clears and disables the box.
    m_lastFocused = nullptr;
    updateReplacement(true);
    m_found.Clear(); // no record points into it any more

    auto works = std::make_shared<_KOMPLEX>();
    works->MODELS_ID = modification().ID;
    works->Condition = WorksSearchCondition(criteria, works->storedNames());
    // Rows are made only in the callback, once the list is filled; until then the grid shows the
    // loading text.
    searchInto(works, m_found, [this] { FillFoundWorks(); });
}

void CWorksSelectDlg::FillFoundWorks()
{
    m_foundGrid->ClearRecords();
    m_foundGrid->setEmptyText(kFoundNothingText);
    for (__KOMPLEX& komplex : m_found) {
        // The record refers to the element of m_found and not to a copy, so later additions to the
        // list must leave existing elements where they are.
        auto& record = m_foundGrid->addRecord<CWorkRecord>(komplex);
        record.SetBold(komplex.IS_KOMPLEX != 0);
        // A complex has no children yet, but it must look expandable so that the user can open it
        // and OnExpanding can load them.
        record.setExpandable(komplex.IS_KOMPLEX != 0);
    }
    m_foundGrid->Populate();
    // A new record may get the address of a deleted one. Without the reset, OnFocusChanged could
    // take it for the same row and leave the box as it was.
    m_lastFocused = nullptr;
    OnFocusChanged();
}

void CWorksSelectDlg::OnExpanding(CListRecord& record)
{
    // Operations are read on the first opening only; later openings find the children in place.
    if (auto* work = dynamic_cast<CWorkRecord*>(&record); work && work->children().empty())
        addOperationRows(*work);
}

void CWorksSelectDlg::addOperationRows(CWorkRecord& record)
{
    __KOMPLEX& komplex = *record.komplex();
    // Its rows point at the works that the operations join.
    runDatabaseWorkUnpainted(*m_foundGrid, [&] {
        const CTransactionGuard guard(fb::Access::Read);
        LoadOperations(komplex, m_found, modification().ID);
    });
    // Asks with true whatever the box says, so that operations marked REPLACE get rows too and the
    // box can show or hide them without another read. With three operations, one of them marked
    // REPLACE, and the box clear, three children are made and two are visible.
    for (const OfferedOperation& operation : OfferedOperations(komplex, m_found, true)) {
        auto& child = record.addChild<CWorkRecord>(*operation.komplex, operation.link);
        child.setVisible(!operation.link->REPLACE || withReplacement());
    }
    // A complex that turned out to have no operations loses its expander.
    record.setExpandable(!record.children().empty());
}

bool CWorksSelectDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_foundGrid || event->type() != QEvent::KeyPress)
        return CCatalogueSelectDlg::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const int step = key->key() == Qt::Key_Down ? 1 : key->key() == Qt::Key_Up ? -1 : 0;
    // Arrows of the numeric keypad carry KeypadModifier, so it is ignored. With Shift, Ctrl or Alt
    // the key goes on to the grid.
    if (step == 0 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // The operations of an open complex are never focused, so the arrows step over them.
    for (int row = m_foundGrid->focusedRow() + step; row >= 0 && row < m_foundGrid->rowCount(); row += step) {
        if (const CListRecord* record = m_foundGrid->recordAt(row); record && !record->parent()) {
            m_foundGrid->focusRow(row);
            break;
        }
    }
    // Also consumed when no further row was found, as the grid's own handling could otherwise move
    // the focus onto an operation.
    return true;
}

void CWorksSelectDlg::OnFocusChanged()
{
    CListRecord* focused = m_foundGrid->GetFocusedRecord();
    if (focused && focused->parent()) { // only complexes and single operations are chosen
        for (int row = 0; row < m_foundGrid->rowCount(); ++row) {
            if (m_foundGrid->recordAt(row) == focused->parent()) {
                // Moving the focus to the parent brings a focus change of its own, so this call
                // leaves the remaining work to that one.
                m_foundGrid->focusRow(row);
                return;
            }
        }
    }
    // The box is reset only when another record gets the focus. Repeated calls for the same row
    // keep what the user ticked.
    if (focused != m_lastFocused) {
        m_lastFocused = focused;
        updateReplacement(true);
    }
    m_foundGrid->redraw();
}

// With fromCategory the box is set from the focused work: enabled and ticked for Replacement,
// enabled and clear for Removal, disabled and clear for the rest. Without it the user's tick
// stands, and only the font and the visible operations follow it.
void CWorksSelectDlg::updateReplacement(bool fromCategory)
{
    CWorkRecord* focused = focusedFound();
    const WorkCategory category = categoryOf(focused ? focused->komplex() : nullptr);
    if (fromCategory) {
        // setChecked would emit toggled and enter this method again, though the code below already
        // applies the new state.
        const QSignalBlocker quiet(m_replacement);
        m_replacement->setEnabled(category == WorkCategory::Replacement || category == WorkCategory::Removal);
        m_replacement->setChecked(category == WorkCategory::Replacement);
    }
    QFont font = m_replacement->font();
    font.setBold(m_replacement->isChecked());
    m_replacement->setFont(font);
    if (focused && category == WorkCategory::Removal && !focused->children().empty()) {
        bool changed = false;
        for (const auto& child : focused->children()) {
            // The cast and the use of link() rely on addOperationRows, which makes each child a
            // CWorkRecord with a link.
            const auto* operation = static_cast<const CWorkRecord*>(child.get());
            const bool visible = !operation->link()->REPLACE || m_replacement->isChecked();
            changed = changed || child->isVisible() != visible;
            child->setVisible(visible);
        }
        // Visibility takes effect in the grid through Populate, which is skipped when no row
        // changed.
        if (changed)
            m_foundGrid->Populate();
    }
}

void CWorksSelectDlg::OnAddWork()
{
    CWorkRecord* record = focusedFound();
    if (!record) {
        ShowTaskMessage("Работа не выбрана.");
        return;
    }
    __KOMPLEX& komplex = *record->komplex();
    // A complex that was never opened has no operations loaded, and OfferedOperations below needs
    // them.
    if (komplex.IS_KOMPLEX && record->children().empty()) {
        addOperationRows(*record);
        m_foundGrid->Populate();
    }
    const bool replacement = withReplacement();
    // Here the actual state of the box is passed, unlike in addOperationRows. The dialog hands
    // itself over as WorkAddingChoices, so askRepeated, chooseOperations and chooseParts can run
    // during this call.
    const WorkAddingResult result =
        m_selection->AddWork(komplex, OfferedOperations(komplex, m_found, replacement), replacement, *this);
    FillAddedWorks();
    FillAddedParts();
    FillAddedMaterials();
    // Looked up by the object name given in build(); the two must stay the same.
    const QWidget& buttons = *findChild<QWidget*>("apply");
    // Stays null when there is no popup for parts; otherwise the materials popup receives it for
    // its own placing.
    ResultPopup* parts = nullptr;
    if (result.PartsAdded || !result.lines.isEmpty()) {
        parts = ResultPopup::replacedParts(result.lines, *this);
        parts->showAbove(buttons);
    }
    if (result.MaterialsUpdated)
        ResultPopup::materialsUpdated(*this)->showAbove(buttons, parts);
    // The box keeps the user's choice for the next work of the same row.
    OnFocusChanged();
}

RepeatedWork CWorksSelectDlg::askRepeated(bool withReplacement)
{
    CTaskDialog question(this);
    question.setObjectName("repeatedWork");
    question.setMainIcon(MessageIcon::Warning);
    question.setInstruction("Такая работа уже есть в списке.");
    question.setContent("Выберите действие, которое нужно выполнить, или нажмите кнопку \"Отмена\", чтобы "
                        "прервать процесс.");
    const QString note = withReplacement ? "(с добавлением детали)" : QString();
    question.addCommandLink("Добавить работу еще раз", note, kAddAgain)->setObjectName("addAgain");
    if (withReplacement)
        question.addCommandLink("Добавить только деталь", {}, kOnlyPart)->setObjectName("onlyPart");
    question.addButton(MessageResult::Cancel)->setObjectName("cancel");
    question.setEscapeId(static_cast<int>(MessageResult::Cancel));
    // Closing or escaping the question falls into the default branch, so only an explicit choice
    // adds something.
    switch (question.exec()) {
    case kAddAgain:
        return RepeatedWork::AddAgain;
    case kOnlyPart:
        return RepeatedWork::OnlyPart;
    default:
        return RepeatedWork::Cancel;
    }
}

// The entries of present belong to operations by index, so both must have the same length. No
// value means that the user cancelled, which differs from accepting with nothing ticked.
std::optional<std::vector<bool>>
CWorksSelectDlg::chooseOperations(const __KOMPLEX& komplex, const std::vector<OfferedOperation>& operations,
                                  const std::vector<bool>& present)
{
    // A temporary tree only for the choice dialog. The records refer to the caller's works, and
    // the cast is needed because a record takes a non-const work.
    CWorkRecord top(const_cast<__KOMPLEX&>(komplex));
    for (std::size_t i = 0; i < operations.size(); ++i)
        top.addChild<CWorkRecord>(*operations[i].komplex, operations[i].link).AlreadyPresent = present[i];
    CCrossOpersDlg choice(top, this);
    if (choice.exec() != QDialog::Accepted)
        return std::nullopt;
    return choice.ticked();
}

bool CWorksSelectDlg::chooseParts(CVectorOfPtr<__PARTS>& candidates, const QStringList& workNames)
{
    CSelectPartDlg choice(candidates, workNames, m_selection->moneyId(), this);
    return choice.exec() == QDialog::Accepted;
}

void CWorksSelectDlg::OnEditWork()
{
    CWorkRecord* record = focusedFound();
    if (!record) {
        ShowTaskMessage("Работа не выбрана.");
        return;
    }
    // The editor writes into the element of m_found that this record shows, so after acceptance
    // refreshing the record is enough.
    CWorkEditorDlg editor(record->komplex(), modification(), this);
    if (editor.exec() == QDialog::Accepted && record->komplex()->IS_USER) {
        record->Refresh();
        m_foundGrid->redraw();
    }
}

void CWorksSelectDlg::OnNewWork()
{
    CWorkEditorDlg editor(nullptr, modification(), this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The new work belongs to the editor and ends with it, so the row must refer to the element in
    // m_found.
    __KOMPLEX& added = m_found.append(editor.work());
    m_foundGrid->addRecord<CWorkRecord>(added);
    m_foundGrid->setEmptyText(kFoundNothingText);
    m_foundGrid->Populate();
    // Focusing the new row lets the replacement box follow its category.
    m_foundGrid->FocusRecordById(added.ID);
}

void CWorksSelectDlg::FillAddedWorks()
{
    m_worksGrid->ClearRecords(GridPosition::Keep);
    for (__WORKS& work : m_selection->works) {
        auto& record = m_worksGrid->addRecord<CWorkRecord>(work);
        // Bold marks a complex at the top level; one with a parent complex stays in the normal
        // font.
        record.SetBold(work.IS_KOMPLEX && work.PARENT_KOMPLEX_ID == 0);
    }
    m_worksGrid->Populate();
}

void CWorksSelectDlg::FillAddedParts()
{
    if (!m_partsGrid)
        return;
    m_partsGrid->ClearRecords(GridPosition::Keep);
    for (__CONCL_PARTS& part : m_selection->parts) {
        CListRecord& record = m_partsGrid->AddListRecord();
        record.setSource(&part);
        // Items are added in column order: status, number, name, price. The status item gets the
        // address of RowState, so the part must outlive the record.
        record.AddStatusItem(&part.RowState);
        record.AddTextItem(part.FULL_NUM);
        record.AddTextItem(part.GetDisplayName());
        // The price of one piece without wear. m_calculation can be used here because this grid
        // exists only for a calculation.
        record.AddNumberItem(
            CalcPartCost(m_calculation->record.concl, part, PartQuantity::One, PartWear::Without));
    }
    m_partsGrid->Populate();
}

void CWorksSelectDlg::FillAddedMaterials()
{
    if (!m_materialsGrid)
        return;
    m_materialsGrid->ClearRecords(GridPosition::Keep);
    for (__CONCL_MATS& material : m_selection->materials) {
        CListRecord& record = m_materialsGrid->AddListRecord();
        record.setSource(&material);
        record.AddStatusItem(&material.RowState);
        record.AddTextItem(material.NAME);
        record.AddNumberItem(material.QUANTITY);
        // Passes 1 and not the material's quantity, which has its own column; this one is headed
        // as a price per unit.
        record.AddNumberItem(CalcItemCost(material, m_calculation->record.concl.K_MATS, 1));
    }
    m_materialsGrid->Populate();
}

void CWorksSelectDlg::OnWorkMenu(const CListRecord& record, QPoint position)
{
    const auto* row = dynamic_cast<const CWorkRecord*>(&record);
    if (!row || !row->work() || (m_selection->isCalculation() && row->work()->FromAkt))
        return; // the act's works are deleted in the act
    QMenu menu;
    menu.setObjectName("rowMenu");
    menu.addAction(CMainFrame::GetCommandIcon(Command::Remove), "Удалить");
    if (!menu.exec(position))
        return;
    __WORKS& work = *row->work();
    std::vector<__WORKS*> accompanying;
    bool withAccompanying = false;
    // The question appears only if accompanying operations were found. Yes deletes them with the
    // work, No deletes the work alone, and any other answer leaves the list untouched.
    if (CollectAccompanyingOperations(m_selection->works, work, accompanying)) {
        const MessageResult answer = ShowTaskMessage("Удалить все сопутствующие операции для этой работы?",
                                                     {}, MessageButtons::YesNoCancel);
        if (answer != MessageResult::Yes && answer != MessageResult::No)
            return;
        withAccompanying = answer == MessageResult::Yes;
    }
    m_selection->DeleteWork(work, withAccompanying);
    // Replaces the grid's records, so neither the record passed in nor row may be used after this.
    FillAddedWorks();
}

void CWorksSelectDlg::accept()
{
    if (isSearching())
        return;
    // Each public constructor sets exactly one of m_act and m_calculation. A calculation is
    // recalculated after the lists are in place, so that its results come from the new contents.
    if (m_act) {
        m_selection->applyTo(m_act->record);
    } else {
        m_selection->applyTo(m_calculation->record);
        m_calculation->Recalculate();
    }
    CHelpDlg::accept();
}
