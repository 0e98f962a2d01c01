#pragma once

#include "db/caches.h"
#include "db/tables/contracts.h"
#include "db/tables/named_lists.h"
#include "db/tables/people.h"
#include "db/tables/work_rates.h"
#include "valuation/calculation/calculation_page.h"

class CReportControl;
class LookupField;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// "Параметры": the calculation's documents, currencies, vehicle values, hour rates and results.
class CConclPropertyPage final : public CConclPage {
    Q_OBJECT

public:
    explicit CConclPropertyPage(ConclSheet& sheet);
    ~CConclPropertyPage() override;

    QString expertName(qint64 id) const;
    void OnBeforeSave() override;

private:
    QWidget* documentsGroup();
    QWidget* valuesGroup();
    QWidget* hourRatesGroup();
    QWidget* resultsGroup();

    void ReadLists(bool first) override;
    void OnSetActive() override;
    void UpdateControlsState() override;
    void loadLists();
    void loadActs();

    void fillHourRates();
    void fillResults();
    void showRate();
    /// The rate of the display currency on that day, 0 without one; none when it could not be read.
    std::optional<double> readDisplayRate(QDate day) const;
    void UpdateShowRate();

    void OnActChosen();
    void OnCurrencyChosen();
    void OnShowCurrencyChosen();
    /// Tells when the rates have none for the calculation's currencies on the new date.
    void OnDateChosen(QDate day);
    void OnMethodologyChosen();
    void OnRecalculate();
    void OnWear();
    void OnLoadRates();
    void OnActLink();
    void OnRatesLink();
    void openPerson(LookupField& field, const QString& table);

    CVectorOfPtr<__DOGOVORS> m_contracts;
    CVectorOfPtr<__PERSONS> m_experts;
    CVectorOfPtr<__ID_NAME> m_acts;
    CVectorOfPtr<__GROUP_WORKS> m_groups;
    CacheLease m_currencies, m_units, m_workKinds, m_lossRanges;

    LookupField* m_act = nullptr;
    LookupField* m_contract = nullptr;
    LookupField* m_expert = nullptr;
    LookupField* m_currency = nullptr;
    LookupField* m_showCurrency = nullptr;
    QComboBox* m_methodology;
    QLineEdit* m_model;
    QLineEdit* m_wear;
    QPushButton* m_wearButton;
    QLabel* m_rateFrom;
    QLineEdit* m_rate;
    QLabel* m_rateTo;
    CReportControl* m_hourRates;
    QPushButton* m_loadRates;
    CReportControl* m_results;
    QPushButton* m_recalculate;
    QLineEdit* m_created;
    QLineEdit* m_modified;
};
