// "Сохранить в БД" and "Сохранить на диск...": the template's row, on the editor's own connection to a real
// server, and files.

#include "editor/app/editor_app.h"
#include "editor/document/template_store.h"
#include "editor/frame/main_frame.h"
#include "editor/template_saving.h"
#include "editor/view/workspace_view.h"
#include "support/own_server.h"
#include "support/small_disk.h"
#include "support/windows.h"

#include <thread>

namespace {

using editor::CEditorDoc;

// Opens a template's file in a document, types into it and saves, then compares the stored row,
// the file on disk and the modified flag. A successful save clears the flag and stores exactly
// what the document's RTF writer gives; a failed one keeps the flag, so the work can be saved
// again. The fixture's command line decides where a save goes, and an expected message is queued
// before the call that raises it. Two tests go through the whole application and its window
// instead of a bare document.
TEST_F(TemplateSaving, StoresTheTextAsTheEditorHoldsIt)
{
    const QByteArray opened = readFile(file);
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " Ёж");
    ASSERT_TRUE(document.isModified());
    EXPECT_TRUE(document.DoSave());
    EXPECT_FALSE(document.isModified());
    const QByteArray stored = storedBody();
    // Typed Cyrillic is written as escapes of code page 1251: Ё is a8 and ж is e6.
    EXPECT_TRUE(stored.contains("[10] \\'a8\\'e6"));
    EXPECT_EQ(stored, document.rtf().save());
    EXPECT_EQ(readFile(file), opened); // the main program's copy is not needed again
    // Nothing changed: the same bytes again.
    EXPECT_TRUE(document.DoSave());
    EXPECT_EQ(storedBody(), stored);
}

TEST_F(TemplateSaving, AFailedWriteKeepsTheWorkModifiedAndASecondTrySucceeds)
{
    const QByteArray before = storedBody();
    line.m_strPassword = "wrong";
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " новое");
    // Queued before the save because the message comes up inside DoSave, which does not return
    // until it is answered.
    messages.expect("Неверные Имя пользователя или Пароль.");
    EXPECT_FALSE(document.DoSave());
    messages.verify();
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(storedBody(), before);

    // The document was built before this change, and the second save must still use the new
    // password: the connection settings are read when saving, not copied when the document is
    // made.
    line.m_strPassword = testPassword();
    EXPECT_TRUE(document.DoSave());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(storedBody(), document.rtf().save());
}

TEST_F(TemplateSaving, AServerThatCannotBeReachedIsToldAsTheMainProgramTellsItAndTheEditsStay)
{
    OwnServer server;
    const QString copy = copyTestDatabase(Contents::Working);
    handOver(server.name(), copy);
    // Stopped before the application starts: opening needs just the file, so the missing server
    // first shows when the user saves.
    server.stop();
    editor::CEditorApp app;
    ASSERT_TRUE(app.InitInstance({"/f", file, "/n", "Калькуляция ремонта", "/i", QString::number(id), "/t",
                                  "1", "/l", "SYSDBA", "/r", "", "/s", server.name(), "/d", copy},
                                 testPassword()));
    editor::CMainFrame& frame = *app.mainFrame();
    present(frame);
    // The keys go to the view's viewport, as a user's would, so the edit passes through the window
    // before the save command is clicked.
    typeKeys(*frame.workspace().viewport(), " не потерять");

    messages.expect("Сервер Базы данных не найден.");
    click(frame, "quick_save");
    messages.verify();
    EXPECT_EQ(messages.last().content, "Убедитесь, что сервер Firebird запущен. Если сервер находится на "
                                       "удаленном компьютере, укажите имя или IP-адрес компьютера.");
    EXPECT_TRUE(app.document()->isModified());
    // The flag alone would not show that the text survived, so the typed words are looked for as
    // well.
    EXPECT_TRUE(app.document()->text().toPlainText().contains("не потерять"));

    // With the server back, the same command stores them.
    server.start();
    click(frame, "quick_save");
    EXPECT_FALSE(app.document()->isModified());
    EXPECT_EQ(storedBody(server.name(), copy), app.document()->rtf().save());
    app.document()->text().setModified(false);
}

TEST_F(TemplateSaving, ATemplateThatIsGoneIsReported)
{
    // No row has this ID, yet opening works because the text comes from the file. The save has to
    // notice that its update met no row, rather than report success.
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
    // With type -1 the file itself is the target of the save. The server name uses the reserved
    // domain "invalid", which never resolves, so an attempt to connect would make the save fail.
    line.m_nReportType = -1;
    line.m_strServer = "nowhere.invalid";
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " x");
    EXPECT_TRUE(document.DoSave());
    EXPECT_TRUE(readFile(file).contains(" x"));
}

TEST_F(TemplateSaving, ACopyOnDiskLeavesTheTemplateToTheDatabase)
{
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    const QString elsewhere = scratchPath("copy.rtf");
    type(document, " на диск");
    ASSERT_TRUE(document.SaveToDisk(elsewhere));
    EXPECT_FALSE(document.isModified());
    // The disk copy becomes the document's path, but the title stays the template's, and the next
    // DoSave still goes to the database.
    EXPECT_EQ(document.pathName(), elsewhere);
    EXPECT_EQ(document.title(), "Калькуляция ремонта");

    type(document, " и в базу");
    EXPECT_TRUE(document.DoSave());
    // The escapes spell "и в базу" in code page 1251, typed after the disk copy was made: they
    // must be in the row and not in the copy.
    EXPECT_FALSE(readFile(elsewhere).contains("\\'e8 \\'e2 \\'e1\\'e0\\'e7\\'f3"));
    EXPECT_TRUE(storedBody().contains("\\'e8 \\'e2 \\'e1\\'e0\\'e7\\'f3"));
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
    // The first copy has to be written before this, as it is the earlier file that the failed save
    // must leave whole.
    disk.fill();

    type(document, " и еще");
    messages.expect("недостаточно места");
    EXPECT_FALSE(document.SaveToDisk(onDisk));
    messages.verify();
    EXPECT_EQ(messages.last().instruction, "Ошибка при сохранении файла.");
    EXPECT_TRUE(document.isModified());
    // Comparing the bytes shows that the failed write neither emptied nor cut the earlier file.
    EXPECT_EQ(readFile(onDisk), good);
}

TEST_F(TemplateSaving, AFullWorkingFolderDoesNotComeBetweenTheEditsAndTheDatabase)
{
    // The main program's folder on a disk that has 8 KB left, and a template that grows past them.
    SmallDisk disk(256 * 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    line.m_strFileName = disk.file("report_tmp.rtf");
    ASSERT_TRUE(QFile::copy(file, line.m_strFileName));
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(line.m_strFileName));
    disk.fill(8 * 1024);
    // The phrase has 20 characters, so 700 of them make 14,000. Even at one byte each that is more
    // than the 8 KB left on the disk and the 13 KB checked below, and the Cyrillic letters take
    // four bytes each as escapes.
    type(document, QString(" Пункт [10] шаблона.").repeated(700));

    EXPECT_TRUE(document.DoSave());
    EXPECT_FALSE(document.isModified());
    const QByteArray stored = storedBody();
    EXPECT_GT(stored.size(), 13 * 1024);
    EXPECT_EQ(stored, document.rtf().save());
    // A body cut short by the full disk would lack its closing brace.
    EXPECT_TRUE(editor::isWholeRtf(stored));
}

TEST_F(TemplateSaving, SavesAfterTheMainProgramHasEndedAndTakenItsFolder)
{
    QDir().mkpath(scratchPath("main-program"));
    line.m_strFileName = scratchPath("main-program/report_tmp.rtf");
    ASSERT_TRUE(QFile::copy(file, line.m_strFileName));
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(line.m_strFileName));
    // Removed after opening, so the save can rely neither on the working file nor on its folder
    // and has to take the text from memory.
    ASSERT_TRUE(QDir(scratchPath("main-program")).removeRecursively());

    type(document, " после выхода");
    EXPECT_TRUE(document.DoSave());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(storedBody(), document.rtf().save());
}

TEST(TemplateBody, IsWholeWhenItsOuterGroupCloses)
{
    // In the \bin3 case the space ends the control word and the next three bytes, "}}{", are data;
    // the two braces left close the picture and the outer group. Counting braces without skipping
    // the data would end the outer group too early. Line breaks after the end are allowed, other
    // text is not.
    const std::pair<QByteArray, bool> cases[] = {
        {"{\\rtf1\\ansi text\\par}", true},
        {"{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\{ \\} \\\\ }\r\n", true},
        {"{\\rtf1 {\\*\\pict\\bin3 }}{}}", true}, // binary data that holds braces
        {"", false},
        {"{\\rtf1\\ansi text\\par", false},              // cut short
        {"{\\rtf1 {\\fonttbl{\\f0 Arial;}", false},         // cut inside a group
        {"{\\rtf1 \\}", false},                               // an escaped brace closes nothing
        {"{\\rtf1 text} more", false},                       // text after the end
        {"text", false},
        {"{\\rtf1 {\\*\\pict\\bin9 }}", false},              // its data longer than the file
    };
    for (const auto& [bytes, whole] : cases)
        EXPECT_EQ(editor::isWholeRtf(bytes), whole) << bytes.constData();
}

TEST_F(TemplateSaving, ClosingAfterAFailedSaveStaysOpen)
{
    QStringList arguments{
        "/f", file, "/n", "Калькуляция ремонта", "/i", QString::number(id), "/t", "1", "/l", "SYSDBA",
        "/r", "",   "/s", testServer(),          "/d", databasePath};
    editor::CEditorApp app;
    // The application starts even with a wrong password; the refusal is first told when the save
    // is tried.
    ASSERT_TRUE(app.InitInstance(arguments, "wrong"));
    editor::CMainFrame& frame = *app.mainFrame();
    type(*app.document(), " потерять нельзя");

    // The order matters: closing asks first, "Yes" starts the save, and the save then fails with
    // the second message. The failure must cancel the close, or the edits would be lost.
    messages.expect(DataChangedText, MessageResult::Yes);
    messages.expect("Неверные Имя пользователя или Пароль.");
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(app.document()->isModified());

    // "No" gives the edits up, so nothing is saved and the window may close.
    messages.expect(DataChangedText, MessageResult::No);
    EXPECT_TRUE(frame.close());
}

} // namespace

namespace {

/// A new template names its whole page, as the editor shows it: a length left unnamed would be the office's
/// own when it prints, an inch where the editor showed RTF's default.
TEST(NewTemplate, NamesItsPaperAndEveryMarginForTheOffice)
{
    CEditorDoc document{editor::CEditorCommandLineInfo()};
    // QMargins takes left, top, right, bottom, in twips here. The first set equals RTF's defaults,
    // so a writer that leaves defaults out would fail on it; the second has four values that tell
    // left from right.
    for (const QMargins margins : {QMargins(1800, 1440, 1800, 1440), QMargins(1701, 1134, 850, 1134)}) {
        document.OnNewDocument(margins);
        const QByteArray saved = document.rtf().save();
        for (const char* word : {"\\paperw", "\\paperh", "\\margl", "\\margr", "\\margt", "\\margb"})
            EXPECT_TRUE(saved.contains(word)) << word << " in " << saved.left(400).toStdString();
        // For the second set this looks for \margl1701\margr850, which also shows that a new
        // document replaces the margins of the one before.
        EXPECT_TRUE(saved.contains(QString("\\margl%1\\margr%2").arg(margins.left()).arg(margins.right()).toLatin1()));
    }
}

} // namespace
