#pragma once

#include "db/caches.h"
#include "db/tables/parts.h"
#include "refdata/catalogue/catalogue_lists.h"
#include "shared/help_dialog.h"

#include <set>

class CCheckTreeCtrl;
class CReportControl;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

/// "Новая деталь": a part of the user's own, or one part of the catalogue with its prices and the
/// modifications it fits. A part of the catalogue keeps its number, name and applicability; prices of the
/// user's sources can still be changed. It is accepted once everything was stored.
class CPartsEditorDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// Without a part it makes a new one, which fits `modModId` unless that is 0. An existing part receives
    /// what was stored, its prices too.
    CPartsEditorDlg(qint64 modModId, qint64 moneyId, __PARTS* part, QWidget* parent);
    ~CPartsEditorDlg() override;

    /// After an accepted run: the part as stored.
    const __PARTS& part() const { return *m_part; }

    void accept() override;

private:
    bool isEditable() const { return m_part->ID == 0 || m_part->IsUserPart(); }
    QWidget* numberRow();
    QWidget* pricesGroup();
    /// On the worker: the currencies, vehicles and sources, and the stored part's links and prices.
    void loadLists(qint64 modModId);
    void FillModelsTree();
    void FillModificationsTree();
    void FillPricesGrid();
    void updateButtons();
    void OnCurrencyChanged();
    void OnModelChecking(QTreeWidgetItem* item, bool checked);
    void OnModificationChecking(QTreeWidgetItem* item, bool checked);
    void OnAddPrice();
    void OnDeletePrices();
    void OnPriceChanged(int column, __PART_PRICE& price);
    bool isEditablePrice(const __PART_PRICE& price) const;
    bool Save();

    std::optional<__PARTS> m_newPart;
    __PARTS* m_part;
    qint64 m_moneyId;
    CacheLease m_currencies;
    VehicleLists m_vehicles;
    CVectorOfPtr<__PRICE_SOURCE> m_sources;
    CVectorOfPtr<__PART_PRICE> m_prices; ///< of every currency
    std::set<qint64> m_tickedModels;
    /// Ticked modifications, those of models that were unticked since too, so that ticking the model again
    /// brings them back.
    std::set<qint64> m_ticked;

    PartNumberEdits m_edits;
    QLineEdit* m_name;
    QComboBox* m_currency;
    CReportControl* m_grid;
    QPushButton* m_add;
    QPushButton* m_delete;
    CCheckTreeCtrl* m_modelsTree;
    CCheckTreeCtrl* m_modificationsTree;
    QPushButton* m_save = nullptr;
};
