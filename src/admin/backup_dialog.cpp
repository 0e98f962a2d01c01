/*
 * Shows a modal dialog that either backs up the database of the current login or restores a backup
 * file into a database file. Both buttons take the same path: a Prepare function checks the input,
 * the folder is remembered, and StartServiceProgress disconnects the shared session and hands the
 * job to the one WorkerRunner. When the runner finishes, the session is connected again whatever
 * the outcome, and a success is announced. The two operations share the runner and one list of
 * locked widgets.
 */
#include "admin/backup_dialog.h"

#include "admin/kept_setting.h"
#include "db/database_work.h"
#include "db/service_tasks.h"
#include "db/session.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "shared/browse_edit.h"
#include "shared/help_dialog.h"
#include "shell/main_frame.h"
#include "shell/worker_runner.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {

// Read when the dialog is built and written by OnBackup only after PrepareBackupFile has accepted
// the folder, so a rejected folder does not replace the remembered one.
constexpr auto kBackupFolderKey = "Settings/BackupFolder";
constexpr int kButtonsGap = 6; // beside the layout's own spacing
constexpr auto kRestoreFolderKey = "Settings/RestoreFolder";
constexpr auto kRestoreStageText = "Восстановление из резервной копии...";
constexpr int kMinimumWidth = 560;
/// A running bar is at least this many times as wide as its "100%".
constexpr int kBarPercentWidths = 3;

/// A name edit followed by its fixed extension.
QLayout* withExtension(QLineEdit* name, const char* extension)
{
    auto* row = new QHBoxLayout;
    row->addWidget(name, 1);
    row->addWidget(new QLabel(extension));
    return row;
}

// The edits are created without a parent in the initializer list; they gain one, and with it an
// owner, when the group boxes take them into their layouts.
class CBackupDlg final : public CHelpDlg {
public:
    explicit CBackupDlg(QWidget* parent)
        : CHelpDlg(DialogId::Backup, parent), m_runner(*this),
          m_backupFolder(new CBrowseEdit(CBrowseEdit::Kind::Folder)), m_backupName(new QLineEdit),
          m_backupFile(new CBrowseEdit(CBrowseEdit::Kind::Open, "Резервная копия БД (*.fbk *.FBK)")),
          m_restoreFolder(new CBrowseEdit(CBrowseEdit::Kind::Folder)), m_restoreName(new QLineEdit)
    {
        setObjectName("backupDialog");
        setWindowTitle("Резервная копия Базы Данных");
        setWindowIcon(CMainFrame::GetCommandIcon(Command::Backup));
        setMinimumWidth(kMinimumWidth);

        const Profile profile;
        const QString backupFolder =
            profile.text(kBackupFolderKey, QDir::toNativeSeparators(GetAppDataFolder() + "/Backup"));
        m_backupFolder->setText(backupFolder);
        // The picker for the file to restore opens where backups are written. It is set once, from
        // the remembered folder, and does not follow later edits of m_backupFolder.
        m_backupFile->setInitialFolder(QDir::fromNativeSeparators(backupFolder));
        m_restoreFolder->setText(
            profile.text(kRestoreFolderKey, QDir::toNativeSeparators(GetAppDataFolder() + "/DB")));
        m_backupName->setText(defaultBackupName());
        m_restoreName->setText(kDefaultRestoreName);

        auto* warning =
            new QLabel("Внимание! Перед выполнением операций по резервному копированию/восстановлению "
                       "убедитесь, что База данных  не используется  другими пользователями. "
                       "Принудительный разрыв соединения может привести к потере несохраненных "
                       "данных.");
        warning->setObjectName("warning");
        warning->setWordWrap(true);

        m_close = new QPushButton("Закрыть");
        m_close->setObjectName("close");
        connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(helpButton());
        buttons->addStretch();
        buttons->addWidget(m_close);

        // The group functions create the buttons, bars and stages, which are null until then, and
        // register the forms. So alignLabels, setFocus and runningWidth must all come after both
        // calls.
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(backupGroup());
        layout->addWidget(restoreGroup());
        alignLabels();
        layout->addWidget(warning);
        layout->addStretch();
        layout->addSpacing(kButtonsGap);
        layout->addLayout(buttons);

        connect(&m_runner, &WorkerRunner::finished, this, &CBackupDlg::OnServiceFinished);
        m_backupButton->setFocus();
        // Room for the running state is reserved now, so that the row still fits once a bar and a
        // stage appear. The fixed minimum stays the floor: a measured 610 gives 610, while a
        // measured 500 leaves 560.
        setMinimumWidth(std::max(minimumWidth(), runningWidth(layout)));
        // As high as the wrapped warning needs at the dialog's own width, not at the narrower one of its
        // hint.
        const int width = std::max(sizeHint().width(), minimumWidth());
        // The wrapped label makes the layout's height depend on its width. Without such a widget
        // heightForWidth would give -1, which is no usable height.
        resize(width, heightForWidth(width));
    }

private:
    QGroupBox* backupGroup()
    {
        m_backupFolder->setObjectName("backupFolder");
        m_backupName->setObjectName("backupName");
        m_backupButton = new QPushButton("Сделать резервную копию");
        m_backupButton->setObjectName("backup");
        connect(m_backupButton, &QPushButton::clicked, this, &CBackupDlg::OnBackup);
        m_backupBar = WorkerRunner::hiddenBar("backupProgress");
        // If "100%" is 30 pixels wide in the dialog's font, the bar gets at least 90. runningWidth
        // counts this minimum, so it has to be set before the measuring.
        m_backupBar->setMinimumWidth(fontMetrics().horizontalAdvance("100%") * kBarPercentWidths);
        m_backupStage = WorkerRunner::hiddenStage("backupStage", kBackupStageText);

        auto* fields = formLayout();
        fields->addRow("Сохранить в папку", m_backupFolder);
        // The extension is only a label: the edit's text reaches PrepareBackupFile without it.
        fields->addRow("Имя файла", withExtension(m_backupName, ".FBK"));
        return group("Резервное копирование", fields, m_backupButton, m_backupStage, m_backupBar);
    }

    QGroupBox* restoreGroup()
    {
        m_backupFile->setObjectName("backupFile");
        m_restoreFolder->setObjectName("restoreFolder");
        m_restoreName->setObjectName("restoreName");
        m_restoreButton = new QPushButton("Восстановить базу данных");
        m_restoreButton->setObjectName("restore");
        connect(m_restoreButton, &QPushButton::clicked, this, &CBackupDlg::OnRestore);
        m_restoreBar = WorkerRunner::hiddenBar("restoreProgress");
        m_restoreBar->setMinimumWidth(fontMetrics().horizontalAdvance("100%") * kBarPercentWidths);
        m_restoreStage = WorkerRunner::hiddenStage("restoreStage", kRestoreStageText);

        auto* fields = formLayout();
        fields->addRow("Файл резервной копии", m_backupFile);
        fields->addRow("Сохранить в папку", m_restoreFolder);
        fields->addRow("Имя файла", withExtension(m_restoreName, ".FDB"));
        return group("Восстановление", fields, m_restoreButton, m_restoreStage, m_restoreBar);
    }

    // Each form is recorded for alignLabels; one created directly would keep its own label width
    // and put its fields out of line with the others.
    QFormLayout* formLayout() { return m_forms.emplace_back(new QFormLayout); }

    /// As wide as a group's row needs while its work runs, with the stage's text and a bar beside the button.
    int runningWidth(QLayout* layout) const
    {
        // The groups stand one above the other, so showing all four widgets at once still yields
        // the width of the wider row, not the sum of the two.
        const QList<QWidget*> running = {m_backupStage, m_backupBar, m_restoreStage, m_restoreBar};
        for (QWidget* widget : running)
            widget->setVisible(true);
        // Layouts leave hidden widgets out and cache their sizes. The cache is dropped after
        // showing, to measure the running state, and again after hiding, so that this state does
        // not linger in later size hints.
        layout->invalidate();
        const int width = layout->minimumSize().width();
        for (QWidget* widget : running)
            widget->setVisible(false);
        layout->invalidate();
        return width;
    }

    /// The fields of both groups begin at one line.
    void alignLabels()
    {
        // Two passes are needed because the widest label is known only after both forms have been
        // read: hints of 90 and 130 pixels make every label at least 130 wide.
        QList<QWidget*> labels;
        int width = 0;
        for (QFormLayout* form : m_forms) {
            for (int row = 0; row < form->rowCount(); ++row) {
                // A row whose field spans both columns has no item in the label role and is passed
                // over.
                if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole)) {
                    labels << item->widget();
                    width = std::max(width, item->widget()->sizeHint().width());
                }
            }
        }
        for (QWidget* label : labels)
            label->setMinimumWidth(width);
    }

    // The returned box owns everything passed in, through its layout. The box itself has no parent
    // until the caller adds it to the dialog's layout.
    QGroupBox* group(const QString& caption, QFormLayout* fields, QPushButton* button, QLabel* stage,
                     QProgressBar* bar)
    {
        // While the bar is hidden, the button keeps to the right.
        auto* row = new QHBoxLayout;
        row->addWidget(stage);
        row->addWidget(bar, 1);
        row->addWidget(button, 0, Qt::AlignRight);
        auto* group = new QGroupBox(caption);
        auto* layout = new QVBoxLayout(group);
        layout->addLayout(fields);
        layout->addLayout(row);
        return group;
    }

    void OnBackup()
    {
        const QString folder = m_backupFolder->text().trimmed();
        const std::optional<QString> file = PrepareBackupFile(folder, m_backupName->text().trimmed());
        if (!file)
            return;
        // The result is ignored on purpose of flow: a folder that cannot be remembered is reported
        // to the user, but the backup still goes ahead.
        keepSetting(kBackupFolderKey, folder, "выбранную папку резервных копий");
        // The login and the path are copied into the closure on the GUI thread, so the worker's
        // function touches neither the widgets nor this method's locals, which are gone by the
        // time it may run.
        StartServiceProgress(m_backupBar, m_backupStage,
                             [login = currentLogin(), file = *file] { BackupThread(login, file); });
    }

    void OnRestore()
    {
        const QString folder = m_restoreFolder->text().trimmed();
        const std::optional<RestoreJob> job =
            PrepareRestore(m_backupFile->text(), folder, m_restoreName->text().trimmed());
        // An empty result ends the attempt before the setting is written or the shared session is
        // disconnected, so nothing has to be undone.
        if (!job)
            return;
        keepSetting(kRestoreFolderKey, folder, "выбранную папку для восстановления");
        StartServiceProgress(m_restoreBar, m_restoreStage,
                             [login = currentLogin(), job = *job] { RestoreThread(login, job); });
    }

    /// The service takes the database; the shared session must keep away until the end.
    void StartServiceProgress(QProgressBar* bar, QLabel* stage, std::function<void()> work)
    {
        runDatabaseWork(DbDisconnect); // a stalled link would hold the window here
        // The list covers both groups, because a second operation would need the same runner and
        // the same database. The close button is in it too, since the dialog owns the runner that
        // drives the work.
        m_runner.start({.work = std::move(work),
                        .bar = bar,
                        .stage = stage,
                        .locked = {m_backupFolder, m_backupName, m_backupButton, m_backupFile,
                                   m_restoreFolder, m_restoreName, m_restoreButton, m_close},
                        .period = std::chrono::milliseconds(500)});
    }

    /// A failure has been shown by the worker, and one to connect again by `DbConnect`.
    void OnServiceFinished(bool succeeded)
    {
        // Needed after a failure as well: StartServiceProgress has disconnected the session before
        // the outcome was known.
        runDatabaseWork(DbConnect); // on the worker too, so that a stalled link leaves the window painting
        if (succeeded)
            ShowTaskMessage("Операция завершена успешно.", {}, MessageButtons::Ok, MessageIcon::Information);
    }

    // Its finished signal is connected once for both operations and does not tell which one ran,
    // so the closing message has to suit either.
    WorkerRunner m_runner;
    // Not owned: the forms belong to the layouts of their group boxes. The list is complete once
    // the constructor has built both groups.
    QList<QFormLayout*> m_forms;
    CBrowseEdit* m_backupFolder;
    QLineEdit* m_backupName;
    CBrowseEdit* m_backupFile;
    CBrowseEdit* m_restoreFolder;
    QLineEdit* m_restoreName;
    QPushButton* m_backupButton = nullptr;
    QPushButton* m_restoreButton = nullptr;
    QPushButton* m_close = nullptr;
    QProgressBar* m_backupBar = nullptr;
    QProgressBar* m_restoreBar = nullptr;
    QLabel* m_backupStage = nullptr;
    QLabel* m_restoreStage = nullptr;
};

} // namespace

// Access is checked before any widget is built. exec() returns when the dialog closes, so the
// dialog and its runner can live on the stack.
void ShowBackupDlg(QWidget* parent)
{
    if (!CMainFrame::CheckAccess(DialogId::Backup))
        return;
    CBackupDlg dialog(parent);
    dialog.exec();
}
