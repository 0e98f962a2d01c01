#pragma once

#include "db/caches.h"
#include "db/tables/materials.h"
#include "db/tables/named_lists.h"
#include "db/tables/parts.h"
#include "documents/valuation.h"
#include "shared/help_dialog.h"

class CConclCardItem;
class CListRecord;
class CReportControl;
class QComboBox;
class QLabel;
class QLineEdit;
struct GridCell;

/// The parts of a calculation that materials can be chosen for: those of its root works, its parts and its
/// materials, in that order, once each number; each holds only CHN and NAME.
CVectorOfPtr<__PARTS> PartsForMaterials(const Calculation& calculation);

/// "Материалы": materials of the catalogue for one part of the vehicle at a time, in a quantity that the
/// part's areas propose, added to a copy of the calculation's materials. "Применить" hands the copy back;
/// "Отмена" leaves the calculation as it was. Materials made or changed in the editor are stored at once.
class CMaterialSelectDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// The calculation must have a currency and an act.
    CMaterialSelectDlg(CConclCardItem& calculation, QWidget* parent);
    ~CMaterialSelectDlg() override;

    void accept() override;

private:
    QWidget* partBox();
    QWidget* materialsBox();
    QWidget* quantityRow();
    CReportControl* addedGrid();

    void FillPartsCombo();
    void OnPartChosen();
    void LoadAreas(const QString& partNumber);
    void OnAreaChecked();
    void FillMaterials();
    void fillMaterialRecord(CListRecord& record, const __MATERIALS& material) const;
    __MATERIALS* focusedMaterial();
    void CalcQuantity();
    void OnAddMaterial();
    void OnNewMaterial();
    void OnEditMaterial();
    void FillAddedMaterials();
    void OnAddedMenu(const GridCell& cell, QPoint position);

    CConclCardItem& m_calculation;
    const qint64 m_moneyId;
    const qint64 m_modModId;
    CacheLease m_units;
    CVectorOfPtr<__PARTS> m_parts;
    CVectorOfPtr<__MATERIALS> m_materials; ///< the whole catalogue, each with its price in the currency
    CVectorOfPtr<__ID_NAME> m_groups;
    CVectorOfPtr<__CONCL_MATS> m_copy;
    QString m_namePattern, m_descriptionPattern;

    QComboBox* m_part;
    CReportControl* m_areas;
    QLabel* m_areaLabel;
    QLineEdit* m_name;
    QLineEdit* m_description;
    CReportControl* m_materialsGrid;
    QLineEdit* m_area;
    QLineEdit* m_flow;
    QLineEdit* m_quantity;
    QLabel* m_unit;
    CReportControl* m_added;
};
