#pragma once

#include "db/caches.h"
#include "refdata/catalogue/catalogue_lists.h"
#include "refdata/catalogue/part_targets.h"
#include "refdata/catalogue/selection_base.h"

class CAktCardItem;
class CComboFind;
class CConclCardItem;
class CReportControl;
struct GridCell;
class LinkLabel;
class QCheckBox;
class QComboBox;

/// "Выбор деталей": parts of the catalogue, searched on a worker thread and added to a copy of one list of a
/// document, or of a plain list. In a calculation they come at their price in its currency, converted from
/// other currencies where the catalogue has none in it. "Применить" hands the copy back; "Отмена" leaves
/// the list as it was.
class CPartsSelectDlg final : public CCatalogueSelectDlg {
    Q_OBJECT

public:
    /// The calculation must have a currency and an act.
    explicit CPartsSelectDlg(CConclCardItem& calculation, QWidget* parent);
    /// Into the act's replaced parts or its damages; the act must have a modification.
    CPartsSelectDlg(CAktCardItem& act, PartsSelectMode mode, QWidget* parent);
    /// New rows of the list hold only CHN and NAME of their parts.
    CPartsSelectDlg(qint64 modModId, CVectorOfPtr<__PARTS>& parts, QWidget* parent);
    ~CPartsSelectDlg() override;

    void accept() override;

private:
    CPartsSelectDlg(qint64 modModId, qint64 moneyId, std::unique_ptr<PartTarget> target, QWidget* parent);
    QWidget* searchBox();
    QWidget* conversionRow();
    QWidget* addedPane();

    void OnSearch();
    void FillFoundParts();
    void OnConversionToggled(bool convert);
    void OnConversionSettings();
    std::shared_ptr<const ConvertRuleList> readConvertRules() const;
    void OnAddPart();
    void OnEditPart();
    void OnNewPart();
    void FillAddedParts();
    void OnAddedMenu(const GridCell& cell, QPoint position);

    CConclCardItem* m_calculation = nullptr;
    const qint64 m_moneyId;
    std::unique_ptr<PartTarget> m_target;
    std::shared_ptr<const ConvertRuleList> m_rules; ///< only in a calculation
    CacheLease m_currencies;
    CVectorOfPtr<__PARTS> m_found;

    QComboBox* m_applicability;
    PartNumberEdits m_number;
    CComboFind* m_name;
    CReportControl* m_foundGrid;
    QCheckBox* m_convert = nullptr;
    CReportControl* m_addedGrid;
};
