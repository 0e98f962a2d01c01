#pragma once

#include "documents/work_adding.h"
#include "refdata/catalogue/selection_base.h"

class CAktCardItem;
class CComboFind;
class CConclCardItem;
class CListRecord;
class CReportControl;
class CWorkRecord;
class QCheckBox;
class QComboBox;
class QLineEdit;

/// "Выбор работ": the catalogue's works of the document's vehicle, searched on a worker thread, and added
/// with their operations, replaced parts and materials to copies of the document's lists. "Применить" hands
/// the copies to the card item; "Отмена" leaves it as it was.
class CWorksSelectDlg final : public CCatalogueSelectDlg, private WorkAddingChoices {
    Q_OBJECT

public:
    /// The act must have a modification.
    CWorksSelectDlg(CAktCardItem& act, QWidget* parent);
    /// The calculation must have a currency and an act.
    CWorksSelectDlg(CConclCardItem& calculation, QWidget* parent);
    ~CWorksSelectDlg() override;

    const WorkSelection& selection() const { return *m_selection; }
    void accept() override;

private:
    CWorksSelectDlg(qint64 modModId, QWidget* parent);
    void build();
    QWidget* searchBox();
    CReportControl* addedGrid(const char* name);

    void OnSearch();
    void FillFoundWorks();
    void OnExpanding(CListRecord& record);
    void addOperationRows(CWorkRecord& record);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnFocusChanged();
    void updateReplacement(bool fromCategory);
    void OnAddWork();
    void OnEditWork();
    void OnNewWork();
    void FillAddedWorks();
    void FillAddedParts();
    void FillAddedMaterials();
    void OnWorkMenu(const CListRecord& record, QPoint position);
    bool withReplacement() const;
    CWorkRecord* focusedFound() const;

    RepeatedWork askRepeated(bool withReplacement) override;
    std::optional<std::vector<bool>> chooseOperations(const __KOMPLEX& komplex,
                                                      const std::vector<OfferedOperation>& operations,
                                                      const std::vector<bool>& present) override;
    bool chooseParts(CVectorOfPtr<__PARTS>& candidates, const QStringList& workNames) override;

    CAktCardItem* m_act = nullptr;
    CConclCardItem* m_calculation = nullptr;
    std::unique_ptr<WorkSelection> m_selection;
    std::shared_ptr<const ConvertRuleList> m_rules;
    CacheLease m_caches;
    CacheLease m_currencies;
    CVectorOfPtr<__KOMPLEX> m_found;
    const CListRecord* m_lastFocused = nullptr;

    QComboBox* m_category;
    QLineEdit* m_operationNumber;
    CComboFind* m_name;
    CReportControl* m_foundGrid;
    QCheckBox* m_replacement;
    CReportControl* m_worksGrid;
    CReportControl* m_partsGrid = nullptr;
    CReportControl* m_materialsGrid = nullptr;
};
