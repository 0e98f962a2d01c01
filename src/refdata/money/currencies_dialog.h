#pragma once

#include "db/caches.h"
#include "shell/list_dialog.h"

#include <QDate>

class CDatePickerCombo;
class CReportControl;
class QComboBox;
class QLabel;

/// "Валюты": the currencies, and the rates of every other currency in one of them on one day. The currencies
/// are edited in `MoneyCache` itself, so that other windows see them at once; edits that are not saved leave
/// the cache as it was stored.
class CMoneyDlg final : public CListEditDlg {
    Q_OBJECT

public:
    /// On the default currency and today.
    explicit CMoneyDlg(QWidget* parent);
    /// A currency of 0 is the default one, and an empty date today.
    CMoneyDlg(qint64 moneyId, QDate rateDate, QWidget* parent);
    ~CMoneyDlg() override;

private:
    /// What a question before leaving is about: closing leaves everything, another currency or day the rates.
    enum class Scope { Everything, Rates };

    bool HasChanges() const override;
    bool SaveChanges() override;
    void DropChanges() override;

    QWidget* currenciesGroup();
    QWidget* ratesGroup();
    bool canLeaveRates();
    void OnAdd();
    void OnDelete();
    void OnCurrencyChosen();
    void OnDayChosen(QDate day);
    void fillCurrencyCombo();
    void loadRates();
    void fillCurrencies(const __MONEY* focused = nullptr);
    void fillRates();

    qint64 m_moneyId;
    QDate m_date;
    CVectorOfPtr<__CURS_MONEY>
        m_rates;                    ///< of the currency and day; placeholders are Deleted until typed into
    CVectorOfPtr<__MONEY> m_stored; ///< `MoneyCache` as the database has it
    CacheLease m_currencies;
    Scope m_scope = Scope::Everything;

    CReportControl* m_currencyGrid;
    CReportControl* m_rateGrid;
    QComboBox* m_currency;
    CDatePickerCombo* m_day;
    QLabel* m_ratesCaption;
};

/// The command "Валюты": the default currency today.
void ShowMoneyDlg(QWidget* parent);
