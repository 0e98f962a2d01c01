/*
 * Shows a modal dialog that imports user data from a chosen database file into the open database.
 * OnImport checks the path and then starts ImportUserDataThread through the runner, with the edit
 * and both buttons locked meanwhile. After a successful run the settings are invalidated, so that
 * later readers do not go on with values from before the import.
 */
#include "admin/import_dialog.h"

#include "admin/user_data_import.h"
#include "common/messages.h"
#include "db/settings.h"
#include "shared/browse_edit.h"
#include "shared/help_dialog.h"
#include "shell/main_frame.h"
#include "shell/worker_runner.h"

#include <QBoxLayout>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int kMinimumWidth = 480;

class CDBImportDlg final : public CHelpDlg {
public:
    CDBImportDlg(const QString& sourcePath, QWidget* parent)
        : CHelpDlg(DialogId::Import, parent), m_runner(*this),
          m_source(new CBrowseEdit(CBrowseEdit::Kind::Open, "Файл Базы данных (*.fdb *.FDB)"))
    {
        setObjectName("importDialog");
        setWindowTitle("Импорт пользовательских данных");
        setWindowIcon(CMainFrame::GetCommandIcon(Command::Import));
        setMinimumWidth(kMinimumWidth);

        m_source->setObjectName("source");
        m_source->setText(QDir::toNativeSeparators(sourcePath));
        auto* build = new QLabel(QString("Текущая версия Базы данных: %1").arg(GetSettingsBuild()));
        build->setObjectName("databaseBuild");

        m_import = new QPushButton("Импортировать");
        m_import->setObjectName("import");
        // Enter starts the import, so the path checks in OnImport also guard against a key pressed
        // too early.
        m_import->setDefault(true);
        connect(m_import, &QPushButton::clicked, this, &CDBImportDlg::OnImport);
        m_close = new QPushButton("Закрыть");
        m_close->setObjectName("close");
        connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
        m_bar = WorkerRunner::hiddenBar("importProgress");
        m_stage = WorkerRunner::hiddenStage("importStage");

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(helpButton());
        buttons->addStretch();
        buttons->addWidget(m_import);
        buttons->addWidget(m_close);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("Укажите источник данных"));
        layout->addWidget(m_source);
        layout->addWidget(build);
        layout->addWidget(m_stage);
        layout->addWidget(m_bar);
        layout->addStretch();
        layout->addLayout(buttons);

        // The settings row may have been imported.
        connect(&m_runner, &WorkerRunner::finished, this, [](bool succeeded) {
            if (succeeded)
                invalidateSettings();
        });
    }

private:
    // Both refusals return before the runner starts, leaving the dialog open with the typed path
    // for another try.
    void OnImport()
    {
        // Spaces around the path are dropped first, so a blank entry counts as empty. The check
        // against the open database and the worker then get the same form of the path, with
        // forward slashes on Windows.
        const QString path = QDir::fromNativeSeparators(m_source->text().trimmed());
        if (path.isEmpty())
            return (void)ShowTaskMessage("Укажите источник данных.");
        // The open database is the target of the import, so it cannot be its own source.
        if (isOpenDatabase(path))
            return (void)ShowTaskMessage("Нельзя указывать в качестве источника данных текущую Базу данных!");
        // The closure holds its own copy of the path, because the local one ends with this method
        // while the worker may still be using it.
        m_runner.start({.work = [path] { ImportUserDataThread(path); },
                        .bar = m_bar,
                        .stage = m_stage,
                        .locked = {m_source, m_import, m_close}});
    }

    WorkerRunner m_runner;
    CBrowseEdit* m_source;
    QPushButton* m_import = nullptr;
    QPushButton* m_close = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_stage = nullptr;
};

} // namespace

// The given path only fills the edit as a suggestion; nothing is imported until the button is
// pressed.
void ShowDBImportDlg(const QString& sourcePath, QWidget* parent)
{
    if (!CMainFrame::CheckAccess(DialogId::Import))
        return;
    CDBImportDlg dialog(sourcePath, parent);
    dialog.exec();
}
