#include "reports/template_parameters_dialog.h"

#include "db/database_work.h"
#include "db/records.h"
#include "reports/dialog_layout.h"
#include "shell/main_frame.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

constexpr int kNameWidth = 254; ///< of REPORTS.NAME
constexpr int kMinimumWidth = 420;

} // namespace

CReportAddDlg::CReportAddDlg(__REPORTS* report, QWidget* parent)
    : CHelpDlg(DialogId::ReportParameters, parent), m_report(report),
      m_stored(report ? *report : __REPORTS{}), m_name(new QLineEdit), m_type(new QComboBox)
{
    setObjectName("templateParametersDialog");
    setWindowTitle(report ? "Изменение параметров шаблона" : "Новый шаблон отчета");
    setWindowIcon(CMainFrame::GetCommandIcon(report ? Command::Modify : Command::Add));

    m_name->setObjectName("name");
    m_name->setMaxLength(kNameWidth);
    m_type->setObjectName("type");
    m_type->addItem("Акт осмотра", 0);
    m_type->addItem("Калькуляция", 1);
    m_type->addItem("Договор", 2);
    m_type->setCurrentIndex(report ? m_type->findData(report->TYPE) : -1);
    m_type->setEnabled(!report); // the fields of a template's body belong to its type
    if (report)
        m_name->setText(report->NAME);

    auto* fields = new QFormLayout;
    fields->addRow("Название шаблона", m_name);
    fields->addRow("Тип шаблона", m_type);
    layOutFieldsDialog(*this, fields, helpButton(), {"save", "Сохранить"}, {"cancel", "Отмена"},
                       kMinimumWidth);
}

bool CReportAddDlg::isNameFree(const QString& name, int type) const
{
    // An unchanged name is not sought; one changed in letter case alone finds the template itself.
    if ((m_report && m_report->NAME == name) ||
        FindIdByText("REPORTS", "NAME", name, QString("TYPE=%1").arg(type)) == 0)
        return true;
    ShowTaskMessage("Шаблон с таким именем уже существует.", "Пожалуйста, введите другое имя.");
    return false;
}

void CReportAddDlg::accept()
{
    const QString name = m_name->text();
    if (name.trimmed().isEmpty()) {
        ShowTaskMessage("Введите название шаблона.");
        return m_name->setFocus();
    }
    if (m_type->currentIndex() < 0) {
        ShowTaskMessage("Выберите тип шаблона.");
        return m_type->setFocus();
    }
    __REPORTS edited = m_stored;
    edited.NAME = name;
    edited.TYPE = static_cast<short>(m_type->currentData().toInt());

    enum class Stored { No, NameTaken, Yes };
    const Stored stored = databaseWork([&] {
        CTransactionGuard guard(fb::Access::Write);
        if (!isNameFree(name, edited.TYPE))
            return Stored::NameTaken;
        return storeRow(_REPORTS(), edited) && guard.commit() ? Stored::Yes : Stored::No;
    });
    if (stored == Stored::NameTaken)
        return m_name->setFocus();
    // A write that failed has been reported; the dialog stays, with what was typed.
    if (stored != Stored::Yes)
        return;
    m_stored = edited;
    if (m_report)
        *m_report = edited;
    CHelpDlg::accept();
}
