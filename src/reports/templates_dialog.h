#pragma once

#include "db/tables/named_lists.h"
#include "platform/folders.h"
#include "shared/help_dialog.h"

class CIconButton;
class QTreeWidget;
class QTreeWidgetItem;

/// "Шаблоны отчетов": the templates of each report type in their order, which is that of the reports' lists.
/// Templates are added, renamed, deleted and moved here; "Редактировать" opens one in the template editor and
/// closes the dialog once the editor runs.
class CReportsSelDlg final : public CHelpDlg {
    Q_OBJECT

public:
    explicit CReportsSelDlg(QWidget* parent, QString editorProgram = editorProgramPath());

    void accept() override;

private:
    QTreeWidgetItem* folderOf(int type) const;
    QTreeWidgetItem* addTemplateItem(const __REPORTS& report);
    /// Null for a folder, or when nothing is selected.
    __REPORTS* selectedTemplate();
    void updateButtons();

    void OnAdd();
    void OnModify();
    void OnDelete();
    void move(int step);
    /// Numbers the folder's templates in this order. The rows take the numbers only once they are stored.
    bool saveOrder(const std::vector<qint64>& ids);

    const QString m_editorProgram;
    CVectorOfPtr<__REPORTS> m_reports;
    QTreeWidget* m_tree;
    QPushButton* m_edit = nullptr;
    CIconButton *m_remove = nullptr, *m_modify = nullptr, *m_moveUp = nullptr, *m_moveDown = nullptr;
};

/// The command "Шаблоны отчетов", for administrators.
void ShowReportsSelDlg(QWidget* parent);
