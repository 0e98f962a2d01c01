// "Сохранить в БД" and "Сохранить на диск...": the template's file, then its row, on the editor's own
// connection to a real server.

#include "editor/app/editor_app.h"
#include "editor/document/editor_doc.h"
#include "editor/frame/main_frame.h"
#include "editor/view/workspace_view.h"
#include "support/database_test.h"
#include "support/own_server.h"
#include "support/small_disk.h"
#include "support/windows.h"

#include <QTextCursor>

namespace {

using editor::CEditorCommandLineInfo;
using editor::CEditorDoc;

class TemplateSaving : public DatabaseTest {
protected:
    TemplateSaving() : DatabaseTest(Contents::Working)
    {
        id = value("select min(ID) from REPORTS where TYPE=1");
        file = writeScratchFile("report_tmp.rtf", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'ea\\'f2 [10]\\par}");
        line.m_strFileName = file;
        line.m_strReportName = "Калькуляция ремонта";
        line.m_nReportId = id;
        line.m_nReportType = 1;
        line.m_strUser = "SYSDBA";
        line.m_strPassword = testPassword();
        line.m_strServer = testServer();
        line.m_strDatabase = databasePath;
    }

    QByteArray storedBody()
    {
        fb::Statement statement(otherTransaction());
        statement.run("select BODY from REPORTS where ID=?", id);
        return statement.fetch() && statement.blob(1) ? statement.blob(1)->readAll() : QByteArray();
    }

    static void type(CEditorDoc& document, const QString& text)
    {
        QTextCursor cursor(&document.text());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    qint64 id = 0;
    QString file;
    CEditorCommandLineInfo line;
};

TEST_F(TemplateSaving, WritesTheFileAndThenTheRow)
{
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " Ёж");
    ASSERT_TRUE(document.isModified());
    EXPECT_TRUE(document.DoSave());
    EXPECT_FALSE(document.isModified());
    const QByteArray saved = readFile(file);
    EXPECT_TRUE(saved.contains("[10] \\'a8\\'e6"));
    EXPECT_EQ(storedBody(), saved);
    // Nothing changed: the same bytes again.
    EXPECT_TRUE(document.DoSave());
    EXPECT_EQ(readFile(file), saved);
}

TEST_F(TemplateSaving, AFailedWriteKeepsTheWorkModifiedAndASecondTrySucceeds)
{
    const QByteArray before = storedBody();
    line.m_strPassword = "wrong";
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " новое");
    messages.expect("Неверные Имя пользователя или Пароль.");
    EXPECT_FALSE(document.DoSave());
    messages.verify();
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(storedBody(), before);
    EXPECT_TRUE(readFile(file).contains("\\'ed\\'ee\\'e2\\'ee\\'e5")); // the file has the work all the same

    line.m_strPassword = testPassword();
    EXPECT_TRUE(document.DoSave());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(storedBody(), readFile(file));
}

TEST_F(TemplateSaving, AServerThatCannotBeReachedIsToldAsTheMainProgramTellsItAndTheEditsStay)
{
    OwnServer server;
    const QString copy = copyTestDatabase(Contents::Working);
    server.stop();
    editor::CEditorApp app;
    ASSERT_TRUE(app.InitInstance({"/f", file, "/n", "Калькуляция ремонта", "/i", QString::number(id), "/t",
                                  "1", "/l", "SYSDBA", "/r", "", "/s", server.name(), "/d", copy},
                                 testPassword()));
    editor::CMainFrame& frame = *app.mainFrame();
    present(frame);
    typeKeys(*frame.workspace().viewport(), " не потерять");

    messages.expect("Сервер Базы данных не найден.");
    click(frame, "quick_save");
    messages.verify();
    EXPECT_EQ(messages.last().content, "Убедитесь, что сервер Firebird запущен. Если сервер находится на "
                                       "удаленном компьютере, укажите имя или IP-адрес компьютера.");
    EXPECT_TRUE(app.document()->isModified());
    EXPECT_TRUE(app.document()->text().toPlainText().contains("не потерять"));
    EXPECT_TRUE(readFile(file).contains("\\'ed\\'e5 \\'ef\\'ee\\'f2\\'e5\\'f0\\'ff\\'f2\\'fc"));

    // With the server back, the same command stores them.
    server.start();
    click(frame, "quick_save");
    EXPECT_FALSE(app.document()->isModified());
    fb::Database database(fb::Login{server.name(), copy, "SYSDBA", testPassword()});
    database.connect();
    fb::Transaction transaction(database, fb::Access::Read);
    transaction.start();
    fb::Statement statement(transaction);
    statement.run("select BODY from REPORTS where ID=?", id);
    ASSERT_TRUE(statement.fetch() && statement.blob(1));
    EXPECT_EQ(statement.blob(1)->readAll(), readFile(file));
    app.document()->text().setModified(false);
}

TEST_F(TemplateSaving, ATemplateThatIsGoneIsReported)
{
    line.m_nReportId = 987654321;
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " x");
    messages.expect("нет шаблона с кодом 987654321");
    EXPECT_FALSE(document.DoSave());
    EXPECT_TRUE(document.isModified());
}

TEST_F(TemplateSaving, AFileOfNoTemplateTouchesNoDatabase)
{
    line.m_nReportType = -1;
    line.m_strServer = "nowhere.invalid";
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " x");
    EXPECT_TRUE(document.DoSave());
    EXPECT_TRUE(readFile(file).contains(" x"));
}

TEST_F(TemplateSaving, TheDatabaseAlwaysGetsTheTemplatesOwnFile)
{
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    const QString elsewhere = scratchPath("copy.rtf");
    type(document, " на диск");
    ASSERT_TRUE(document.SaveToDisk(elsewhere));
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.pathName(), elsewhere);
    EXPECT_EQ(document.title(), "Калькуляция ремонта");

    type(document, " и в базу");
    EXPECT_TRUE(document.DoSave());
    EXPECT_TRUE(readFile(file).contains("\\'e8 \\'e2 \\'e1\\'e0\\'e7\\'f3"));
    EXPECT_FALSE(readFile(elsewhere).contains("\\'e8 \\'e2 \\'e1\\'e0\\'e7\\'f3"));
    EXPECT_EQ(storedBody(), readFile(file));
    EXPECT_EQ(document.title(), "Калькуляция ремонта");
}

TEST_F(TemplateSaving, ASaveOntoAFullDiskKeepsTheEarlierFileAndTheWorkUnsaved)
{
    SmallDisk disk(128 * 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    const QString onDisk = disk.file("Шаблон.rtf");
    ASSERT_TRUE(document.SaveToDisk(onDisk));
    const QByteArray good = readFile(onDisk);
    disk.fill();

    type(document, " и еще");
    messages.expect("недостаточно места");
    EXPECT_FALSE(document.SaveToDisk(onDisk));
    messages.verify();
    EXPECT_EQ(messages.last().instruction, "Ошибка при сохранении файла.");
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(readFile(onDisk), good);
}

TEST_F(TemplateSaving, ClosingAfterAFailedSaveStaysOpen)
{
    QStringList arguments{
        "/f", file, "/n", "Калькуляция ремонта", "/i", QString::number(id), "/t", "1", "/l", "SYSDBA",
        "/r", "",   "/s", testServer(),          "/d", databasePath};
    editor::CEditorApp app;
    ASSERT_TRUE(app.InitInstance(arguments, "wrong"));
    editor::CMainFrame& frame = *app.mainFrame();
    type(*app.document(), " потерять нельзя");

    messages.expect(DataChangedText, MessageResult::Yes);
    messages.expect("Неверные Имя пользователя или Пароль.");
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(app.document()->isModified());

    messages.expect(DataChangedText, MessageResult::No);
    EXPECT_TRUE(frame.close());
}

} // namespace
