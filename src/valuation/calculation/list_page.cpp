/*
 * Runs a page built around one list: coefficients and buttons change the calculation, and the
 * derived page's fill then shows it in the grid again. Adding a row, leaving a coefficient and
 * ticking a surcharge all pass OnKillActive first and stop when it refuses. A surcharge has no
 * switch of its own in the calculation: a percentage above 0 means that it is on.
 */
#include "valuation/calculation/list_page.h"

#include "common/messages.h"
#include "shared/grid/report_control.h"
#include "shared/icon_button.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace {

constexpr double kDefaultSurchargePercent = 2;

} // namespace

CConclListPage::CConclListPage(DialogId helpTopic, ConclSheet& sheet)
    : CConclPage(helpTopic, sheet), m_grid(new CReportControl),
      m_add(new CIconButton(CMainFrame::GetCommandIcon(Command::Add), "Добавить")),
      m_remove(new CIconButton(CMainFrame::GetCommandIcon(Command::Remove), "Удалить"))
{
    m_grid->setObjectName("grid");
    m_grid->AddStatusColumn();
    m_add->setObjectName("add");
    m_remove->setObjectName("remove");
    SetFirstControl(m_grid);
    connect(m_add, &QPushButton::clicked, this, &CConclListPage::OnAdd);
    // Asked again at the click, because the button only shows the answer of the last updateRemove.
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (canRemove())
            OnRemove();
    });
}

void CConclListPage::build(QGridLayout* coefficients)
{
    auto* buttons = new QHBoxLayout;
    // The figures as wide as a figure needs, as on the other pages, rather than as wide as the page.
    buttons->addLayout(coefficients);
    buttons->addStretch(1);
    buttons->addSpacing(fontMetrics().averageCharWidth() * 4);
    buttons->addWidget(m_add, 0, Qt::AlignBottom);
    buttons->addWidget(m_remove, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

NumberField& CConclListPage::coefficient(const QString& name, const QString& label, double& value,
                                         int decimals)
{
    NumberField& field = form().number(name, label, value, decimals);
    // Only a person leaves the edit; a refill does not.
    connect(&field.widget(), &QLineEdit::editingFinished, this, [this] {
        // A hidden page or a closed calculation is left alone, and input that OnKillActive refuses
        // leaves the grid as it was.
        if (isVisible() && editing() && OnKillActive())
            fill();
    });
    return field;
}

void CConclListPage::OnSetActive()
{
    CConclPage::OnSetActive();
    fill();
}

void CConclListPage::UpdateControlsState()
{
    m_grid->SetEditable(editing());
    m_add->setEnabled(editingWithAct());
    updateRemove();
}

void CConclListPage::showRows(int listRows, bool withSurcharge,
                              std::function<std::unique_ptr<CListRecord>(int)> make)
{
    // Comes before the rows are made, so that they show current figures.
    item().Recalculate();
    // Five list rows with a surcharge make 7, the sum included. An empty list shows neither
    // surcharge nor sum.
    const int rows = listRows == 0 ? 0 : listRows + (withSurcharge ? 1 : 0) + 1;
    m_grid->setVirtualRecords(rows, std::move(make));
}

void CConclListPage::OnAdd()
{
    if (!editingWithAct())
        return;
    if (concl().MONEY_ID == 0)
        return void(ShowTaskMessage("Выберите валюту."));
    // This looks at the act's record, whereas editingWithAct looked at AKTS_ID.
    if (calculation().act.ID == 0)
        return void(ShowTaskMessage("Выберите акт осмотра."));
    // The dialog opens only once the page's input is accepted, and the grid is refilled only if
    // the dialog changed something.
    if (OnKillActive() && OnSelect())
        fill();
}

// The object and its click handler both keep a reference to the value, which must therefore live
// as long as the page.
SurchargeControls::SurchargeControls(CConclListPage& page, NumberField& percent, double& value,
                                     const QString& checkName, const QString& checkText,
                                     double (*settingsPercent)(), std::function<void()> changed)
    : m_check(new QCheckBox(checkText)), m_percent(&percent), m_value(value)
{
    m_check->setObjectName(checkName);
    // `clicked` is the user's alone, never the page's own filling.
    QObject::connect(
        m_check, &QCheckBox::clicked, &page,
        [&page, &value, settingsPercent, changed = std::move(changed)](bool checked) {
            if (!page.OnKillActive())
                return;
            // A settings figure of 3 switches the surcharge on at 3. A figure of 0 or less cannot
            // be used, as it would read as switched off, so the default steps in.
            value = !checked ? 0 : settingsPercent() > 0 ? settingsPercent() : kDefaultSurchargePercent;
            changed();
        });
}

void SurchargeControls::show(bool editing)
{
    // Derived from the percentage at each showing, so a value of 0 clears the box.
    const bool on = m_value > 0;
    m_check->setChecked(on);
    m_check->setEnabled(editing);
    m_percent->widget().setEnabled(on);
}
