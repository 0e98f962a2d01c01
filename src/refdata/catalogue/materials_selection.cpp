/*
 * Lets the user pick a part, tick its areas and choose a material, and from these proposes a
 * quantity to add to the calculation. The constructor reads the catalogue, groups and prices once,
 * and later searches filter that list in memory. Ticked areas feed the area field, and
 * CalcQuantity() multiplies it by the focused material's FLOW whenever the area or the focus
 * changes. OnAddMaterial() and OnAddedMenu() work on m_copy alone, and only accept() writes it to
 * the calculation and recalculates. Catalogue rows find their material by record ID, added rows by
 * source pointer.
 */
#include "refdata/catalogue/materials_selection.h"

#include "common/numbers.h"
#include "common/text.h"
#include "db/access_mode.h"
#include "db/database_work.h"
#include "db/filters.h"
#include "db/records.h"
#include "db/tables/part_groups.h"
#include "documents/calculation_item.h"
#include "refdata/catalogue/catalogue_lists.h"
#include "refdata/catalogue/material_editor.h"
#include "refdata/catalogue/parts_selection.h"
#include "reports/dialog_layout.h"
#include "shared/enter_key.h"
#include "shared/grid/report_control.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr QSize kInitialSize(980, 690);
constexpr int kAreasHeight = 80;
constexpr int kAddedPaneHeight = 110;
// Item data of the combo entry that opens the parts dialog. The other entries hold an index into
// m_parts, which starts at 0, so the two cannot collide.
constexpr int kAddPart = -1;
constexpr int kShownDecimals = 2;
/// A price that the user typed in place of the catalogue's.
constexpr QColor kOwnValueColor(70, 130, 255);

// The values are column indexes: the AddColumn() calls in materialsBox() and the items in
// fillMaterialRecord() must keep this order. AreaColumn binds partBox() and LoadAreas() in the
// same way.
enum MaterialColumn { Group, Name, Description, Unit, Flow, Price };
enum AreaColumn { AreaName, Outer, Whole };

// The first entry of a number wins. If a root work and a material both carry number A1, the name
// comes from the work, since PartsForMaterials() adds the works first. Entries without a number
// are dropped, as the number is what areas are looked up by.
void addPart(CVectorOfPtr<__PARTS>& parts, const QString& number, const QString& name)
{
    if (number.isEmpty() ||
        std::ranges::any_of(parts, [&](const __PARTS& part) { return part.CHN == number; }))
        return;
    __PARTS part;
    part.CHN = number;
    part.NAME = name;
    parts.append(std::move(part));
}

QLineEdit* figureEdit(const char* name, bool readOnly)
{
    auto* edit = new QLineEdit(FormatNumber(0, kShownDecimals));
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

CVectorOfPtr<__PARTS> PartsForMaterials(const Calculation& calculation)
{
    CVectorOfPtr<__PARTS> parts;
    for (const __WORKS& work : calculation.works) {
        if (work.PARENT_KOMPLEX_ID == 0)
            addPart(parts, work.CHN, work.PART_NAME);
    }
    for (const __CONCL_PARTS& part : calculation.parts)
        addPart(parts, part.CHN, part.GetDisplayName());
    for (const __CONCL_MATS& material : calculation.materials)
        addPart(parts, material.PART_NUM, material.PART_NAME);
    return parts;
}

CMaterialSelectDlg::CMaterialSelectDlg(CConclCardItem& calculation, QWidget* parent)
    : CHelpDlg(DialogId::MaterialsSelection, parent), m_calculation(calculation),
      m_moneyId(calculation.record.concl.MONEY_ID), m_modModId(calculation.record.act.MOD_MOD_ID),
      m_parts(PartsForMaterials(calculation.record)), m_copy(calculation.record.materials),
      m_part(new QComboBox), m_areas(new CReportControl), m_areaLabel(new QLabel("Площадь")),
      m_name(new QLineEdit), m_description(new QLineEdit), m_materialsGrid(new CReportControl),
      m_area(figureEdit("area", true)), m_flow(figureEdit("flow", true)),
      m_quantity(figureEdit("quantity", false)), m_unit(new QLabel("кг")), m_added(nullptr)
{
    setObjectName("materialsSelection");
    setWindowTitle("Материалы");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Materials));
    rememberPlacement("CMaterialSelectDlg");
    resize(kInitialSize);
    runDatabaseWork([&] {
        const CTransactionGuard guard(fb::Access::Read);
        // The lease is held in a member, so the unit names stay available to the grids and to the
        // material editor, which relies on the cache being held.
        m_units = AcquireUnitCodesCache();
        m_materials = selectRows(_MATERIALS());
        m_groups = selectRows(_ID_NAME("GROUP_MATS"));
        // One query brings the prices of the whole catalogue in this currency, and the loop below
        // joins them by material ID, which spares a query for each material. The mode is set
        // before the select because the result is then read from PricesByItem.
        _ITEM_MONEY prices(kMaterialPricesTable, {.MONEY_ID = m_moneyId});
        prices.Mode = PriceMode::ByItem;
        DbSelect(prices);
        for (__MATERIALS& material : m_materials) {
            const auto price = prices.PricesByItem.find(material.ID);
            if (price != prices.PricesByItem.end())
                material.Price = price->second;
        }
    });

    auto* central = new QWidget;
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins({});
    centralLayout->addWidget(partBox());
    centralLayout->addWidget(materialsBox(), 1);
    centralLayout->addWidget(quantityRow());

    auto* host = new QMainWindow;
    // QMainWindow makes itself a top-level window by default; this flag lets it sit inside the
    // dialog, where it is used only for its docking.
    host->setWindowFlags(Qt::Widget);
    host->setCentralWidget(central);
    auto* pane = new QDockWidget("Добавленные материалы");
    pane->setObjectName("addedMaterialsPane");
    // The closable feature is left out, so the pane can be moved or floated but has no close
    // button.
    pane->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    pane->setWidget(addedGrid());
    host->addDockWidget(Qt::BottomDockWidgetArea, pane);
    host->resizeDocks({pane}, {kAddedPaneHeight}, Qt::Vertical);

    auto* add = new QPushButton(CMainFrame::GetCommandIcon(Command::AddToList), "Довавить материал");
    add->setObjectName("addMaterial");
    // Push buttons in a dialog are auto-default, and Enter in a field could otherwise click this
    // one and add a material.
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CMaterialSelectDlg::OnAddMaterial);
    auto* buttons = new QHBoxLayout;
    // A viewer looks but hands nothing over.
    addDialogButtons(*buttons, *this, helpButton(), {"apply", "Применить"}, {"cancel", "Отмена"})
        ->setEnabled(CurrentAccessMode != AccessMode::Viewer);
    // Counted from the end of the row, so the button lands just before its last two items.
    buttons->insertWidget(buttons->count() - 2, add);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(host, 1);
    layout->addLayout(buttons);

    // The fills come after the whole layout is built: m_added is null until addedGrid() has run,
    // and FillMaterials() already goes through CalcQuantity() to the fields of the bottom row.
    FillMaterials();
    FillPartsCombo();
    LoadAreas({});
    FillAddedMaterials();
}

CMaterialSelectDlg::~CMaterialSelectDlg() = default;

QWidget* CMaterialSelectDlg::partBox()
{
    m_part->setObjectName("part");
    m_part->setMinimumContentsLength(40);
    // The activated signal comes only from the user's choice, so rebuilding the combo in
    // FillPartsCombo() does not run OnPartChosen() again.
    connect(m_part, &QComboBox::activated, this, &CMaterialSelectDlg::OnPartChosen);

    m_areas->setObjectName("areas");
    m_areas->AddColumn({.caption = "Объект", .width = 100, .autoSize = true});
    m_areas->AddColumn({.caption = "Наружная пл., м2", .width = 40, .alignment = Qt::AlignRight});
    m_areas->AddColumn({.caption = "Общая пл., м2", .width = 40, .alignment = Qt::AlignRight});
    m_areas->setSortColumn(-1);
    m_areas->setEmptyText("Параметры детали не заданы. Введите количество материала вручную.");
    m_areas->setFixedHeight(kAreasHeight);
    connect(m_areas, &CReportControl::checkChanged, this, &CMaterialSelectDlg::OnAreaChecked);

    auto* group = new QGroupBox("Деталь, для которой используется материал");
    auto* layout = new QGridLayout(group);
    layout->addWidget(buddyLabel("Деталь:", m_part), 0, 0);
    layout->addWidget(m_part, 0, 1);
    layout->addWidget(buddyLabel("Параметры детали:", m_areas), 1, 0, Qt::AlignTop);
    layout->addWidget(m_areas, 1, 1);
    layout->setColumnStretch(1, 1);
    return group;
}

QWidget* CMaterialSelectDlg::materialsBox()
{
    m_name->setObjectName("name");
    m_description->setObjectName("description");
    auto* search = commandButton(*this, "search", "Искать", Command::Find);
    auto* newMaterial = commandButton(*this, "newMaterial", {}, Command::Add);
    newMaterial->setToolTip("Новый материал");
    auto* modify = commandButton(*this, "modifyMaterial", {}, Command::Modify);
    modify->setToolTip("Изменить материал");
    // The patterns are taken over only here, so text typed but not yet searched for does not
    // affect the list when something else refills it.
    connect(search, &QPushButton::clicked, this, [this] {
        m_namePattern = ToLower(m_name->text());
        m_descriptionPattern = ToLower(m_description->text());
        FillMaterials();
    });
    for (QLineEdit* edit : {m_name, m_description})
        onEnter(*edit, [search] { search->click(); });
    connect(newMaterial, &QPushButton::clicked, this, &CMaterialSelectDlg::OnNewMaterial);
    connect(modify, &QPushButton::clicked, this, &CMaterialSelectDlg::OnEditMaterial);

    m_materialsGrid->setObjectName("materials");
    m_materialsGrid->AddColumn({.caption = "Группа", .width = 50, .visible = false});
    m_materialsGrid->AddColumn({.caption = "Наименование", .width = 200, .autoSize = true});
    m_materialsGrid->AddColumn({.caption = "Описание", .width = 250, .autoSize = true});
    m_materialsGrid->AddColumn({.caption = "Ед. измерения", .width = 80});
    m_materialsGrid->AddColumn({.caption = "Расход", .width = 75, .alignment = Qt::AlignRight});
    m_materialsGrid->AddColumn({.caption = "Цена за ед.", .width = 70, .alignment = Qt::AlignRight});
    m_materialsGrid->setGrouping({Group});
    m_materialsGrid->setSortColumn(Name);
    // Moving the focus to another material proposes its quantity afresh and replaces one typed by
    // hand.
    connect(m_materialsGrid, &CReportControl::focusChanged, this, &CMaterialSelectDlg::CalcQuantity);
    connect(m_materialsGrid, &CReportControl::rowActivated, this, &CMaterialSelectDlg::OnEditMaterial);

    auto* filters = new QGridLayout;
    filters->addWidget(buddyLabel("Наименование", m_name), 0, 0);
    filters->addWidget(buddyLabel("Описание", m_description), 0, 1);
    filters->addWidget(m_name, 1, 0);
    filters->addWidget(m_description, 1, 1);
    filters->addWidget(search, 1, 2);
    filters->addWidget(newMaterial, 1, 3);
    filters->addWidget(modify, 1, 4);
    filters->setColumnStretch(0, 1);
    filters->setColumnStretch(1, 1);

    auto* group = new QGroupBox("Список материалов");
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(filters);
    layout->addWidget(m_materialsGrid, 1);
    return group;
}

QWidget* CMaterialSelectDlg::quantityRow()
{
    auto* row = new QWidget;
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins({});
    m_areaLabel->setObjectName("areaLabel");
    m_areaLabel->setBuddy(m_area);
    m_unit->setObjectName("unit");
    // Room for a unit four times as wide as the usual one, so that the row does not shift when the
    // unit changes.
    m_unit->setMinimumWidth(m_unit->fontMetrics().horizontalAdvance("кг") * 4);
    int column = 0;
    // Labels go in row 0 and fields in row 1. The signs between the fields have no label and take
    // a column of their own, so the row reads as a formula.
    for (const auto& [label, edit] : {std::pair<QLabel*, QWidget*>{m_areaLabel, m_area},
                                      {nullptr, new QLabel("Х")},
                                      {buddyLabel("Расход", m_flow), m_flow},
                                      {nullptr, new QLabel("=")},
                                      {buddyLabel("Количество", m_quantity), m_quantity}}) {
        if (label)
            layout->addWidget(label, 0, column);
        layout->addWidget(edit, 1, column++);
    }
    layout->addWidget(m_unit, 1, column++);
    // The five pairs fill columns 0 to 4 and the unit column 5, so this stretches the empty column
    // 6 and keeps the fields to the left.
    layout->setColumnStretch(column, 1);
    return row;
}

CReportControl* CMaterialSelectDlg::addedGrid()
{
    m_added = new CReportControl;
    m_added->setObjectName("addedMaterials");
    m_added->AddStatusColumn();
    m_added->AddColumn({.caption = "Деталь", .width = 150, .autoSize = true});
    m_added->AddColumn({.caption = "Материал", .width = 150, .autoSize = true});
    m_added->AddColumn({.caption = "Количество", .width = 75, .alignment = Qt::AlignRight});
    m_added->AddColumn({.caption = "Цена за ед.", .width = 75, .alignment = Qt::AlignRight});
    m_added->setSortColumn(-1);
    connect(m_added, &CReportControl::rowMenuRequested, this, &CMaterialSelectDlg::OnAddedMenu);
    return m_added;
}

// The item data is a position in m_parts, so the combo must be rebuilt whenever that list changes.
void CMaterialSelectDlg::FillPartsCombo()
{
    m_part->clear();
    for (int i = 0; i < m_parts.size(); ++i)
        m_part->addItem(m_parts[i].GetDisplayName(), i);
    m_part->addItem("<Добавить деталь...>", kAddPart);
    // A combo box selects the first item added to it when empty; clearing that makes the user
    // choose a part on purpose.
    m_part->setCurrentIndex(-1);
}

void CMaterialSelectDlg::OnPartChosen()
{
    if (m_part->currentData().toInt() != kAddPart) {
        LoadAreas(m_parts[m_part->currentData().toInt()].CHN);
        return;
    }
    // The dialog works on m_parts itself. Its result is not looked at: the combo is rebuilt either
    // way, which leaves no part selected, and the areas are emptied to match.
    CPartsSelectDlg parts(m_modModId, m_parts, this);
    parts.exec();
    FillPartsCombo();
    LoadAreas({});
}

// An empty number stands for no part: nothing is read, and the empty grid shows its hint to type
// the quantity by hand.
void CMaterialSelectDlg::LoadAreas(const QString& partNumber)
{
    CVectorOfPtr<__AREAS> areas;
    if (!partNumber.isEmpty()) {
        areas = databaseWork([&] {
            const CTransactionGuard guard(fb::Access::Read);
            return selectRows(_AREAS({.PART_NUM = partNumber, .ModModIds = {m_modModId}}));
        });
    }
    // The first row decides for the whole part. With a volume the outer column is hidden, and the
    // other column and the label of the area field change their captions.
    const bool volume = !areas.empty() && areas[0].isVolume();
    m_areaLabel->setText(volume ? "Объем" : "Площадь");
    m_areas->changeColumn(Outer, &CReportColumn::visible, !volume);
    m_areas->changeColumn(Whole, &CReportColumn::caption, volume ? "Объем, л" : "Общая пл., м2");
    m_areas->ClearRecords();
    for (const __AREAS& area : areas) {
        CListRecord& record = m_areas->AddListRecord();
        record.AddTextItem(area.PART_NAME);
        // FACE and FULL must follow in this order to land in the Outer and Whole columns. Both
        // start unticked, so that the user says which figures count.
        for (const double value : {area.FACE, area.FULL})
            record.AddNumberItem(value).setChecked(false).setEditable(true);
    }
    m_areas->Populate();
    // What was ticked for another part says nothing of this one.
    m_area->setText(FormatNumber(0, kShownDecimals));
    CalcQuantity();
}

// Sums the ticked cells of both columns afresh each time, so unticking needs no subtraction. With
// 1.50 ticked under Outer in one row and 2.25 under Whole in another, the area becomes 3.75.
void CMaterialSelectDlg::OnAreaChecked()
{
    double area = 0;
    for (const auto& record : m_areas->records()) {
        for (const int column : {Outer, Whole}) {
            if (record->isChecked(column))
                area += record->GetNumber(column);
        }
    }
    m_area->setText(FormatNumber(area, kShownDecimals));
    CalcQuantity();
}

// Rebuilds the rows from m_materials without going to the database. The quantity is worked out
// again at the end, since the focused material may have been filtered out.
void CMaterialSelectDlg::FillMaterials()
{
    TextFilter filter;
    filter.AddTextFilterPattern(m_namePattern);
    filter.AddTextFilterPattern(m_descriptionPattern);
    m_materialsGrid->ClearRecords(GridPosition::Keep);
    for (const __MATERIALS& material : m_materials) {
        if (filter.FailsTextFilter({material.NAME, material.FULL_NAME}))
            continue;
        CListRecord& record = m_materialsGrid->AddListRecord();
        record.SetRecordID(material.ID);
        fillMaterialRecord(record, material);
    }
    m_materialsGrid->Populate();
    CalcQuantity();
}

// Serves new and existing rows: a record without items gets them appended in column order, while a
// filled one is overwritten by column index, so an edited material keeps its row.
void CMaterialSelectDlg::fillMaterialRecord(CListRecord& record, const __MATERIALS& material) const
{
    const QString group = FindNameById(m_groups, material.GROUP_ID);
    const QString unit = GetUnitCodeName(material.UNIT_CODES_ID, UnitText::Full);
    // A material without a price in the currency is shown with 0.
    const double price = material.Price ? material.Price->COST_0 : 0;
    if (record.itemCount() == 0) {
        record.AddTextItem(group);
        record.AddTextItem(material.NAME);
        record.AddTextItem(material.FULL_NAME);
        record.AddTextItem(unit);
        record.AddNumberItem(material.FLOW);
        record.AddNumberItem(price);
        return;
    }
    record.SetItemText(Group, group);
    record.SetItemText(Name, material.NAME);
    record.SetItemText(Description, material.FULL_NAME);
    record.SetItemText(Unit, unit);
    record.SetNumber(Flow, material.FLOW);
    record.SetNumber(Price, price);
}

// Points into m_materials, not to a copy, so the editor changes the catalogue list directly. Null
// when no row is focused, which the callers check for.
__MATERIALS* CMaterialSelectDlg::focusedMaterial()
{
    const CListRecord* focused = m_materialsGrid->GetFocusedRecord();
    return focused ? m_materials.GetById(focused->GetRecordID()) : nullptr;
}

// Without a focused material the quantity and unit are emptied, so no figure of an earlier choice
// is left to be added.
void CMaterialSelectDlg::CalcQuantity()
{
    const __MATERIALS* material = focusedMaterial();
    if (!material) {
        m_quantity->clear();
        m_unit->clear();
        return;
    }
    // The area as shown, so that what the user sees multiplies.
    const double area = ParseDouble(m_area->text());
    m_flow->setText(FormatNumber(material->FLOW, kShownDecimals));
    // An area of 1.204 is shown as 1.20, and with a FLOW of 5 the quantity is 6.00, not 6.02. FLOW
    // itself goes in as stored, not as the field shows it.
    m_quantity->setText(FormatNumber(area * material->FLOW, kShownDecimals));
    m_unit->setText(GetUnitCodeName(material->UNIT_CODES_ID, UnitText::Short));
}

void CMaterialSelectDlg::OnAddMaterial()
{
    // The index is tested first: without a selection the item data is an invalid variant, whose
    // toInt() gives 0 and would pass for the first part.
    if (m_part->currentIndex() < 0 || m_part->currentData().toInt() == kAddPart) {
        ShowTaskMessage("Выберите деталь.");
        return;
    }
    const __MATERIALS* material = focusedMaterial();
    if (!material) {
        ShowTaskMessage("Выберите материал.");
        return;
    }
    // Read back from the field, not calculated, because the user may have typed over the proposal
    // or entered it for a part without areas.
    const double quantity = ParseDouble(m_quantity->text());
    if (quantity == 0) {
        ShowTaskMessage("Введите количество материала.");
        return;
    }
    const __PARTS& part = m_parts[m_part->currentData().toInt()];
    m_copy.append({*material, quantity, part.GetDisplayName(), part.CHN});
    FillAddedMaterials();
}

void CMaterialSelectDlg::OnNewMaterial()
{
    CMaterialEditorDlg editor(nullptr, m_moneyId, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // Copied into the catalogue list first, as the editor owns the new material and takes it along
    // when this method ends.
    const __MATERIALS& added = m_materials.append(editor.material());
    // Added without asking the search filter, so the new material can be seen and focused even if
    // it does not match; the next search treats it like the others.
    CListRecord& record = m_materialsGrid->AddListRecord();
    record.SetRecordID(added.ID);
    fillMaterialRecord(record, added);
    m_materialsGrid->Populate();
    m_materialsGrid->FocusRecordById(added.ID);
    m_materialsGrid->setFocus();
    CalcQuantity();
}

void CMaterialSelectDlg::OnEditMaterial()
{
    __MATERIALS* material = focusedMaterial();
    if (!material)
        return;
    CMaterialEditorDlg editor(material, m_moneyId, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The editor has already written the stored values into *material, so only this row needs
    // refreshing. The filter is not applied again, and a renamed material stays in view.
    fillMaterialRecord(*m_materialsGrid->GetFocusedRecord(), *material);
    m_materialsGrid->Populate();
    CalcQuantity();
}

// The rows hold pointers into m_copy, to the material and to its RowState, so the grid is rebuilt
// after every append or deletion made here.
void CMaterialSelectDlg::FillAddedMaterials()
{
    m_added->ClearRecords(GridPosition::Keep);
    const double koef = m_calculation.record.concl.K_MATS;
    for (__CONCL_MATS& material : m_copy) {
        CListRecord& record = m_added->AddListRecord();
        record.setSource(&material);
        record.AddStatusItem(&material.RowState);
        record.AddTextItem(material.PART_NAME);
        record.AddTextItem(material.NAME);
        // The item keeps the full number, while its caption shows it rounded and with the unit.
        record.AddNumberItem(material.QUANTITY)
            .setCaption(FormatNumber(material.QUANTITY, kShownDecimals) + ' ' +
                        GetUnitCodeName(material.UNIT_CODES_ID, UnitText::Short));
        record.AddNumberItem(CalcItemCost(material, koef, 1))
            .setColor(material.COST_MANUAL != 0 ? kOwnValueColor : QColor());
    }
    m_added->Populate();
}

void CMaterialSelectDlg::OnAddedMenu(const GridCell& cell, QPoint position)
{
    // The menu can be asked for where there is no row, and then there is nothing to remove.
    auto* material = cell.record ? cell.record->source<__CONCL_MATS>() : nullptr;
    if (!material)
        return;
    QMenu menu;
    menu.setObjectName("rowMenu");
    menu.addAction(CMainFrame::GetCommandIcon(Command::Remove), "Удалить");
    // The menu has a single action, so a non-null result can only be the removal; dismissing the
    // menu gives null.
    if (!menu.exec(position))
        return;
    // Affects the copy only, so cancelling the dialog undoes the removal too.
    m_copy.markDeleted(*material);
    FillAddedMaterials();
}

void CMaterialSelectDlg::accept()
{
    // The materials must be in place before Recalculate(), which would otherwise work from the old
    // ones. The base class closes the dialog last, when the calculation is up to date for the
    // caller.
    m_calculation.record.materials = m_copy;
    m_calculation.Recalculate();
    CHelpDlg::accept();
}
