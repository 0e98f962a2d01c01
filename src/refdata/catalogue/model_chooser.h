#pragma once

#include "db/tables/named_lists.h"
#include "db/tables/people.h"
#include "db/tables/vehicles.h"
#include "shared/help_dialog.h"

class CComboFind;
class CReportControl;
class PictureView;
class QPushButton;

/// "Модели АМТС": the vehicle of an act, from the modifications that have standard hours, grouped by vehicle
/// type, maker and model, with a search by name and the chosen one's picture. Engines are not offered.
class CSelectModelDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// Opens with every group collapsed and nothing chosen.
    explicit CSelectModelDlg(QWidget* parent);
    ~CSelectModelDlg() override;

    /// After "Выбрать": its ID, ENGINE_ID and NAME are the act's.
    const __MOD_MOD* chosen() const { return m_chosen; }

    /// From the row after the focused one on, without starting again; beeps when nothing more matches.
    bool OnSearch();

private:
    void FillGrid();
    void OnFocusChanged();

    CVectorOfPtr<__FIRMS> m_makers;
    CVectorOfPtr<__MODELS> m_models;
    CVectorOfPtr<__MOD_MOD> m_modifications;
    CVectorOfPtr<__ID_NAME> m_engineTypes;
    CVectorOfPtr<__ID_NAME> m_bodyTypes;
    CVectorOfPtr<__ID_NAME> m_vehicleTypes;
    const __MOD_MOD* m_chosen = nullptr;

    CReportControl* m_grid;
    PictureView* m_picture;
    CComboFind* m_find;
    QPushButton* m_choose;
};
