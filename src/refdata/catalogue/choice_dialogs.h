#pragma once

// The small choices that the works dialog and the act's damages ask for.

#include "db/tables/part_groups.h"
#include "db/tables/parts.h"
#include "shared/help_dialog.h"

class CReportControl;
class CWorkRecord;

/// "Выбор операций": which operations of a complex to add, when some of them are in the document already.
/// The complex's row is ticked for good; an operation that is present starts unticked and red.
class CCrossOpersDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// `complex` has a child for each operation, each with its `AlreadyPresent`.
    CCrossOpersDlg(const CWorkRecord& complex, QWidget* parent);

    /// After "Добавить": for each operation, in order, whether it is ticked.
    std::vector<bool> ticked() const;

private:
    CReportControl* m_grid;
};

/// "Выбор повреждения": one of the standard damage texts of a subgroup.
class CDamageSelectDlg final : public CHelpDlg {
    Q_OBJECT

public:
    CDamageSelectDlg(const CVectorOfPtr<__DAMAGES>& damages, const QString& subgroup, QWidget* parent);

    const QString& chosenText() const { return m_chosen; }
    void accept() override;

private:
    CReportControl* m_grid;
    QString m_chosen;
};

/// "Выбор детали": the parts that fit the replacement works, by work; at most one part of each work.
class CSelectPartDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// `workNames` stands beside each part. The parts must outlive the dialog.
    CSelectPartDlg(CVectorOfPtr<__PARTS>& parts, const QStringList& workNames, qint64 moneyId,
                   QWidget* parent);

    /// Gives the ticked parts the RowState New, the others Unchanged.
    void accept() override;

private:
    CVectorOfPtr<__PARTS>& m_parts;
    CReportControl* m_grid;
};
