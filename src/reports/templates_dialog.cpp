#include "reports/templates_dialog.h"

#include "db/database_work.h"
#include "db/records.h"
#include "reports/dialog_layout.h"
#include "reports/editor_start.h"
#include "reports/template_parameters_dialog.h"
#include "shared/icon_button.h"
#include "shared/icons.h"
#include "shell/main_frame.h"
#include "shell/tool_button.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTreeWidget>

namespace {

constexpr QSize kMinimumSize(440, 380);
constexpr int kIdRole = Qt::UserRole;

struct TypeFolder {
    const char* caption;
    Command icon; ///< of the type's templates
};

/// In the order of REPORTS.TYPE.
constexpr TypeFolder kFolders[] = {
    {"Акты осмотра", Command::Acts},
    {"Калькуляции", Command::Calculations},
    {"Договора", Command::Contracts},
};

bool isTemplate(const QTreeWidgetItem* item)
{
    return item && item->data(0, kIdRole).isValid();
}

std::vector<qint64> childIds(const QTreeWidgetItem& folder)
{
    std::vector<qint64> ids;
    ids.reserve(folder.childCount());
    for (int i = 0; i < folder.childCount(); ++i)
        ids.push_back(folder.child(i)->data(0, kIdRole).toLongLong());
    return ids;
}

} // namespace

CReportsSelDlg::CReportsSelDlg(QWidget* parent, QString editorProgram)
    : CHelpDlg(DialogId::ReportTemplates, parent), m_editorProgram(std::move(editorProgram)),
      m_tree(new QTreeWidget)
{
    setObjectName("reportTemplatesDialog");
    setWindowTitle("Шаблоны отчетов");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::ReportTemplates));
    rememberPlacement("CReportsSelDlg");

    m_tree->setObjectName("templates");
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    auto* caption = new QLabel("Список шаблонов");
    caption->setBuddy(m_tree);

    auto* tools = new QVBoxLayout;
    const auto addTool = [&](const char* name, Command icon, const QString& tip, auto action) {
        CIconButton* button = addToolButton(*tools, *this, name, icon, {}, tip);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    addTool("add", Command::Add, "Добавить шаблон", &CReportsSelDlg::OnAdd);
    m_remove = addTool("remove", Command::Remove, "Удалить шаблон", &CReportsSelDlg::OnDelete);
    m_modify = addTool("modify", Command::Modify, "Изменить параметры шаблона", &CReportsSelDlg::OnModify);
    m_moveUp = addTool("moveUp", Command::MoveUp, "Переместить вверх", [this] { move(-1); });
    m_moveDown = addTool("moveDown", Command::MoveDown, "Переместить вниз", [this] { move(1); });
    tools->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addWidget(caption, 0, 0);
    grid->addWidget(m_tree, 1, 0);
    grid->addLayout(tools, 1, 1);
    auto* buttons = new QHBoxLayout;
    m_edit = addDialogButtons(*buttons, *this, helpButton(), {"edit", "Редактировать"}, {"close", "Закрыть"});
    grid->addLayout(buttons, 2, 0, 1, 2);
    setMinimumSize(kMinimumSize);

    for (const TypeFolder& folder : kFolders)
        (new QTreeWidgetItem(m_tree, {folder.caption}))->setIcon(0, namedIcon("folder"));
    m_reports = databaseWork([] {
        const CTransactionGuard guard(fb::Access::Read);
        return selectRows(_REPORTS());
    });
    for (const __REPORTS& report : m_reports)
        addTemplateItem(report);
    m_tree->expandAll();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CReportsSelDlg::updateButtons);
    updateButtons();
    m_tree->setFocus();
}

QTreeWidgetItem* CReportsSelDlg::folderOf(int type) const
{
    return m_tree->topLevelItem(type);
}

QTreeWidgetItem* CReportsSelDlg::addTemplateItem(const __REPORTS& report)
{
    QTreeWidgetItem* folder = folderOf(report.TYPE);
    if (!folder)
        return nullptr; // of a type that the program does not know
    auto* item = new QTreeWidgetItem(folder, {report.NAME});
    item->setIcon(0, CMainFrame::GetCommandIcon(kFolders[report.TYPE].icon));
    item->setData(0, kIdRole, report.ID);
    return item;
}

__REPORTS* CReportsSelDlg::selectedTemplate()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    return isTemplate(item) ? m_reports.GetById(item->data(0, kIdRole).toLongLong()) : nullptr;
}

void CReportsSelDlg::updateButtons()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    const bool onTemplate = isTemplate(item);
    m_edit->setEnabled(onTemplate);
    m_remove->setEnabled(onTemplate);
    m_modify->setEnabled(onTemplate);
    m_moveUp->setEnabled(onTemplate && isTemplate(m_tree->itemAbove(item)));
    m_moveDown->setEnabled(onTemplate && isTemplate(m_tree->itemBelow(item)));
}

void CReportsSelDlg::OnAdd()
{
    CReportAddDlg dialog(nullptr, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const __REPORTS& added = m_reports.append(dialog.report());
    QTreeWidgetItem* item = addTemplateItem(added);
    item->parent()->setExpanded(true);
    m_tree->setCurrentItem(item);
    saveOrder(childIds(*item->parent()));
}

void CReportsSelDlg::OnModify()
{
    __REPORTS* report = selectedTemplate();
    if (report && CReportAddDlg(report, this).exec() == QDialog::Accepted)
        m_tree->currentItem()->setText(0, report->NAME);
}

void CReportsSelDlg::OnDelete()
{
    const __REPORTS* report = selectedTemplate();
    if (!report || !askYesNo("Вы действительно хотите удалить шаблон?"))
        return;
    const bool removed = databaseWork([report] {
        CTransactionGuard guard(fb::Access::Write);
        _REPORTS table(*report);
        DbDelete(table);
        return guard.commit();
    });
    if (!removed)
        return;
    // The others keep their numbers; the next change of order in the folder closes the gap.
    std::unique_ptr<QTreeWidgetItem> deleted(m_tree->currentItem());
    m_reports.RemoveRow(report);
}

void CReportsSelDlg::move(int step)
{
    QTreeWidgetItem* item = m_tree->currentItem();
    QTreeWidgetItem* folder = isTemplate(item) ? item->parent() : nullptr;
    const int from = folder ? folder->indexOfChild(item) : -1;
    const int to = from + step;
    if (from < 0 || to < 0 || to >= folder->childCount())
        return;
    std::vector<qint64> ids = childIds(*folder);
    std::swap(ids[from], ids[to]);
    if (!saveOrder(ids))
        return;
    folder->insertChild(to, folder->takeChild(from));
    m_tree->setCurrentItem(item);
    m_tree->setFocus();
    updateButtons();
}

bool CReportsSelDlg::saveOrder(const std::vector<qint64>& ids)
{
    const bool saved = databaseWork([&] {
        CTransactionGuard guard(fb::Access::Write);
        for (size_t position = 0; position < ids.size(); ++position) {
            __REPORTS row = *m_reports.GetById(ids[position]);
            row.POS = static_cast<short>(position);
            _REPORTS table(row);
            if (!DbUpdate(table))
                return false;
        }
        return guard.commit();
    });
    if (!saved)
        return false;
    for (size_t position = 0; position < ids.size(); ++position)
        m_reports.GetById(ids[position])->POS = static_cast<short>(position);
    return true;
}

void CReportsSelDlg::accept()
{
    const __REPORTS* report = selectedTemplate();
    if (report && startTemplateEditor(m_editorProgram, *report))
        CHelpDlg::accept();
}

void ShowReportsSelDlg(QWidget* parent)
{
    if (CMainFrame::CheckAccess(DialogId::ReportTemplates))
        CReportsSelDlg(parent).exec();
}
