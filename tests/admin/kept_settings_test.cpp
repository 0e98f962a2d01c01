// Settings that the profile cannot keep, its folder full or read-only, are not dropped without a word.

#include "platform/profile.h"
#include "support/program/program_test.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

namespace {

using KeptSettings = ProgramTest;

/// Makes the profile's folder read-only while it lives: a file system of its own for root, who may write
/// anywhere else, and the folder's rights for anyone else.
class ReadOnlyProfile {
public:
    // The path is worked out once and kept, so the destructor undoes the change on the same
    // folder.
    ReadOnlyProfile() : m_folder(QFileInfo(Profile().fileName()).absolutePath())
    {
        // Both ways below need an existing folder, and a fresh profile may not have one yet.
        QDir().mkpath(m_folder);
        // Root is not held back by permission bits, so an empty read-only tmpfs is mounted over
        // the folder. The settings file beneath is hidden, not changed, until the unmount.
        if (geteuid() == 0)
            EXPECT_EQ(::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_RDONLY, nullptr),
                      0);
        else
            QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyProfile()
    {
        if (geteuid() == 0)
            ::umount(QFile::encodeName(m_folder).constData());
        else
            QFile::setPermissions(m_folder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A copy would undo the mount or the rights a second time.
    Q_DISABLE_COPY_MOVE(ReadOnlyProfile)

private:
    QString m_folder;
};

TEST_F(KeptSettings, ASettingThatCannotBeWrittenIsToldAndTheEarlierOneStays)
{
    Profile().setValue("Settings/CheckUpdateByStart", 1);
    Profile().setValue("Settings/BackupFolder", scratchPath("earlier"));
    // Puts both values in the file while the folder can still be written; the checks after each
    // dialog compare with them.
    Profile().sync();
    inModalWindow([&] { clickRibbon(Command::Updates); },
                  [&](QWidget& dialog) {
                      click(dialog, "checkAtStart");
                      // Made after the click and alive to the end of the lambda, so it covers the
                      // Escape that closes the dialog.
                      const ReadOnlyProfile readOnly;
                      messages.expect("Настройка не сохранена.\nНе удалось записать настройку «Проверять "
                                      "наличие обновлений при запуске программы» в файл настроек");
                      QTest::keyClick(&dialog, Qt::Key_Escape);
                      messages.verify();
                  });
    EXPECT_EQ(Profile().value("Settings/CheckUpdateByStart").toInt(), 1);

    inModalWindow([&] { clickRibbon(Command::Backup); },
                  [&](QWidget& dialog) {
                      type(dialog, "backupFolder", scratchPath("copies"));
                      type(dialog, "backupName", "copy");
                      {
                          // The inner block ends the read-only state straight after the click on
                          // "backup"; the wait and the closing run with the folder writable again.
                          const ReadOnlyProfile readOnly;
                          messages.expect("Не удалось записать выбранную папку резервных копий");
                          // Both messages are expected: failing to remember the folder must not
                          // stop the backup itself.
                          messages.expect("Операция завершена успешно.");
                          click(dialog, "backup");
                      }
                      // Waits up to 60 seconds with events still processed, until "close" is
                      // enabled; only then are the messages verified.
                      EXPECT_TRUE(
                          QTest::qWaitFor([&] { return control(dialog, "close").isEnabled(); }, 60'000));
                      messages.verify();
                      click(dialog, "close");
                  });
    // The profile keeps the earlier folder although the copy went to the newly typed one.
    EXPECT_EQ(Profile().text("Settings/BackupFolder"), scratchPath("earlier"));
    EXPECT_TRUE(QFile::exists(scratchPath("copies/copy.FBK")));
}

} // namespace
