/*
 * Keeps the currency of a price list and opens each list as a single window per command. A choice
 * made by the user goes through `chooseCurrency`, which stores it and then calls
 * `OnCurrencyChanged`; `showCurrencies` sets the currency without that call, so a derived
 * constructor has to load its prices afterwards.
 */
#include "refdata/prices/price_list_window.h"

#include "db/database_work.h"
#include "db/settings.h"
#include "shell/main_frame.h"
#include "shell/row_combos.h"

#include <QComboBox>
#include <QLabel>

CPriceListDlg::CPriceListDlg(DialogId id, Command icon, CurrencyChoice choice, QWidget* parent)
    : CListEditDlg(id, parent), m_money(databaseWork(AcquireMoneyCache)), m_choice(choice),
      m_currencyLabel(new QLabel("Валюта", this)), m_currencies(new QComboBox(this))
{
    setWindowIcon(CMainFrame::GetCommandIcon(icon));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_currencies->setObjectName("currency");
    m_currencyLabel->setBuddy(m_currencies);
    connect(m_currencies, &QComboBox::activated, this, &CPriceListDlg::chooseCurrency);
}

void CPriceListDlg::showCurrencies(qint64 moneyId)
{
    m_currency = FillMoneyCombo(*m_currencies, moneyId != 0 ? moneyId : GetSettingsMoneyId());
}

void CPriceListDlg::chooseCurrency()
{
    const qint64 chosen = GetComboSelectedId(*m_currencies);
    if (chosen == m_currency)
        return;
    if (m_choice == CurrencyChoice::LeavesEdits && !CanLeave()) {
        // `m_currency` still has the old value here, so the list goes back to what the window
        // shows.
        SelectComboItemById(*m_currencies, m_currency);
        return;
    }
    m_currency = chosen;
    OnCurrencyChanged();
}

RowState CPriceListDlg::shownState(RowState state)
{
    return state == RowState::New ? RowState::Changed : state;
}

void ShowPriceList(Command command, const std::function<std::unique_ptr<CPriceListDlg>()>& make)
{
    CMainFrame* frame = CMainFrame::instance();
    // `make` runs only when the command has no window to activate.
    if (frame && !frame->ActivateEditorWindow(command))
        frame->RegisterEditorWindow(command, make());
}
