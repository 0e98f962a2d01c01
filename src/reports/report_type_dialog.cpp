#include "reports/report_type_dialog.h"

#include "db/database_work.h"
#include "db/records.h"
#include "db/tables/named_lists.h"
#include "platform/folders.h"
#include "reports/dialog_layout.h"
#include "shared/browse_edit.h"
#include "shell/main_frame.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Wide enough for the offered file name of a calculation: a template's name, the model and the number.
constexpr int kMinimumWidth = 720;
/// Longer paths are refused: some workstations that share the reports could not open them.
constexpr int kMaxPathLength = 259;
constexpr auto kExtension = ".rtf";

bool hasSeparator(const QString& name)
{
    return name.contains('/') || name.contains('\\');
}

/// A name or a number may hold a separator, which in a file name would lead into a folder.
QString withoutSeparators(QString name)
{
    return name.replace('/', '_').replace('\\', '_');
}

/// Whether a file of that name can be made there, which is tried and undone: the report itself is written
/// only when it is whole, and a report that fails must leave no empty file under its name.
bool canCreateFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.close();
    return file.remove();
}

} // namespace

CReportTypeDlg::CReportTypeDlg(int type, const QString& title, QWidget* parent)
    : CHelpDlg(DialogId::ReportType, parent), m_type(type), m_title(QString(title).remove('"')),
      m_templates(new QComboBox), m_folder(new CBrowseEdit(CBrowseEdit::Kind::Folder)),
      m_fileName(new QLineEdit)
{
    setObjectName("reportTypeDialog");
    setWindowTitle("Отчет");
    setWindowIcon(CMainFrame::GetCommandIcon(Command::ReportTemplates));

    m_templates->setObjectName("template");
    m_folder->setObjectName("folder");
    m_fileName->setObjectName("fileName");
    auto* name = new QHBoxLayout;
    name->addWidget(m_fileName, 1);
    name->addWidget(new QLabel(kExtension));

    auto* fields = new QFormLayout;
    fields->addRow("Вид отчета", m_templates);
    fields->addRow("Сохранить в папку", m_folder);
    fields->addRow("Имя файла", name);
    qobject_cast<QLabel*>(fields->labelForField(name))->setBuddy(m_fileName);
    layOutFieldsDialog(*this, fields, helpButton(), {"create", "Создать"}, {"cancel", "Отмена"},
                       kMinimumWidth);

    const CVectorOfPtr<__REPORTS> reports = databaseWork([] {
        const CTransactionGuard guard(fb::Access::Read);
        return selectRows(_REPORTS());
    });
    for (const __REPORTS& report : reports) {
        if (report.TYPE == m_type)
            m_templates->addItem(report.NAME, report.ID);
    }
    m_folder->setText(GetReportsFolder());
    connect(m_templates, &QComboBox::currentIndexChanged, this, &CReportTypeDlg::offerFileName);
    offerFileName();
    m_templates->setFocus();
}

void CReportTypeDlg::offerFileName()
{
    // One blank between the template's name and the title, which begins with one of its own.
    m_fileName->setText(
        m_templates->currentIndex() < 0
            ? QString()
            : withoutSeparators(m_templates->currentText().trimmed() + ' ' + m_title.trimmed()));
}

void CReportTypeDlg::accept()
{
    QString folder = m_folder->text();
    if (!folder.endsWith('/'))
        folder += '/';
    if (!CreateDirectoryPath(folder)) {
        ShowTaskMessage("Не удалось создать папку.",
                        "Возможно, у Вас не хватает прав или путь указан неверно.");
        return m_folder->setFocus();
    }
    const QString path = folder + m_fileName->text() + kExtension;
    if (path.size() > kMaxPathLength) {
        ShowTaskMessage("Файл не может быть создан.", "Путь к файлу слишком длинный.");
        return m_fileName->setFocus();
    }
    const bool exists = QFileInfo(path).isFile();
    if (hasSeparator(m_fileName->text()) || (!exists && !canCreateFile(path))) {
        ShowTaskMessage(
            "Файл с таким именем не может быть создан.",
            "Возможно, у Вас не хватает прав или использованы недопустимые символы в имени файла.");
        return m_fileName->setFocus();
    }
    if (exists && !askYesNo("Отчет с таким именем уже существует.", "Желаете заменить его?"))
        return m_fileName->setFocus();
    m_templateId = m_templates->currentData().toLongLong();
    m_outputPath = path;
    CHelpDlg::accept();
}
