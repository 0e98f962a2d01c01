#pragma once

#include "documents/wear.h"
#include "shared/help_dialog.h"

class CConclCardItem;
class CMarkupStatic;
class CReportControl;
class QComboBox;
class QLineEdit;
class QRadioButton;
struct GridCell;

/// "Расчет износа АМТС": the wear of the calculation's vehicle, or of one of its parts. "Применить" stores
/// the kind, the figure and its parameters in the wear block of the one or the other, and nothing else; the
/// caller recalculates. The item and the part must outlive the dialog.
class CIznosDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// Without a part it rates the vehicle.
    CIznosDlg(CConclCardItem& item, __CONCL_PARTS* part, QWidget* parent = nullptr);

    void accept() override;

private:
    bool ratesPart() const { return m_part != nullptr; }
    /// A part that takes the vehicle's wear shows the vehicle's block, which it cannot change.
    bool takesVehicleWear() const;
    WearSubject subject() const;

    void listKinds();
    void showKind();
    void kindChosen();
    void wearChoiceChanged();
    void startKind(WearKind kind);
    void recalculate();
    void showWear();
    void fillParameters();
    void parameterChanged(const GridCell& cell);
    void chooseNorm();

    CConclCardItem& m_item;
    __CONCL_PARTS* m_part;
    IZNOS_PARAMS m_block; ///< the working copy
    WearFigures m_figures;
    QString m_currency;

    QComboBox* m_kinds;
    CMarkupStatic* m_formula;
    CReportControl* m_grid;
    QLineEdit* m_wear;
    QRadioButton* m_vehicleWear;
    QRadioButton* m_ownWear;
};
