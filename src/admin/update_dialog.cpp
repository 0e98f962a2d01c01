/*
 * Lets the user look for published updates and run an update file against the database. A check
 * runs in the background and answers by signal; an update is prepared in `OnUpdateDatabase`,
 * carried out by `WorkerRunner` and concluded in `OnUpdateFinished`. Both can be under way
 * together, so an answer that arrives during an update is put into `m_heldCheck` and shown once
 * the update has ended or was given up. The option to check at start is written to the profile
 * when the dialog closes.
 */
#include "admin/update_dialog.h"

#include "admin/backup_dialog.h"
#include "admin/database_update.h"
#include "admin/kept_setting.h"
#include "admin/published_version.h"
#include "admin/update_file.h"
#include "db/database_work.h"
#include "db/login.h"
#include "db/queries.h"
#include "db/session.h"
#include "db/settings.h"
#include "platform/desktop.h"
#include "platform/profile.h"
#include "platform/version.h"
#include "shared/browse_edit.h"
#include "shared/help_dialog.h"
#include "shared/link_label.h"
#include "shell/main_frame.h"
#include "shell/worker_runner.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Written by `reject` as 1 or 0 and read by `checksUpdatesAtStart`.
constexpr auto kCheckAtStartKey = "Settings/CheckUpdateByStart";
constexpr int kMinimumWidth = 520;

// Takes the build from the cached settings, so after an update `invalidateSettings` has to come
// first.
QString databaseBuildText()
{
    return QString("Текущая версия Базы данных: %1").arg(GetSettingsBuild());
}

QLabel* wrappedLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // Shows the text literally: Qt would otherwise guess from its content whether it is rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Three members tell what is going on: `m_updating` covers the questions before an update, the
// runner covers the work itself, and `m_heldCheck` keeps an answer that must wait for both.
class CUpdateDlg final : public CHelpDlg {
public:
    // The option, the file field and the build label are created in the initializers, because
    // `checkGroup`, `updateGroup` and the layout below use them. They get their parents when they
    // are put into layouts.
    explicit CUpdateDlg(QWidget* parent)
        : CHelpDlg(DialogId::Updates, parent), m_runner(*this), m_checkAtStart(new QCheckBox),
          m_updateFile(new CBrowseEdit(CBrowseEdit::Kind::Open, "Файл обновления Базы данных (*.udb)")),
          m_databaseBuild(new QLabel(databaseBuildText()))
    {
        setObjectName("updateDialog");
        setWindowTitle("Обновления");
        setWindowIcon(CMainFrame::GetCommandIcon(Command::Updates));
        setMinimumWidth(kMinimumWidth);

        m_close = new QPushButton("Закрыть");
        m_close->setObjectName("close");
        connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(helpButton());
        buttons->addStretch();
        buttons->addWidget(m_close);

        m_databaseBuild->setObjectName("databaseBuild");
        auto* layout = new QVBoxLayout(this);
        layout->setSizeConstraint(QLayout::SetMinimumSize); // no line of text is cut
        layout->addWidget(checkGroup());
        layout->addWidget(updateGroup());
        layout->addWidget(m_databaseBuild);
        layout->addStretch();
        layout->addLayout(buttons);

        connect(&m_runner, &WorkerRunner::finished, this, &CUpdateDlg::OnUpdateFinished);
    }

    /// "Закрыть", Esc and the window's frame keep the option; the runner refuses them while it works.
    void reject() override
    {
        // The result is not used: the dialog closes even when the option could not be kept, and
        // `keepSetting` has told the user by then.
        keepSetting(kCheckAtStartKey, m_checkAtStart->isChecked() ? 1 : 0,
                    "настройку «Проверять наличие обновлений при запуске программы»");
        QDialog::reject();
    }

private:
    QGroupBox* checkGroup()
    {
        auto* download = new LinkLabel(GetSettingsUpdateUrl());
        download->setObjectName("downloadLink");
        download->setToolTip("Нажмите, чтобы открыть ссылку в браузере");
        // Without an address in the settings the link is hidden, and the introduction below leaves
        // out the sentence that leads to it.
        download->setVisible(!download->text().isEmpty());
        // The address is read again at the click, so it is the one that the settings hold then.
        connect(download, &LinkLabel::clicked, this, [] { openWebAddress(GetSettingsUpdateUrl()); });

        m_checkAtStart->setObjectName("checkAtStart");
        m_checkAtStart->setText("Проверять наличие обновлений при запуске программы");
        m_checkAtStart->setChecked(checksUpdatesAtStart());

        m_checkButton = new QPushButton("Проверить обновления");
        m_checkButton->setObjectName("checkUpdates");
        connect(m_checkButton, &QPushButton::clicked, this, &CUpdateDlg::OnCheckUpdates);
        auto* row = new QHBoxLayout;
        row->addWidget(m_checkAtStart, 1);
        row->addWidget(m_checkButton);

        auto* group = new QGroupBox("Проверка обновлений");
        auto* layout = new QVBoxLayout(group);
        // The sentence that leads to the download page only where there is one.
        auto* intro =
            wrappedLabel(download->text().isEmpty()
                             ? "Для проверки обновлений необходимо активное соединение с Интернетом."
                             : "Для проверки обновлений необходимо активное соединение с Интернетом. "
                               "Скачать обновления Программы и Базы данных можно по адресу:");
        intro->setObjectName("updateIntro");
        layout->addWidget(intro);
        layout->addWidget(download);
        layout->addLayout(row);
        return group;
    }

    QGroupBox* updateGroup()
    {
        m_backupLink = new LinkLabel("резервную копию");
        m_backupLink->setObjectName("backupLink");
        m_backupLink->setToolTip("Нажмите, чтобы вызвать диалог для резервного копирования БД.");
        connect(m_backupLink, &LinkLabel::clicked, this, [this] { ShowBackupDlg(this); });
        auto* advice = new QHBoxLayout;
        advice->setSpacing(0);
        advice->addWidget(new QLabel("Перед обновлением Базы данных настоятельно рекомендуется сделать её "));
        advice->addWidget(m_backupLink);
        advice->addWidget(new QLabel("."));
        advice->addStretch();

        m_updateFile->setObjectName("updateFile");
        m_updateButton = new QPushButton("Обновить Базу данных");
        m_updateButton->setObjectName("updateDatabase");
        connect(m_updateButton, &QPushButton::clicked, this, &CUpdateDlg::OnUpdateDatabase);
        // Both stay hidden until the runner is given them in `OnUpdateDatabase`.
        m_bar = WorkerRunner::hiddenBar("updateProgress");
        m_stage = WorkerRunner::hiddenStage("updateStage", kPreparingUpdateText);
        auto* row = new QHBoxLayout;
        row->addWidget(m_stage);
        row->addWidget(m_bar, 1);
        row->addWidget(m_updateButton, 0, Qt::AlignRight);

        auto* group = new QGroupBox("Обновление Базы данных");
        auto* layout = new QVBoxLayout(group);
        layout->addLayout(advice);
        layout->addWidget(new QLabel("Укажите файл обновления"));
        layout->addWidget(m_updateFile);
        layout->addLayout(row);
        return group;
    }

    // The check is a child of the dialog, so closing the window ends the reading and no handler
    // runs on a destroyed dialog. `start` comes before `connect`, which works because `finished`
    // is not emitted from within `start`, even for an unusable address.
    void OnCheckUpdates()
    {
        auto* check = new UpdateCheck(this);
        if (!check->start(UpdateCheck::configuredServer())) {
            delete check;
            ShowTaskMessage("Не удалось соединится с сервером обновлений.",
                            "Сервер обновлений не указан в настройках установки.");
            return;
        }
        // Stays disabled until the outcome is shown, so a second click cannot start another check
        // meanwhile.
        m_checkButton->setEnabled(false);
        setCursor(Qt::BusyCursor); // the window goes on painting, and can be closed
        connect(check, &UpdateCheck::finished, this,
                [this, check](UpdateCheck::Outcome outcome, const PublishedVersion& published) {
                    check->deleteLater();
                    unsetCursor();
                    // An update has the shared session to itself, and changes the build compared with; its
                    // questions and the waits before it come first.
                    if (m_updating || m_runner.isRunning()) {
                        // Stores a copy, since `published` is a reference that need not outlast
                        // the signal. The button remains disabled until `showHeldCheck` enables
                        // it.
                        m_heldCheck = {outcome, published};
                        return;
                    }
                    m_checkButton->setEnabled(true);
                    showCheckOutcome(outcome, published);
                });
    }

    // Compares at the moment of showing, not when the answer came. If 2105 is published and a held
    // answer is shown after an update from 2100 to 2105, the database no longer counts as
    // outdated.
    static void showCheckOutcome(UpdateCheck::Outcome outcome, const PublishedVersion& published)
    {
        if (outcome == UpdateCheck::Outcome::Unreachable)
            return (void)ShowTaskMessage("Не удалось соединится с сервером обновлений.");
        if (outcome == UpdateCheck::Outcome::Malformed)
            return (void)ShowTaskMessage("Не удалось прочитать сведения об обновлениях.",
                                         "Файл на сервере обновлений имеет неверный формат.");
        const AvailableUpdate update =
            compareWithPublished(published, GetProgramVersion(), GetSettingsBuild());
        if (!update.any())
            return (void)ShowTaskMessage("Вы используете самые свежие версии Программы и Базы данных.", {},
                                         MessageButtons::Ok, MessageIcon::Information);
        const auto line = [](const QString& newer) {
            return newer.isEmpty() ? QString("  обновлений нет") : "  доступно обновление " + newer;
        };
        const QString text = QString("Программа:\n%1.\n\nБаза данных:\n%2.\n")
                                 .arg(line(update.ProgramVersion), line(update.DbBuild));
        const QString address = GetSettingsUpdateUrl();
        if (address.isEmpty())
            return (void)ShowTaskMessage(text,
                                         "Адрес страницы обновлений не указан в настройках. Обновление можно "
                                         "получить у поставщика Программы.",
                                         MessageButtons::Ok, MessageIcon::Information);
        if (ShowTaskMessage(text, "Открыть страницу обновлений в Вашем браузере?", MessageButtons::YesNo,
                            MessageIcon::Information) == MessageResult::Yes)
            openWebAddress(address);
    }

    // Each early return gives the update up before anything is run. The message boxes and the wait
    // for the user count go on handling events, so a check can finish in the middle of this
    // method; `m_updating` makes its handler hold the answer back.
    void OnUpdateDatabase()
    {
        m_updating = true;
        // Runs on every way out. Once the runner has started, the held answer is left to
        // `OnUpdateFinished`.
        const auto ended = qScopeGuard([this] {
            m_updating = false;
            if (!m_runner.isRunning()) // the update was not started: the check's answer is due now
                showHeldCheck();
        });
        const QString path = m_updateFile->text().trimmed();
        if (path.isEmpty())
            return (void)ShowTaskMessage("Укажите файл обновления.");
        // The wait cursor lasts as long as this inner function, so it is gone before a message
        // appears.
        UpdateScript script = [&] {
            const WaitCursor wait;
            return readUpdateFile(path, GetSettingsBuild());
        }();
        if (script.error == UpdateFileError::Unreadable)
            return (void)ShowTaskMessage("Не удалось прочитать файл обновления.");
        if (script.error == UpdateFileError::Damaged)
            return (void)ShowTaskMessage("Файл обновления поврежден.");
        if (script.error == UpdateFileError::Utf8)
            return (void)ShowTaskMessage("Файл обновления записан в кодировке UTF-8.",
                                         "Ни одна команда файла не выполнена. Файл обновления должен быть в "
                                         "кодировке Windows-1251: сохраните его в этой кодировке и повторите "
                                         "обновление.");
        // Tested after the errors, so an empty list here means that a readable file has nothing
        // for the current build.
        if (script.statements.isEmpty())
            return (void)ShowTaskMessage("Список обновлений пуст.",
                                         "Файл обновлений не актуален для данной Базы данных.");
        // On the worker, so that the window paints while a stalled link keeps the answer.
        const bool othersAttached = databaseWork(GetAttachedUserCount) > 1;
        if (othersAttached &&
            !askYesNo("База данных имеет активные соединения других пользователей.",
                      "Все соединения будут разорваны, что может привести к потере несохраненных данных.\n"
                      "Желаете продолжить?"))
            return;

        // Cleared for each run, so that the result of an earlier failed update does not count for
        // this one.
        m_partlyStored = false;
        // The script moves into the task, and the count's result is copied, because the worker
        // goes on after this method has returned. The locked controls include "Закрыть" and the
        // link to the backup, so neither can be used during the work.
        m_runner.start(
            {.work = [this, script = std::move(script),
                      othersAttached] { m_partlyStored = UpdateDatabaseThread(script, othersAttached); },
             .bar = m_bar,
             .stage = m_stage,
             .locked = {m_updateFile, m_updateButton, m_checkButton, m_backupLink, m_close},
             .period = std::chrono::milliseconds(500)});
    }

    /// A failure has been shown by the worker. Then the outcome of a check that ended meanwhile.
    void OnUpdateFinished(bool succeeded)
    {
        // After a failure that stored nothing, the cached settings and the label are still right
        // and stay as they are.
        if (!succeeded && m_partlyStored) {
            // What was stored may have changed the build.
            invalidateSettings();
            m_databaseBuild->setText(databaseBuildText());
        }
        if (succeeded) {
            // Drops the cached row first: the label, the structure version and the message below
            // all read the settings again.
            invalidateSettings();
            m_databaseBuild->setText(databaseBuildText());
            // The mismatch is lifted only if the update has brought the structure to the version
            // this program expects; a successful update to another version leaves the flag alone.
            if (GetSettingsVersion() == kStructureVersion)
                DbVersionMismatch = false;
            ShowTaskMessage(QString("База данных успешно обновлена до версии %1.").arg(GetSettingsBuild()),
                            {}, MessageButtons::Ok, MessageIcon::Information);
        }
        // Comes after the settings were refreshed, so the held answer is compared with the new
        // build, and after the update's own message.
        showHeldCheck();
    }

    void showHeldCheck()
    {
        // Emptied before the message is shown, so a call that comes while the message is open
        // finds nothing and the answer appears once. Does nothing when no answer waits.
        if (const auto held = std::exchange(m_heldCheck, std::nullopt)) {
            m_checkButton->setEnabled(true);
            showCheckOutcome(held->first, held->second);
        }
    }

    WorkerRunner m_runner;
    /// Set by the worker: a failed update stored what came before its last "COMMIT".
    bool m_partlyStored = false;
    bool m_updating = false; ///< from «Обновить» until the update has started or was given up
    // Empty unless a check has ended during an update and its outcome is still to be shown.
    std::optional<std::pair<UpdateCheck::Outcome, PublishedVersion>> m_heldCheck;
    QCheckBox* m_checkAtStart;
    CBrowseEdit* m_updateFile;
    QLabel* m_databaseBuild;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_updateButton = nullptr;
    QPushButton* m_close = nullptr;
    LinkLabel* m_backupLink = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_stage = nullptr;
};

} // namespace

bool checksUpdatesAtStart()
{
    // A profile without the key counts as 1, so the check is on until the user turns it off. Text
    // that is no number converts to 0 and turns it off.
    return Profile().value(kCheckAtStartKey, 1).toInt() != 0;
}

void ShowUpdateDlg(QWidget* parent)
{
    if (!CMainFrame::CheckAccess(DialogId::Updates))
        return;
    CUpdateDlg dialog(parent);
    dialog.exec();
}
