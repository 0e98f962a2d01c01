#pragma once

#include "db/tables/acts.h"
#include "db/tables/works.h"
#include "shared/help_dialog.h"

class CReportControl;

/// A part that the act's works touch, as a candidate damage.
struct DamageFromWorks {
    QString PART_NUM;
    QString PART_NAME;
    QString ACTION;     ///< what the works do to it, joined by "; "
    bool isNew = false; ///< the act has no damage of this number yet
    bool operator==(const DamageFromWorks&) const = default;
};

/// What a work does to its part: the name of a work number of its own meaning, else its category's verb.
/// The caller holds `WorksNumCache`.
QString GetActionText(const __WORKS& work);

/// One line per part number among the works that are no operation inside a complex, in the order of the
/// numbers; works without a number give none. The caller holds `WorksNumCache`.
std::vector<DamageFromWorks> DamagesFromWorks(const CVectorOfPtr<__WORKS>& works,
                                              const CVectorOfPtr<__AKTS_DAMAGES>& damages);

/// "Детали из списка работ": the parts that the act's works touch; "Загрузить" appends a damage row for each
/// ticked part that the act does not list yet.
class CLoadDamagesDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// Works only on the lists in memory; `damages` must outlive the dialog.
    CLoadDamagesDlg(const CVectorOfPtr<__WORKS>& works, CVectorOfPtr<__AKTS_DAMAGES>& damages,
                    QWidget* parent);

    void accept() override;

private:
    CVectorOfPtr<__AKTS_DAMAGES>& m_damages;
    CReportControl* m_grid;
};
