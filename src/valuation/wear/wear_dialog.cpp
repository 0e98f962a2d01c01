/*
 * Edits a working copy of a wear block, m_block, and stores it in the vehicle or the part only
 * when accept succeeds. A newly chosen kind goes through startKind, showKind and recalculate in
 * that order: the block is started for the kind, its formula and parameters are settled, and then
 * the wear is computed and the grid rebuilt. An edited cell finds its field of the block by row
 * number and returns through recalculate, so the grid mirrors the block and holds no state of its
 * own. For a part, two radio buttons decide whether the block shown is the vehicle's, locked, or
 * one that can be edited.
 */
#include "valuation/wear/wear_dialog.h"

#include "common/messages.h"
#include "db/caches.h"
#include "db/database_work.h"
#include "documents/calculation_item.h"
#include "reports/dialog_layout.h"
#include "shared/formula.h"
#include "shared/grid/report_control.h"
#include "shared/markup_static.h"
#include "shared/number_validator.h"
#include "shell/main_frame.h"
#include "valuation/wear/norm_dialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using enum WearKind;

constexpr int kSymbolFontSize = 12;
constexpr int kRegionDecimals = 3;
/// Vehicles of this year on have a set of depreciation norms of their own.
constexpr int kNewNormsYear = 2002;

// The order must match both the AddColumn calls of the constructor and the order in which
// fillParameters adds items to a record, because parameterChanged looks the choice item up by
// Value.
enum Column { Description, Symbol, Value };

/// A parameter that holds the index of a choice: a region type, shown by its А3, or a tyre age.
class CItemComboD final : public GridItem {
public:
    enum class Mode { Region, TyreAge };

    // Calling index() here works because both members it reads are initialised before the body
    // runs. The region's text goes in the tooltip since the cell itself shows only the
    // coefficient.
    CItemComboD(Mode mode, double value) : m_mode(mode), m_value(value)
    {
        if (const int index = this->index(); mode == Mode::Region && index >= 0)
            setToolTip(regionTypes()[index].text);
    }

    double GetValue() const { return m_value; }

    QString caption(const ItemPlace& = {}) const override
    {
        // A negative index means that the stored number picks no entry, and the cell then stays
        // blank instead of reading outside the table.
        const int index = this->index();
        if (index < 0)
            return {};
        return m_mode == Mode::Region ? FormatNumber(regionTypes()[index].koef, kRegionDecimals)
                                      : QString(tyreAges()[index].text);
    }
    DropDown dropDown() const override { return DropDown::Choices; }
    GridChoices choices(const CReportColumn&) const override
    {
        GridChoices offered;
        if (m_mode == Mode::Region) {
            // offered.size() is read before the entry is appended, so entries are numbered 0, 1, 2
            // in table order. That number is what choose() receives and what index() later uses to
            // find the same entry.
            for (const RegionType& region : regionTypes())
                offered += {QString("%1 (%2)").arg(FormatNumber(region.koef, kRegionDecimals), region.text),
                            offered.size()};
        } else {
            for (const TyreAge& age : tyreAges())
                offered += {age.text, offered.size()};
        }
        return offered;
    }
    std::optional<qint64> chosenValue() const override { return index(); }
    // The index is kept as a double because parameterChanged copies it straight into the block's
    // field, just as it does a typed number.
    void choose(qint64 value) override { m_value = static_cast<double>(value); }

private:
    int index() const
    {
        return choiceIndex(m_value, m_mode == Mode::Region ? regionTypes().size() : tyreAges().size());
    }

    Mode m_mode;
    double m_value;
};

QString sym(const QString& letter, const QString& index)
{
    return markup::symbol(letter, index);
}

QString percentOf(const QString& numerator, const QString& denominator)
{
    return markup::fraction(numerator, denominator) + " ∙ 100%";
}

// Builds 100 ∙ (1 − e^−x), which is 0 at x = 0 and approaches 100 without reaching it. The minus
// sign is added here, so callers pass the exponent as positive. For Plastic a Т of 10 makes the
// exponent 0,1 ∙ 10 = 1 and the result about 63.2.
QString saturating(const QString& exponent)
{
    return " = 100 ∙ (1 − e" + markup::superscript("−" + exponent) + ")";
}

// This is only the text on display; the figure comes from CalcWear, so a changed formula has to be
// changed in both places. The empty string after the switch is for a stored number that matches
// none of the kinds, which showKind casts without checking.
QString formulaOf(WearKind kind)
{
    switch (kind) {
    case Own:
        return markup::text("Величина износа определяется экспертом самостоятельно");
    case ByValue:
        return "И = " + percentOf(sym("C", "0") + " − " + sym("C", "t"), sym("C", "0"));
    case ByMileage:
        return "И = (" + sym("И", "2") + "∙" + sym("Д", "ф") + " + " + sym("И", "1") + "∙(" + sym("П", "ф") +
               " − " + sym("П", "с") + "∙" + sym("Д", "ф") + ")) ∙ " + sym("А", "3");
    case ByNorms:
        return "И = " + sym("И", "2а") + "∙" + sym("Д", "ф") + " + " + sym("И", "1а") + "∙" + sym("П", "ф");
    case Components:
        return sym("И", "ки") + saturating("(ΔТ∙" + sym("Т", "ки") + " + ΔL∙" + sym("L", "ки") + ")");
    case Body:
        return sym("И", "куз") +
               saturating(markup::fraction("4∙" + sym("Т", "куз"), "20 + 4∙" + sym("Т", "ск")));
    case Tyres:
        return sym("И", "ш") + " = " +
               percentOf(sym("Н", "н") + " − " + sym("Н", "ф"), sym("Н", "н") + " − " + sym("Н", "доп"));
    case Battery:
        return sym("И", "ак") + " = " + percentOf(sym("Т", "ак"), sym("Т", "н"));
    case Plastic:
        return "И" + saturating("0,1∙" + sym("Т", "пл"));
    }
    return {};
}

} // namespace

CIznosDlg::CIznosDlg(CConclCardItem& item, __CONCL_PARTS* part, QWidget* parent)
    : CHelpDlg(DialogId::WearCalculator, parent), m_item(item), m_part(part),
      m_figures(databaseWork([&item] { return readWearFigures(item.record); })), m_kinds(new QComboBox),
      m_formula(new CMarkupStatic), m_grid(new CReportControl), m_wear(new QLineEdit),
      m_vehicleWear(new QRadioButton("Принять износ детали равным общему износу АМТС")),
      m_ownWear(new QRadioButton("Задать индивидуальный износ детали"))
{
    setObjectName("wearCalculator");
    setWindowTitle(part ? "Расчет износа детали - " + part->GetDisplayName() : "Расчет износа АМТС");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::Wear));
    rememberPlacement("IznosDlg");
    resize(620, 480);
    // The cache lease is held until the lambda returns, so it covers the GetMoneyText call.
    m_currency = databaseWork([&item] {
        const CacheLease money = AcquireMoneyCache();
        return GetMoneyText(item.record.concl.MONEY_ID, MoneyText::Symbol);
    });

    m_kinds->setObjectName("kind");
    m_formula->setObjectName("formula");
    m_formula->setMinimumHeight(64);
    m_grid->setObjectName("parameters");
    m_grid->AddColumn({.caption = "Описание параметра", .width = 150, .autoSize = true, .sortable = false});
    m_grid->AddColumn({.caption = "Символ", .width = 20, .alignment = Qt::AlignHCenter, .sortable = false});
    m_grid->AddColumn({.caption = "Значение",
                       .width = 50,
                       .alignment = Qt::AlignRight,
                       .autoSize = true,
                       .sortable = false,
                       .editable = true});
    // No column sorts, so the parameters stay in the order wearParameters lists them.
    m_grid->setSortColumn(-1);
    m_grid->SetEditable(true);
    m_wear->setObjectName("wear");
    m_wear->setValidator(new NumberValidator(m_wear, kWearDecimals));
    m_wear->setAlignment(Qt::AlignRight);
    m_wear->setMaximumWidth(100);
    m_vehicleWear->setObjectName("vehicleWear");
    m_ownWear->setObjectName("ownWear");

    auto* layout = new QVBoxLayout(this);
    auto* kindRow = new QFormLayout;
    kindRow->addRow("Вид расчета", m_kinds);
    layout->addLayout(kindRow);
    auto* formulaBox = new QGroupBox("Формула");
    (new QVBoxLayout(formulaBox))->addWidget(m_formula);
    layout->addWidget(formulaBox);
    layout->addWidget(m_grid, 1);
    auto* wearRow = new QHBoxLayout;
    auto* wearLabel = new QLabel("Износ");
    wearLabel->setBuddy(m_wear);
    wearRow->addWidget(wearLabel);
    wearRow->addWidget(m_wear);
    wearRow->addWidget(new QLabel("%"));
    wearRow->addStretch();
    layout->addLayout(wearRow);
    layout->addWidget(m_vehicleWear);
    layout->addWidget(m_ownWear);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    addDialogButtons(*buttons, *this, helpButton(), {"apply", "Применить"}, {"cancel", "Отмена"});
    layout->addLayout(buttons);

    if (part) {
        // In a part's block kNoOwnWear means that the part follows the vehicle, so it selects the
        // first radio button. wearChoiceChanged then lists the kinds and shows the block.
        m_block = part->WearBlock;
        (m_block.IZNOS_CALCTYPE == IZNOS_PARAMS::kNoOwnWear ? m_vehicleWear : m_ownWear)->setChecked(true);
        wearChoiceChanged();
    } else {
        m_vehicleWear->hide();
        m_ownWear->hide();
        m_block = item.record.concl.WearBlock;
        listKinds();
        // In the vehicle's block the same value can only mean that no kind has been chosen yet, so
        // the first kind of the calculation's METODIK is started.
        if (m_block.IZNOS_CALCTYPE == IZNOS_PARAMS::kNoOwnWear)
            startKind(firstWearKind(item.record.concl.METODIK));
        else
            showKind();
    }

    // The connections come after the first fill, so setChecked above does not run
    // wearChoiceChanged a second time. QComboBox::activated fires only for the user's own choice,
    // which lets showKind set the index without coming back through kindChosen.
    connect(m_kinds, &QComboBox::activated, this, &CIznosDlg::kindChosen);
    connect(m_wear, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field ends an edit even when nothing was typed. Without this test the
        // rounded text of a computed wear, or of the vehicle's, would overwrite the exact figure
        // in the block.
        if (m_block.IZNOS_CALCTYPE == static_cast<short>(Own) && !m_wear->isReadOnly()) {
            m_block.Wear = ParseDouble(m_wear->text(), kWearDecimals);
            showWear();
        }
    });
    for (QRadioButton* choice : {m_vehicleWear, m_ownWear}) {
        // Switching emits toggled from both buttons, one going off and one on. Acting on the one
        // going on makes a switch count once, after the new button is checked.
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                wearChoiceChanged();
        });
    }
    connect(m_grid, &CReportControl::valueChanged, this, &CIznosDlg::parameterChanged);
    connect(m_grid, &CReportControl::buttonClicked, this, &CIznosDlg::chooseNorm);
}

bool CIznosDlg::takesVehicleWear() const
{
    return ratesPart() && m_vehicleWear->isChecked();
}

// A part that takes the vehicle's wear counts as Vehicle, because the list must then offer the
// kind the vehicle's block holds, even one that parts do not have.
WearSubject CIznosDlg::subject() const
{
    return ratesPart() && !takesVehicleWear() ? WearSubject::OwnPartWear : WearSubject::Vehicle;
}

void CIznosDlg::listKinds()
{
    m_kinds->clear();
    // The kind's number is stored as item data, since the offered list differs by METODIK and
    // subject and a row's position therefore does not identify the kind.
    for (const WearKind kind : offeredWearKinds(m_item.record.concl.METODIK, subject()))
        m_kinds->addItem(wearKindText(kind), static_cast<int>(kind));
}

// Taking the vehicle's wear replaces the working copy with the vehicle's block. Switching back to
// own wear does not bring the part's former figures back: it goes on from the vehicle's copy, as
// long as parts are offered that kind. The block has to be set and the list refilled before
// findData, which compares the two.
void CIznosDlg::wearChoiceChanged()
{
    const bool own = !takesVehicleWear();
    const short metodik = m_item.record.concl.METODIK;
    if (!own)
        m_block = m_item.record.concl.WearBlock;
    listKinds();
    m_kinds->setEnabled(own);
    m_grid->setEnabled(own);
    const bool offered = m_kinds->findData(m_block.IZNOS_CALCTYPE) >= 0;
    if (m_block.IZNOS_CALCTYPE == IZNOS_PARAMS::kNoOwnWear)
        startKind(firstWearKind(metodik));
    else if (!offered) // a kind of the vehicle that parts do not have
        startKind(offeredWearKinds(metodik, subject()).front());
    else
        showKind();
}

void CIznosDlg::kindChosen()
{
    // Choosing the kind that is already set does nothing, so the parameters entered for it are
    // kept.
    if (const int kind = m_kinds->currentData().toInt(); kind != m_block.IZNOS_CALCTYPE)
        startKind(static_cast<WearKind>(kind));
}

void CIznosDlg::startKind(WearKind kind)
{
    // For a part the vehicle's block goes along as a second source; when the vehicle itself is
    // rated there is none and null is passed.
    const IZNOS_PARAMS* calculation = ratesPart() ? &m_item.record.concl.WearBlock : nullptr;
    startWearKind(m_block, kind, m_figures, calculation);
    showKind();
}

// Brings the window in line with the block after either has changed kind. The parameters are
// settled before recalculate because CalcWear and the grid both read them. The wear can be typed
// only for the Own kind, and not while the vehicle's wear is taken.
void CIznosDlg::showKind()
{
    const auto kind = static_cast<WearKind>(m_block.IZNOS_CALCTYPE);
    m_kinds->setCurrentIndex(m_kinds->findData(static_cast<int>(kind)));
    m_wear->setReadOnly(kind != Own || takesVehicleWear());
    m_formula->SetMarkupText(markup::formula(formulaOf(kind)));
    settleWearParameters(m_block, m_figures);
    recalculate();
}

void CIznosDlg::recalculate()
{
    // For the Own kind the typed figure stands. For the others only the wear is taken from the
    // result; its error is left for accept, so a half-filled set of parameters raises no message
    // while it is being edited.
    if (m_block.IZNOS_CALCTYPE != static_cast<short>(Own))
        m_block.Wear = CalcWear(m_block, m_figures).wear;
    fillParameters();
    showWear();
}

void CIznosDlg::showWear()
{
    m_wear->setText(FormatNumber(m_block.Wear, kWearDecimals));
}

// Builds all rows anew after each change, keeping the grid's position so that the user does not
// lose their place. A ForPart parameter can be edited only when a part is rated.
void CIznosDlg::fillParameters()
{
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    m_grid->ClearRecords(GridPosition::Keep);
    for (const WearParameter& parameter : wearParameters(m_block, m_figures, m_currency)) {
        using Editing = WearParameter::Editing;
        const bool editable =
            parameter.editing == Editing::Always || (parameter.editing == Editing::ForPart && ratesPart());
        CListRecord& record = m_grid->AddListRecord();
        record.setEditable(editable);
        record.AddPlainItem(parameter.description);
        record.add<CItemMarkup>(markup::formula(sym(parameter.letter, parameter.index), kSymbolFontSize));
        GridItem* value = nullptr;
        if (parameter.cell == WearParameter::Cell::Number) {
            value = &record.AddNumberItem(parameter.value, {.decimals = parameter.decimals});
        } else {
            const auto mode = parameter.cell == WearParameter::Cell::Region ? CItemComboD::Mode::Region
                                                                            : CItemComboD::Mode::TyreAge;
            value = &record.add<CItemComboD>(mode, parameter.value);
        }
        // The button's click arrives at chooseNorm through buttonClicked.
        value->setButton(parameter.choosesNorm);
        if (!parameter.toolTip.isEmpty())
            value->setToolTip(parameter.toolTip);
        if (!editable)
            value->setColor(grey);
        // The new record is already counted, so IDs run from 1 in the order of wearParameters;
        // parameterChanged subtracts the one again.
        record.SetRecordID(static_cast<qint64>(m_grid->records().size()));
    }
    m_grid->Populate();
}

void CIznosDlg::parameterChanged(const GridCell& cell)
{
    // The list is made from the block before the edit is stored, so its entries line up with the
    // rows fillParameters made. A record with ID 3 is entry 2. An entry without a field is for
    // display and has nowhere to store a value.
    const QList<WearParameter> parameters = wearParameters(m_block, m_figures, m_currency);
    const int row = static_cast<int>(cell.record->GetRecordID()) - 1;
    if (row < 0 || row >= parameters.size() || !parameters[row].field)
        return;
    if (const auto* choice = cell.record->item<CItemComboD>(Value))
        m_block.*parameters[row].field = choice->GetValue();
    else
        m_block.*parameters[row].field = cell.number();
    // This clears the grid's records, so the cell must not be used after it.
    recalculate();
}

void CIznosDlg::chooseNorm()
{
    const QDate produced = m_item.record.act.PRODUCE_DATE;
    // A vehicle with no valid production date gets the older set, as does one of 2001; 2002 is the
    // first year of the newer set.
    CNormaDlg norms(produced.isValid() && produced.year() >= kNewNormsYear, this);
    if (norms.exec() == QDialog::Accepted) {
        // P1 takes the norm per 1000 km and P2 the yearly one, the same way round as the indices 1
        // and 2 in the ByNorms formula.
        m_block.IZNOS_P1 = norms.GetNormaKm();
        m_block.IZNOS_P2 = norms.GetNorma();
    }
    recalculate();
}

void CIznosDlg::accept()
{
    // Has to come first, so that a value still open in a cell editor is in the block before it is
    // checked.
    CReportControl::commitEditors(*this);
    if (takesVehicleWear()) {
        // The part follows whatever the vehicle's wear is, so there is nothing of its own to check.
        IZNOS_PARAMS block = m_block;
        // Changed on a copy, which keeps the vehicle's figures but marks the part as having no
        // wear of its own.
        block.IZNOS_CALCTYPE = IZNOS_PARAMS::kNoOwnWear;
        storePartWear(*m_part, block);
        CHelpDlg::accept();
        return;
    }
    // The field is read again here, so the stored wear is the text now visible whether or not
    // editingFinished has run.
    if (m_block.IZNOS_CALCTYPE == static_cast<short>(Own))
        m_block.Wear = ParseDouble(m_wear->text(), kWearDecimals);
    // Checked as it stands now, whatever was wrong with what was there before.
    const WearResult result = CalcWear(m_block, m_figures);
    m_block.Wear = result.wear;
    showWear();
    // On an error the computed wear stays on show, nothing is stored and the dialog remains open.
    if (!result.error.isEmpty()) {
        ShowTaskMessage(result.error);
        return;
    }
    // A wear of 112.5 is either cut to 100 or, on a refusal, left in the field with the dialog
    // open. The working copy is stored only after this question.
    if (wearAbove(m_block.Wear, kMaxWearPercent)) {
        if (!askYesNo("Износ не может начисляться свыше 100%", "Назначить максимально допустимый износ?"))
            return;
        m_block.Wear = kMaxWearPercent;
        showWear();
    }
    if (ratesPart())
        storePartWear(*m_part, m_block);
    else
        m_item.record.concl.WearBlock = m_block;
    CHelpDlg::accept();
}
