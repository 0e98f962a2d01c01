/*
 * Builds the page on which the act and its vehicle are edited, and keeps the lists that its
 * drop-downs offer. The fields are bound to members of the one act record: OnSetActive shows the
 * record in them and OnKillActive takes the typed text back into it. Code here that changes the
 * record itself or reloads the lists after a linked card therefore calls OnKillActive first, gives
 * up if that refuses, and ends with OnSetActive. ReadLists fills the lists together with the
 * hashes of names by ID, from which the model field and the list of acts take their texts.
 */
#include "valuation/act/parameters_page.h"

#include "common/dates.h"
#include "db/column_widths.h"
#include "db/records.h"
#include "documents/act_item.h"
#include "documents/validation.h"
#include "refdata/contracts/contract_card.h"
#include "refdata/people/person_card.h"
#include "shared/button_edit.h"
#include "shared/date_picker.h"
#include "shell/main_frame.h"
#include "valuation/act/linked_windows.h"
#include "valuation/page_controls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

constexpr int kPlaceLength = 254;
constexpr int kPowerDecimals = 2;
constexpr int kVolumeDecimals = 0;
constexpr int kMileageDecimals = 0;
// Used only for the width of the edits; the length that the fields are given is kCode.
constexpr int kVinLength = 17;

} // namespace

QString stampText(const Timestamp& stamp, const QString& user)
{
    return IsEmptyTimestamp(stamp) ? QString() : FormatTimestamp(stamp) + ' ' + user;
}

// m_act is initialised through m_item, so m_item must stay declared before it in the class. Both
// refer into the sheet's item, and the fields built below are bound to that same record.
CAktPropertyPage::CAktPropertyPage(ActSheet& sheet)
    : CCardPropertyPage(DialogId::ActParametersPage, sheet), m_item(sheet.item()), m_act(m_item.record.act)
{
    auto* halves = new QHBoxLayout;
    halves->addWidget(actGroup(), 1);
    halves->addWidget(vehicleGroup(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves);
    // Of the three parts only the texts have a stretch factor, so spare height goes to them.
    layout->addWidget(textTabs(), 1);
    layout->addWidget(stamps());
}

QWidget* CAktPropertyPage::actGroup()
{
    using namespace column_width;
    // A test user may leave the number, the accident date and the production date empty; the model
    // is required of everyone.
    const bool strict = !isTestUser();
    Field& number = form().text("number", "№ акта", m_act.AKT_NUM, kDocumentNumber).required(strict);
    SetFirstControl(number.control());
    // The lists are still empty while the fields are being built. loadLists later assigns to these
    // same members, and OnSetActive then lets the fields offer what they hold.
    m_contract =
        &form()
             .lookup("contract", "Договор", m_act.DOGOVORS_ID, choicesOf(m_contracts, FormatDocCaption))
             .unsorted()
             .link("Нажмите, чтобы вызвать редактор Договоров", [this] {
                 openLinked(
                     *m_contract, [this](qint64 id) { OpenDogovorCard(this, id, Opening::Modal); },
                     "DOGOVORS");
             });
    // The field comes as a reference to the member pointer because that pointer is still null when
    // the link is made: the lookup that it belongs to has not been returned yet. The link reads
    // the pointer when it is clicked; a copy taken here would stay null. The table's name is
    // captured by value, since it must outlast this call.
    const auto personLink = [this](LookupField*& field, const QString& table) {
        return [this, &field, table] {
            openLinked(
                *field, [this, table](qint64 id) { OpenPersonCard(table, this, id, Opening::Modal); }, table);
        };
    };
    m_expert =
        &form()
             .lookup("expert", "Эксперт", m_act.EXPERTS_ID, choicesOf(m_experts, &__PERSONS::GetFullName))
             .link("Нажмите, чтобы вызвать редактор Экспертов", personLink(m_expert, kExpertsTable));
    m_owner = &form()
                   .lookup("owner", "Владелец", m_act.OWNER_ID, choicesOf(m_clients, &__PERSONS::GetFullName))
                   .link("Нажмите, чтобы вызвать редактор Клиентов", personLink(m_owner, kClientsTable));
    // Owner and authorised person are both chosen from m_clients, so a client added through either
    // link is offered in both drop-downs after the reload.
    m_procurator =
        &form()
             .lookup("procurator", "Доверенное лицо", m_act.PROCURATOR_ID,
                     choicesOf(m_clients, &__PERSONS::GetFullName))
             .link("Нажмите, чтобы вызвать редактор Доверенных лиц", personLink(m_procurator, kClientsTable));

    Field& time = form().time("time", "Время осмотра", m_act.AKT_TIME);

    // The end of a range gets no row of its own: its caption and control are put into the row of
    // the first date below.
    DateField& accidentTo = form().date("accidentTo", "по", m_act.DtpDateTo).rangeEnd();
    DateField& inspectionTo = form().date("inspectionTo", "по", m_act.AktDateTo).rangeEnd();
    return form().group("Акт осмотра",
                        {
                            {number},
                            {*m_contract},
                            {*m_expert},
                            {*m_owner},
                            {*m_procurator},
                            {form().text("place", "Место осмотра", m_act.PLACE, kPlaceLength)},
                            {labelledRow(form().date("accident", "Дата ДТП", m_act.DTP_DATE).required(strict),
                                         {accidentTo.caption(), accidentTo.control()})},
                            {labelledRow(form().date("inspection", "Дата осмотра", m_act.AKT_DATE),
                                         {inspectionTo.caption(), inspectionTo.control()})},
                            {time},
                        });
}

QWidget* CAktPropertyPage::vehicleGroup()
{
    using column_width::kCode;
    m_model = new ButtonEdit("chooseModel");
    m_model->buttonAction().setIcon(CMainFrame::GetCommandIcon(Command::VehiclePrices));
    m_model->buttonAction().setToolTip("Выбрать модель АМТС");
    connect(m_model, &ButtonEdit::buttonClicked, this, &CAktPropertyPage::OnChooseModel);
    // The edit shows a name, while the value behind it is MOD_MOD_ID. The name is looked up at
    // each display and an ID that m_modelNames lacks shows as empty text, which is why ReadLists
    // and applyModel reload the lists when they meet an unknown ID.
    Field& model = form()
                       .custom("model", "Модель АМТС", m_model,
                               {.display =
                                    [this](FormMode mode) {
                                        m_model->setText(m_modelNames.value(m_act.MOD_MOD_ID));
                                        // Setting a text leaves the cursor at its end; moving it
                                        // back shows a long name from its beginning.
                                        m_model->setCursorPosition(0);
                                        // Read-only in every mode: a name cannot be typed, and the
                                        // mode decides only whether the button may be pressed.
                                        m_model->setReadOnly(true);
                                        m_model->buttonAction().setEnabled(mode != FormMode::ReadOnly);
                                    },
                                .write = [] {}, // the chooser sets the modification
                                .content = [this] { return m_model->text(); }})
                       .required();
    m_bodyType = &form().lookup("bodyType", "Тип кузова", m_act.BODY_TYPE_ID,
                                choicesOf(m_bodyTypes, &__ID_NAME::NAME));
    DateField& produced = form().date("produced", "Дата выпуска", m_act.PRODUCE_DATE).required(!isTestUser());
    DateField& producedTo = form().date("producedTo", "по", m_act.ProduceDateTo).rangeEnd();
    // Only the month is chosen here. In mask mode OnKillActive widens the two dates to whole
    // months.
    produced.widget().setMonthOnly(true);
    producedTo.widget().setMonthOnly(true);
    m_power = &form().number("power", "Мощность двиг.", m_act.ENG_POW_KWT, kPowerDecimals);
    m_horsepower = &form().number("horsepower", "л.с.", m_act.ENG_POW_LS, kPowerDecimals);
    m_volume = &form().number("volume", "Объём двиг.", m_act.ENG_VOL, kVolumeDecimals);
    m_mileage = &form().number("mileage", "Пробег", m_act.ACT_PROBEG, kMileageDecimals);
    // The box says the opposite of the stored flag: a ticked box means that PROBEG_OK is not set.
    m_unreliableOdometer =
        &form().flag("unreliableOdometer", "Недостоверные показания одометра", m_act.PROBEG_OK).inverted();
    // QCheckBox emits clicked for the user's action but not when code sets the state, so showing a
    // record cannot overwrite its mileage with 0.
    connect(&m_unreliableOdometer->widget(), &QCheckBox::clicked, this, [this] { applyMileageRule(true); });
    // A colour's name with its maker's is long: it has a line of its own.
    LookupField& color =
        form().lookup("color", "Цвет", m_act.COLORS_ID, choicesOf(m_colors, &__COLORS::GetDisplayName));

    // Series, number and date of a document, under one label of two lines, so that the labels' column stays
    // as narrow as the others make it.
    const auto document = [this](const QString& name, const QString& label, QString& series, QString& number,
                                 QDate& date) {
        Field& seriesField = form().text(name + "Series", label, series, kCode);
        Field& numberField = form().text(name + "Number", {}, number, kCode);
        Field& dateField = form().date(name + "Date", {}, date);
        // Only the series field has a visible label, so the other two get names for screen readers
        // from its first line: "ПТС\n(сер., №, дата)" gives "ПТС: №" and "ПТС: дата".
        const QString document = label.section('\n', 0, 0);
        numberField.control()->setAccessibleName(document + ": №");
        dateField.control()->setAccessibleName(document + ": дата");
        return labelledRow(seriesField, {numberField.control(), dateField.control()});
    };

    Field& vin = form().text("vin", "VIN", m_act.CODE_VIN, kCode);
    Field& bodyNumber = form().text("bodyNumber", "№ кузова", m_act.BODY_NUM, kCode);
    // A whole VIN of 17 characters shows, also in the body number, which is often the same.
    for (const Field* code : {&vin, &bodyNumber}) {
        QWidget& edit = *code->control();
        // M is among the widest letters, so 17 of them take more room than a usual VIN; two
        // average characters more leave space for the frame and margins.
        edit.setMinimumWidth(edit.fontMetrics().horizontalAdvance(QString(kVinLength, 'M')) +
                             edit.fontMetrics().averageCharWidth() * 2);
    }

    return form().group(
        "Сведения об АМТС",
        {
            {model},
            {color},
            {labelledRow(produced, {producedTo.caption(), producedTo.control()}), *m_bodyType},
            {labelledRow(*m_power, {unitLabel("КВт")}, 0), *m_horsepower},
            {labelledRow(*m_volume, {unitLabel("см³")}, 0), labelledRow(*m_mileage, {unitLabel("км")}, 0)},
            {*m_unreliableOdometer},
            {form().flag("commercialUse", "АМТС используется в коммерческих целях", m_act.USE_AUTO)},
            {vin, bodyNumber},
            {form().text("engineNumber", "№ двиг.", m_act.ENG_NUM, kCode),
             form().text("chassisNumber", "№ шасси", m_act.RACK_NUM, kCode)},
            {form().text("registration", "Регитрац. №", m_act.GOS_NUM, kCode)},
            {document("certificate", "Св. о рег.\n(сер., №, дата)", m_act.SR_SERIE, m_act.SR_NUM,
                      m_act.SR_DATE)},
            {document("passport", "ПТС\n(сер., №, дата)", m_act.PTS_SERIE, m_act.PTS_NUM, m_act.PTS_DATE)},
            {form().flag("wrongPassport", "Данные ПТС не верны", m_act.PTS_OK).inverted()},
        });
}

QWidget* CAktPropertyPage::textTabs()
{
    m_texts = new QTabWidget;
    m_texts->setObjectName("texts");
    // Pointers, because each field must be bound to the act's own string; the array itself is gone
    // when the function returns.
    const std::pair<const char*, QString*> tabs[] = {
        {"Результаты осмотра", &m_act.DEFECTS},
        {"Заключение эксперта", &m_act.EXP_CONCL},
        {"Примечание", &m_act.NOTE},
    };
    // Runs parallel to the tabs above, and the loop counts to 3: a further text needs an entry in
    // both arrays and a higher bound.
    const char* names[] = {"defects", "conclusion", "note"};
    for (int i = 0; i < 3; ++i) {
        Field& text = form().multiline(names[i], {}, *tabs[i].second, column_width::kText).readOnlyInMask();
        auto* tab = new QWidget;
        QGridLayout* layout = form().grid({{text}});
        layout->setContentsMargins(0, 0, 0, 0);
        tab->setLayout(layout);
        m_texts->addTab(tab, CMainFrame::GetCommandIcon(Command::DataPage), tabs[i].first);
    }
    return m_texts;
}

QWidget* CAktPropertyPage::stamps()
{
    // These two edits are not fields of the form, so OnSetActive has to fill them itself.
    m_created = readOnlyEdit("created");
    m_modified = readOnlyEdit("modified");
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto& [caption, edit] :
         {std::pair{"Создано:", m_created}, std::pair{"Изменено:", m_modified}}) {
        auto* label = new QLabel(caption);
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit, 1);
    }
    auto* widget = new QWidget;
    widget->setLayout(row);
    return widget;
}

// Reads the lists at first and again when the act refers to a person or modification whose name is
// not known here. If the act's expert is 7 and m_expertNames has no 7, all lists are read anew. An
// ID of 0 is no reference and causes no reading.
void CAktPropertyPage::ReadLists(bool first)
{
    // Another user may have added them since.
    const auto lacks = [](const QHash<qint64, QString>& names, qint64 id) {
        return id != 0 && !names.contains(id);
    };
    if (first || lacks(m_clientNames, m_act.OWNER_ID) || lacks(m_clientNames, m_act.PROCURATOR_ID) ||
        lacks(m_expertNames, m_act.EXPERTS_ID) || lacks(m_modelNames, m_act.MOD_MOD_ID))
        loadLists();
    // Taken once and held as long as the page lives, because the works page shows numbers from
    // this cache.
    if (first)
        m_workNumbers = AcquireWorksNumCache();
}

// Replaces the list and its hash together, so that both describe the same rows and no name of a
// deleted person is left behind. It opens no transaction itself; loadLists holds one around it.
void CAktPropertyPage::loadPersons(const QString& table, CVectorOfPtr<__PERSONS>& persons,
                                   QHash<qint64, QString>& names)
{
    persons = selectRows(_PERSONS(table));
    names.clear();
    for (const __PERSONS& person : persons)
        names.insert(person.ID, person.GetFullName());
}

void CAktPropertyPage::loadLists()
{
    const CTransactionGuard guard(fb::Access::Read);
    m_bodyTypes = selectRows(_ID_NAME("BODY_TYPE"));
    m_modifications = selectRows(_MOD_MOD());
    m_colors = selectRows(_COLORS());
    m_contracts = selectRows(_DOGOVORS());
    loadPersons(kClientsTable, m_clients, m_clientNames);
    loadPersons(kExpertsTable, m_experts, m_expertNames);
    // Cleared first, since inserting alone would keep the names of modifications that are no
    // longer stored.
    m_modelNames.clear();
    for (const __MOD_MOD& modification : m_modifications)
        m_modelNames.insert(modification.ID, modification.NAME);
}

void CAktPropertyPage::OnSetActive()
{
    // The base class comes first: it shows the record in the fields, and applyMileageRule reads
    // the state of the box that this sets.
    CCardPropertyPage::OnSetActive();
    m_created->setText(stampText(m_act.CREATE_DATE, m_act.CREATE_USER));
    m_modified->setText(stampText(m_act.MODIFY_DATE, m_act.MODIFY_USER));
    applyMileageRule(false);
}

// False means that the base class refused to leave the page; callers must then change nothing in
// the record.
bool CAktPropertyPage::OnKillActive()
{
    if (!CCardPropertyPage::OnKillActive())
        return false;
    // A range entered as February to April 2012 becomes 1 February to 30 April, so that it takes
    // in every day of both months. An end left empty stays empty, and outside mask mode the dates
    // are not touched.
    if (m_item.mode() == CardItemMode::Mask) { // the production date is a month
        if (m_act.PRODUCE_DATE.isValid())
            m_act.PRODUCE_DATE.setDate(m_act.PRODUCE_DATE.year(), m_act.PRODUCE_DATE.month(), 1);
        if (m_act.ProduceDateTo.isValid()) {
            const QDate end = m_act.ProduceDateTo;
            m_act.ProduceDateTo.setDate(end.year(), end.month(), end.daysInMonth());
        }
    }
    return true;
}

void CAktPropertyPage::UpdateControlsState()
{
    // The rule depends on the mode as well as on the box, so it has to be applied again when the
    // state of the controls is brought up to date.
    applyMileageRule(false);
}

// The argument tells a user's click from a mere refresh. Only a click while the act is being
// edited writes 0; unticking the box enables the field again but does not bring the earlier
// mileage back.
void CAktPropertyPage::applyMileageRule(bool clicked)
{
    const QCheckBox& box = m_unreliableOdometer->widget();
    // A partly checked box counts as not ticked.
    const bool unreliable = box.checkState() == Qt::Checked;
    if (clicked && unreliable && m_item.isBeingEdited())
        m_mileage->widget().setText("0");
    // In mask mode the mileage can be typed whatever the box says, since it is a criterion there
    // and not the act's own value.
    m_mileage->widget().setEnabled(!unreliable || m_item.mode() == CardItemMode::Mask);
}

void CAktPropertyPage::OnChooseModel()
{
    if (const auto chosen = ChooseActModel(m_act.MOD_MOD_ID, this))
        applyModel(*chosen);
}

void CAktPropertyPage::applyModel(const __MOD_MOD& modification)
{
    // This must come before the assignments below: it writes the fields into the record, and
    // afterwards it would put the old power, volume and body type back over those of the new
    // modification.
    if (!OnKillActive()) // what was typed stays
        return;
    m_act.MOD_MOD_ID = modification.ID;
    m_act.ENGINE_ID = modification.ENGINE_ID;
    m_act.ENG_VOL = modification.ENG_VOL;
    m_act.ENG_POW_KWT = modification.ENG_POW_KWT;
    m_act.ENG_POW_LS = modification.ENG_POW_LS;
    m_act.BODY_TYPE_ID = modification.BODY_TYPE_ID;
    // The name must be in the hash before OnSetActive looks it up, otherwise the model would show
    // as empty.
    if (!m_modelNames.contains(modification.ID))
        sheet().changeItem([this] { loadLists(); });
    OnSetActive();
}

// Opens the card of the record chosen in a drop-down and reads the lists again afterwards. Typed
// text is taken into the act first, because OnSetActive at the end shows the record in all fields.
void CAktPropertyPage::openLinked(LookupField& field, const std::function<void(qint64)>& open, const QString&)
{
    if (!OnKillActive())
        return;
    // The callers open the card modally, so this returns when it is closed and the reload below
    // sees what was stored in it.
    open(field.selectedId());
    sheet().changeItem([this] { loadLists(); });
    OnSetActive(); // every drop-down offers what is stored now, with the act's choices kept
}
