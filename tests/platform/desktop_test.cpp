/*
 * Exercises the platform helpers without a database: the windows-1251 conversion, the profile with
 * its sealed passwords, the folders and the check of web addresses. Passwords are sealed with a
 * key file in the application data folder, so the profile and the key's permissions are tested
 * together. The private folders are tested with helper processes, since their removal depends on
 * whether the owner still runs.
 */
#include "platform/code_page.h"
#include "platform/desktop.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/secret.h"
#include "support/paths.h"
#include "support/testing.h"

#include <QFileInfo>
#include <QProcess>

namespace {

TEST(CodePage, KeepsEveryByteAndRefusesWhatItLacks)
{
    // Byte 0 is left out because the zero character is among those refused below.
    QByteArray bytes;
    for (int byte = 1; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    EXPECT_EQ(cp1251::encode(cp1251::decode(bytes)), bytes);
    EXPECT_EQ(cp1251::encode(u"Ёё№€Ая—«"), QByteArray::fromHex("a8b8b988c0ff97ab"));

    for (const QString& character : {QString("₽"), QString("😀"), QString(QChar(0))}) {
        EXPECT_FALSE(cp1251::encode("да" + character));
        // Both the character and the ä behind it are missing from the code page, and the first one
        // must be named. The emoji takes two UTF-16 units and has to come back whole.
        EXPECT_EQ(cp1251::firstUnsupported("да" + character + "ä"), character);
    }
}

TEST(Profile, RemembersThePasswordProtected)
{
    // With nothing stored yet, the four fields are compared as one joined string of defaults.
    const RememberedLogin first = RememberedLogin::load();
    EXPECT_EQ(first.user + first.password + first.server + first.database, "SYSDBABASE_TAVO");

    RememberedLogin{"IVAN", "тайна-secret", "host", "base"}.save();
    EXPECT_EQ(RememberedLogin::load().password, "тайна-secret");
    QString stored = Profile().text(profile::kPassword);
    // Base64 starts behind a prefix of three characters. The password must appear neither in the
    // text nor in the decoded bytes.
    EXPECT_FALSE(stored.contains("secret") ||
                 QByteArray::fromBase64(stored.mid(3).toUtf8()).contains("secret"));
    EXPECT_FALSE(QFile::permissions(GetAppDataFolder() + "/secret.key") &
                 (QFile::ReadGroup | QFile::ReadOther));

    // Changes one character behind the prefix, and surely to a different one. An altered value
    // must yield nothing, not a garbled password.
    stored[10] = stored[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(unprotectSecret(stored), "");
    // A value without the prefix is read as hexadecimal windows-1251 bytes: 6B 65 79 give "key"
    // and E0 the Cyrillic а.
    Profile().setValue(profile::kPassword, "6B6579E0");
    EXPECT_EQ(RememberedLogin::load().password, "keyа");
}

TEST(Secrets, AKeyThatOthersCanReadOrChangeIsNotUsed)
{
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QString key = GetAppDataFolder() + "/secret.key";
    RememberedLogin{"IVAN", "тайна", "host", "base"}.save();
    OwnServerLogin{"host", "base", "своя"}.save();
    const QString profileFile = Profile().fileName();
    // Qt reports the current user's rights beside the owner's; they are masked out to leave the
    // bits of the file itself.
    EXPECT_EQ(QFile::permissions(profileFile) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
    EXPECT_EQ(QFile::permissions(GetAppDataFolder()) & ~QFile::Permissions(0x0700), // the user's bits
              ownerOnly | QFile::ExeOwner);
    EXPECT_EQ(secretKeyProblem(), "");

    // One extra right at a time, so that each is shown to be enough for the key to be refused.
    for (const auto exposed : {QFile::ReadOther, QFile::ReadGroup, QFile::WriteGroup, QFile::WriteOther}) {
        QFile::setPermissions(key, ownerOnly | exposed);
        const RememberedLogin remembered = RememberedLogin::load();
        EXPECT_EQ(remembered.password, "");
        EXPECT_THAT(remembered.withheldBecause.toStdString(), testing::HasSubstr(key.toStdString()));
        EXPECT_EQ(OwnServerLogin::load().password, "");
        EXPECT_EQ(protectSecret("новая"), "") << "nothing new is sealed with it either";
    }
    // With the rights restored the old password opens again, so the key was neither replaced nor
    // deleted while it was refused.
    QFile::setPermissions(key, ownerOnly);
    EXPECT_EQ(RememberedLogin::load().password, "тайна");
    EXPECT_EQ(RememberedLogin::load().withheldBecause, "");

    // A profile that an older version left readable by all is made the owner's alone.
    QFile::setPermissions(profileFile, ownerOnly | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(Profile().text(profile::kLogin), "IVAN");
    EXPECT_EQ(QFile::permissions(profileFile) & ~(QFile::ReadUser | QFile::WriteUser), ownerOnly);
}

TEST(Folders, AreCreatedForAFile)
{
    EXPECT_TRUE(CreateDirectoryPath(scratchPath("a/b/c/report.rtf")));
    EXPECT_TRUE(IsDirectory(scratchPath("a/b/c")));
    EXPECT_FALSE(QFileInfo::exists(scratchPath("a/b/c/report.rtf")));
    // A plain file stands where a folder would be needed, so the path cannot be created.
    EXPECT_FALSE(CreateDirectoryPath(writeScratchFile("plain", "") + "/below/report.rtf"));

    EXPECT_EQ(GetReportsFolder(), scratchPath("data/TAVOApp/Reports"));
    Profile().setValue(profile::kReportsFolder, "/nowhere");
    EXPECT_EQ(GetReportsFolder(), "/nowhere");
}

/// A program that holds its private folder, as the main program does while it runs.
class FolderHolder {
public:
    FolderHolder()
    {
        // The program prints the path of its folder as one line; reading it also shows that the
        // folder is ready.
        m_process.start(buildPath("bin/private_folder"));
        EXPECT_TRUE(m_process.waitForReadyRead(10'000));
        m_folder = QString::fromUtf8(m_process.readLine()).trimmed();
        EXPECT_TRUE(QFileInfo(m_folder).isDir()) << m_folder.toStdString();
    }
    ~FolderHolder() { end(); }

    const QString& folder() const { return m_folder; }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // The end of its input tells the program to finish by itself. A second call, as from the
    // destructor, finds the process gone and returns at once.
    void end()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    QString m_folder;
};

TEST(Folders, ThosePrivateToAKilledProgramGoAtTheNextStartAndNoOthers)
{
    FolderHolder killed;
    // A file inside, so that the later removal has to cope with a folder that is not empty.
    QFile(killed.folder() + "/report_tmp.rtf").open(QIODevice::WriteOnly);
    killed.kill();
    ASSERT_TRUE(QFileInfo(killed.folder()).isDir()); // nothing of its own removed it

    // This start removes the killed program's folder. The next one must spare the folder of this
    // program, which still runs.
    FolderHolder running;
    EXPECT_FALSE(QFileInfo::exists(killed.folder()));
    FolderHolder next;
    EXPECT_TRUE(QFileInfo(running.folder()).isDir());
    running.end();
    EXPECT_FALSE(QFileInfo::exists(running.folder()));
}

TEST(Desktop, TakesOnlyWebAddresses)
{
    EXPECT_TRUE(isWebAddress("https://example.org/help"));
    for (const char* address : {"", "file:///bin/sh", "smb://host/a", "example.org", "http:"})
        EXPECT_FALSE(isWebAddress(address)) << address;
}

} // namespace
