#pragma once

#include "db/row_list.h"
#include "db/tables/vehicles.h"
#include "shared/help_dialog.h"

class CReportControl;
class QPushButton;

/// "Нормы годовых амортизационных отчислений": picks a norm of one of the two sets, read only.
class CNormaDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// `after2002` is the set of vehicles produced from 2002 on.
    explicit CNormaDlg(bool after2002, QWidget* parent = nullptr);

    /// Per cent a year, and per 1000 km, of the chosen norm; 0 while none is chosen.
    double GetNorma() const { return m_norma; }
    double GetNormaKm() const { return m_normaKm; }

private:
    void loadNorms(bool after2002);
    void takeFocused();

    CVectorOfPtr<__NORMA> m_norms;
    CReportControl* m_grid;
    QPushButton* m_accept = nullptr;
    double m_norma = 0;
    double m_normaKm = 0;
};
