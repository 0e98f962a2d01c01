/*
 * Runs the one-time steps that follow the login, in a fixed order: the superuser's offer to open
 * the database, the question about importing old data, then the search for updates. The first two
 * are ordinary calls, while the last leaves an `UpdateCheck` behind that reports through its
 * signal. That check belongs to the main window, so it ends with the window.
 */
#include "admin/startup_checks.h"

#include "admin/import_dialog.h"
#include "admin/published_version.h"
#include "admin/update_dialog.h"
#include "admin/update_popup.h"
#include "common/messages.h"
#include "db/access_mode.h"
#include "db/service_tasks.h"
#include "db/session.h"
#include "db/settings.h"
#include "platform/profile.h"
#include "platform/version.h"

#include <QWidget>

namespace {

/// The path of the database file that a program update replaced; the installer writes it.
constexpr auto kReplacedDatabaseKey = "DBPath_old";

void offerImport(QWidget& mainWindow)
{
    const QString replaced = Profile().text(kReplacedDatabaseKey);
    if (replaced.isEmpty())
        return;
    const MessageResult answer =
        ShowTaskMessage("Импорт пользовательских данных",
                        "При обновлении Программы старый файл Базы данных был заменен на новый.\n"
                        "Желаете перенести пользовательские данные из старой БД в новую?",
                        MessageButtons::YesNo);
    // Cleared before the import starts, so an import that fails or is cancelled is not offered
    // again at the next start. The path lives on in `replaced`.
    Profile().setValue(kReplacedDatabaseKey, QString()); // asked once, whatever the answer
    if (answer == MessageResult::Yes)
        ShowDBImportDlg(replaced, &mainWindow);
}

void checkForUpdates(QWidget& mainWindow)
{
    if (!checksUpdatesAtStart())
        return;
    auto* check = new UpdateCheck(&mainWindow);
    QObject::connect(check, &UpdateCheck::finished, &mainWindow,
                     [&mainWindow, check](UpdateCheck::Outcome outcome, const PublishedVersion& published) {
                         // Deleted later, because this handler runs inside a signal of that same
                         // object.
                         check->deleteLater();
                         if (outcome != UpdateCheck::Outcome::Loaded)
                             return; // nobody waits for it
                         // The build is read when the answer arrives, not when the check began.
                         const AvailableUpdate update =
                             compareWithPublished(published, GetProgramVersion(), GetSettingsBuild());
                         if (update.any())
                             (new UpdatePopup(update, mainWindow))->showInCorner();
                     });
    // False means that `finished` will not come, so the handler cannot dispose of the object.
    if (!check->start(UpdateCheck::configuredServer()))
        delete check;
}

} // namespace

void RunStartupChecks(QWidget& mainWindow)
{
    // The user name is compared without regard to case, so "sysdba" counts too.
    if (const fb::Login login = currentLogin(); login.user.compare(kSuperuserName, Qt::CaseInsensitive) == 0)
        OfferToOpenDatabase(login);
    offerImport(mainWindow);
    checkForUpdates(mainWindow);
}
