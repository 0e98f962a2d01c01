#pragma once

#include "db/caches.h"
#include "shell/list_dialog.h"

class CReportControl;
class QComboBox;

/// "Конвертация цен": for one calculation currency, the currencies in which a part's price is sought when it
/// has none in that currency, in their order, each with its coefficient and surcharge.
class CConvertCostDlg final : public CListEditDlg {
    Q_OBJECT

public:
    /// A currency of 0 is the default one.
    explicit CConvertCostDlg(qint64 moneyId, QWidget* parent = nullptr);

private:
    bool HasChanges() const override { return m_rules.HasChangedRows(); }
    bool SaveChanges() override;
    /// What follows a leave reads the rules again, or needs none.
    void DropChanges() override {}

    /// The first rule without a currency or a coefficient, told to the user; true when there is none.
    bool areComplete() const;
    void OnCurrencyChosen();
    void OnAdd();
    void OnDelete();
    void move(int step);
    void loadRules();
    void fillGrid(const __CONVERT_COST* focused = nullptr);
    __CONVERT_COST* focusedRule() const;
    void offerCurrencies(const __CONVERT_COST& rule);

    qint64 m_moneyId;
    ConvertRuleList m_rules; ///< of `m_moneyId`, in their order
    CacheLease m_currencies;

    QComboBox* m_currency;
    CReportControl* m_grid;
};

/// Modal. The callers that price parts load their rules again afterwards, with `LoadConvertRules`.
void ShowConvertCostDlg(qint64 moneyId, QWidget* parent = nullptr);
