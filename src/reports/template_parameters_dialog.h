#pragma once

#include "db/tables/named_lists.h"
#include "shared/help_dialog.h"

class QComboBox;
class QLineEdit;

/// "Новый шаблон отчета", or "Изменение параметров шаблона" of an existing one: its name, unique within its
/// type, and the type, which is chosen once. Accepted once the template is stored; the stored row is
/// `report()`.
class CReportAddDlg final : public CHelpDlg {
    Q_OBJECT

public:
    /// Null for a new template. An existing one is changed only when it has been stored.
    CReportAddDlg(__REPORTS* report, QWidget* parent);

    const __REPORTS& report() const { return m_stored; }

    void accept() override;

private:
    /// False after the user was told.
    bool isNameFree(const QString& name, int type) const;

    __REPORTS* m_report;
    __REPORTS m_stored;
    QLineEdit* m_name;
    QComboBox* m_type;
};
