// The templates dialog with its parameters dialog, the start of the template editor, and the report dialog.

#include "app/commands.h"
#include "platform/argument_recorder/recording.h"
#include "platform/desktop.h"
#include "platform/folders.h"
#include "reports/report_type_dialog.h"
#include "reports/templates_dialog.h"
#include "support/program/program_test.h"
#include "support/small_disk.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QTreeWidget>

namespace {

using enum MessageResult;

constexpr auto kAlreadyThere = "Шаблон с таким именем уже существует.";
constexpr auto kDeleteQuestion = "Вы действительно хотите удалить шаблон?";
constexpr auto kCannotCreateFile = "Файл с таким именем не может быть создан.";

// Positions with a gap, as a deletion leaves them. Bodies only where a test reads them.
constexpr auto kTemplates = R"(
delete from REPORTS;
insert into REPORTS (ID, TYPE, POS, NAME, BODY) values
(9001, 0, 0, 'Акт осмотра', '{\rtf1 Act [1]}'),
(9002, 0, 1, 'Акт для страховой', null),
(9003, 0, 5, 'Фототаблица', null),
(9004, 1, 0, 'Калькуляция ремонта', null),
(9005, 1, 1, 'Калькуляция 1/2', null),
(9006, 2, 0, 'Договор на оценку', null))";

// Each test starts from the six templates of kTemplates alone, put in before the connection as
// administrator is made. Tests that check other rights connect again by themselves.
class ReportDialogs : public ProgramTest {
protected:
    ReportDialogs()
    {
        execute(kTemplates);
        connectAs(AccessMode::Admin);
    }

    /// Templates of the type in the order of their positions.
    std::vector<QString> stored(int type) { return column<QString>(order(type, "NAME")); }
    std::vector<qint64> positions(int type) { return column(order(type, "POS")); }

    static QString order(int type, const char* column)
    {
        // A column name cannot be a bound parameter, so it is put into the text of the query, and
        // callers pass literals. For type 0 and NAME the result is: select NAME from REPORTS where
        // TYPE=0 order by POS.
        return QString("select %1 from REPORTS where TYPE=%2 order by POS").arg(column).arg(type);
    }

    // Takes the place of the template editor: it records the arguments and the input that it is
    // started with.
    const QString recorder = buildPath("bin/argument_recorder");
};

QTreeWidget& tree(const QWidget& dialog)
{
    return control<QTreeWidget>(dialog, "templates");
}

/// Clicks the item of the folder or the template.
void select(const QWidget& dialog, const QString& text)
{
    QTreeWidget& templates = tree(dialog);
    // Folders and templates are searched together by their exact text, so the text has to be
    // unique in the whole tree. Once two folders hold a template named «Акт осмотра», selecting
    // that name throws and ends the test.
    const auto found = templates.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.size() != 1)
        throw std::runtime_error("not one item " + text.toStdString());
    // The item's rectangle is in the coordinates of the viewport, so the click has to go there and
    // not to the tree itself.
    QTest::mouseClick(templates.viewport(), Qt::LeftButton, {}, templates.visualItemRect(found[0]).center());
    settle();
}

std::vector<QString> shown(const QWidget& dialog, int type)
{
    // The top-level folders stand in the order of the type numbers, so a type serves as the index:
    // 0 for acts, 1 for calculations, 2 for contracts.
    const QTreeWidgetItem& folder = *tree(dialog).topLevelItem(type);
    std::vector<QString> names;
    names.reserve(folder.childCount());
    for (int i = 0; i < folder.childCount(); ++i)
        names.push_back(folder.child(i)->text(0));
    return names;
}

QString enabledButtons(const QWidget& dialog)
{
    QStringList names;
    for (const char* name : {"edit", "add", "remove", "modify", "moveUp", "moveDown"}) {
        if (control(dialog, name).isEnabled())
            names << name;
    }
    return names.join(' ');
}

/// Fills in the parameters dialog that the button opens, and saves.
void addTemplate(const QWidget& dialog, const QString& name, const QString& typeName)
{
    // The click does not return until the modal dialog is closed, so the steps inside it are
    // handed over beforehand as the second function.
    inModalWindow([&] { click(dialog, "add"); },
                  [&](QWidget& parameters) {
                      type(parameters, "name", name);
                      choose(parameters, "type", typeName);
                      click(parameters, "save");
                  });
}

TEST_F(ReportDialogs, OpenForAdministratorsAndSysdbaOnly)
{
    const auto open = commandTable().at(Command::ReportTemplates);
    for (const AccessMode mode : {AccessMode::Viewer, AccessMode::User}) {
        connectAs(mode);
        // The message is announced before the command runs, since it appears while the command is
        // still running.
        messages.expect("Эта функция доступна только Администраторам.");
        open(frame());
        messages.verify();
    }
    for (const AccessMode mode : {AccessMode::Sysdba, AccessMode::Admin}) {
        connectAs(mode);
        inModalWindow([&] { open(frame()); },
                      [&](QWidget& dialog) {
                          EXPECT_EQ(dialog.windowTitle(), "Шаблоны отчетов");
                          // The stored positions are 0, 1 and 5: only their order counts for the
                          // display, not the gap.
                          EXPECT_THAT(
                              shown(dialog, 0),
                              testing::ElementsAre("Акт осмотра", "Акт для страховой", "Фототаблица"));
                          EXPECT_THAT(shown(dialog, 2), testing::ElementsAre("Договор на оценку"));
                          EXPECT_EQ(enabledButtons(dialog), "add");
                          select(dialog, "Акт для страховой");
                          screenshot(dialog, "report-templates");
                          click(dialog, "close");
                      });
    }
}

TEST_F(ReportDialogs, AddRenameAndDelete)
{
    CReportsSelDlg dialog(&frame(), recorder);
    present(dialog);
    inModalWindow([&] { click(dialog, "add"); },
                  [&](QWidget& parameters) {
                      EXPECT_EQ(parameters.windowTitle(), "Новый шаблон отчета");
                      EXPECT_EQ(textOf(parameters, "type"), "");
                      // Both fields are still empty here, yet only the name is asked for: the
                      // checks run in the order name, type, duplicate. A refused save leaves the
                      // dialog open, so the next step goes on from the same input.
                      messages.expect("Введите название шаблона.");
                      click(parameters, "save");
                      type(parameters, "name", "Акт осмотра");
                      messages.expect("Выберите тип шаблона.");
                      click(parameters, "save");
                      choose(parameters, "type", "Акт осмотра");
                      screenshot(parameters, "report-template-parameters");
                      messages.expect(kAlreadyThere);
                      click(parameters, "save");
                      type(parameters, "name", "Акт для суда");
                      click(parameters, "save");
                  });
    const std::vector<QString> acts{"Акт осмотра", "Акт для страховой", "Фототаблица", "Акт для суда"};
    EXPECT_EQ(shown(dialog, 0), acts);
    EXPECT_EQ(stored(0), acts);
    // The positions were 0, 1 and 5. Adding numbers the folder afresh, so the gap closes and the
    // new template gets 3 instead of 6.
    EXPECT_THAT(positions(0), testing::ElementsAre(0, 1, 2, 3));
    // A name is unique within its type only.
    addTemplate(dialog, "Акт осмотра", "Калькуляция");
    EXPECT_THAT(stored(1), testing::ElementsAre("Калькуляция ремонта", "Калькуляция 1/2", "Акт осмотра"));

    select(dialog, "Договор на оценку");
    inModalWindow([&] { click(dialog, "modify"); },
                  [&](QWidget& parameters) {
                      EXPECT_EQ(parameters.windowTitle(), "Изменение параметров шаблона");
                      EXPECT_EQ(textOf(parameters, "name"), "Договор на оценку");
                      EXPECT_EQ(textOf(parameters, "type"), "Договор");
                      EXPECT_FALSE(control(parameters, "type").isEnabled());
                      // Only the letter case changes, and the search for duplicates ignores case.
                      type(parameters, "name", "ДОГОВОР НА ОЦЕНКУ");
                      messages.expect(kAlreadyThere); // it finds itself
                      click(parameters, "save");
                      type(parameters, "name", "Договор на оценку ТС");
                      click(parameters, "save");
                  });
    EXPECT_THAT(shown(dialog, 2), testing::ElementsAre("Договор на оценку ТС"));
    EXPECT_EQ(value<QString>("select NAME || TYPE from REPORTS where ID=9006"), "Договор на оценку ТС2");
    // The unchanged name is not sought, so it is no duplicate of itself.
    inModalWindow([&] { click(dialog, "modify"); }, [](QWidget& parameters) { click(parameters, "save"); });

    select(dialog, "Акт для страховой");
    messages.expect(kDeleteQuestion, No);
    click(dialog, "remove");
    EXPECT_EQ(count("REPORTS where ID=9002"), 1);
    messages.expect(kDeleteQuestion, Yes);
    click(dialog, "remove");
    EXPECT_THAT(shown(dialog, 0), testing::ElementsAre("Акт осмотра", "Фототаблица", "Акт для суда"));
    EXPECT_EQ(count("REPORTS where ID=9002"), 0);
    // Deleting leaves the other positions alone, so the place of the removed template stays as a
    // gap until the folder is next numbered.
    EXPECT_THAT(positions(0), testing::ElementsAre(0, 2, 3));
}

TEST_F(ReportDialogs, MoveWithinTheFolderAndNumberIt)
{
    CReportsSelDlg dialog(&frame(), recorder);
    present(dialog);
    select(dialog, "Фототаблица");
    EXPECT_EQ(enabledButtons(dialog), "edit add remove modify moveUp");
    click(dialog, "moveUp");
    EXPECT_THAT(shown(dialog, 0), testing::ElementsAre("Акт осмотра", "Фототаблица", "Акт для страховой"));
    EXPECT_THAT(stored(0), testing::ElementsAre("Акт осмотра", "Фототаблица", "Акт для страховой"));
    // A move numbers the whole folder afresh and does not merely swap two positions: a swap would
    // have left 0, 1 and 5.
    EXPECT_THAT(positions(0), testing::ElementsAre(0, 1, 2));
    // The moved template stays selected and the tree keeps the focus, so repeated clicks carry the
    // same template on.
    EXPECT_EQ(tree(dialog).currentItem()->text(0), "Фототаблица");
    EXPECT_TRUE(tree(dialog).hasFocus());
    click(dialog, "moveUp");
    EXPECT_EQ(enabledButtons(dialog), "edit add remove modify moveDown");
    click(dialog, "moveDown");
    click(dialog, "moveDown");
    EXPECT_THAT(stored(0), testing::ElementsAre("Акт осмотра", "Акт для страховой", "Фототаблица"));
    // The end of a folder is the limit of a move: the templates of the next type are untouched.
    EXPECT_THAT(stored(1), testing::ElementsAre("Калькуляция ремонта", "Калькуляция 1/2"));
    select(dialog, "Калькуляции");
    EXPECT_EQ(enabledButtons(dialog), "add");
}

TEST_F(ReportDialogs, AFailedWriteChangesNothingAndKeepsTheParameters)
{
    CReportsSelDlg dialog(&frame(), recorder);
    present(dialog);
    select(dialog, "Акт осмотра");
    // From here the database refuses changes to the table, and the tree must not show a move that
    // was not stored.
    refuseWrites("REPORTS");
    messages.expect(kRefusedWrite);
    click(dialog, "moveDown");
    EXPECT_THAT(shown(dialog, 0), testing::ElementsAre("Акт осмотра", "Акт для страховой", "Фототаблица"));

    inModalWindow([&] { click(dialog, "add"); },
                  [&](QWidget& parameters) {
                      type(parameters, "name", "Акт для суда");
                      choose(parameters, "type", "Акт осмотра");
                      messages.expect(kRefusedWrite);
                      click(parameters, "save");
                      // After a refused write the dialog stays with what was typed, and once
                      // writes are allowed the same dialog saves it without any retyping.
                      EXPECT_TRUE(parameters.isVisible());
                      EXPECT_EQ(textOf(parameters, "name"), "Акт для суда");
                      allowWrites("REPORTS");
                      click(parameters, "save");
                  });
    EXPECT_THAT(stored(0),
                testing::ElementsAre("Акт осмотра", "Акт для страховой", "Фототаблица", "Акт для суда"));
}

TEST_F(ReportDialogs, StartTheEditorOnAFileOfItsOwnWithThePasswordOnItsInput)
{
    const QString output = scratchPath("editor-arguments");
    const auto start = [&](const QString& name) {
        CReportsSelDlg dialog(&frame(), recorder);
        present(dialog);
        // The recorder has to know where to write before the click that starts it.
        recordInto(output);
        select(dialog, name);
        click(dialog, "edit");
        EXPECT_FALSE(dialog.isVisible());
        // If nothing was recorded, an empty recording lets the comparisons fail in the ordinary
        // way instead of reading a missing value.
        return awaitRecording(output).value_or(Recording{});
    };

    const Recording first = start("Акт осмотра");
    // The file's path is not known beforehand, so it is taken from the recording to complete the
    // expected list, and its folder and name are checked on their own further down.
    const QString file = first.arguments.value(1);
    EXPECT_EQ(first.arguments,
              QStringList({"/f", file, "/n", "Акт осмотра", "/i", "9001", "/t", "0", "/l", "TEST_ADMIN", "/r",
                           "ROLE_ADMIN", "/s", testServer(), "/d", databasePath}));
    // A command line can be seen in the list of processes, so the password goes in as a line of
    // standard input and must not occur among the arguments.
    EXPECT_EQ(first.input, testPassword().toUtf8() + '\n');
    EXPECT_FALSE(first.arguments.join(' ').contains(testPassword()));
    EXPECT_TRUE(file.startsWith(privateTempFolder() + '/') && file.endsWith("/report_tmp.rtf"))
        << file.toStdString();
    EXPECT_EQ(readFile(file), R"({\rtf1 Act [1]})");

    // A template without a body gets an empty file beside the first, which stays as it was.
    connectAs(AccessMode::Sysdba);
    const Recording second = start("Акт для страховой");
    // Taking four arguments from index 2 passes over /f and the path, and four from index 8 give
    // the login and the role. SYSDBA has no role, but its empty argument must still be there, or
    // the ones after it would shift.
    EXPECT_EQ(second.arguments.mid(2, 4), QStringList({"/n", "Акт для страховой", "/i", "9002"}));
    EXPECT_EQ(second.arguments.mid(8, 4), QStringList({"/l", "SYSDBA", "/r", ""}));
    EXPECT_NE(second.arguments.value(1), file);
    EXPECT_EQ(readFile(second.arguments.value(1)), "");
    EXPECT_EQ(readFile(file), R"({\rtf1 Act [1]})");
}

TEST_F(ReportDialogs, StayOpenWhenTheEditorCannotStartOrNoTemplateIsChosen)
{
    CReportsSelDlg dialog(&frame(), scratchPath("no-editor"));
    present(dialog);
    select(dialog, "Калькуляции");
    // Return on a folder starts nothing: no message is announced here, and the dialog stays.
    QTest::keyClick(&tree(dialog), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());

    select(dialog, "Калькуляция ремонта");
    messages.expect("При запуске Редактора отчетов произошла ошибка.");
    QTest::keyClick(&tree(dialog), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
}

QStringList entries(const QWidget& dialog)
{
    const auto& combo = control<QComboBox>(dialog, "template");
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

TEST_F(ReportDialogs, OfferTheTypesTemplatesAndAFileNameWithoutSeparators)
{
    const QString vehicle = value<QString>("select M.NAME || ', ' || A.GOS_NUM from AKTS A "
                                           "join MOD_MOD M on M.ID=A.MOD_MOD_ID where A.ID=1");
    // The second argument is added to the template's name to form the file name, and the name is
    // formed anew when another template is chosen.
    CReportTypeDlg act(0, " (" + vehicle + ")", &frame());
    present(act);
    screenshot(act, "report-type");
    EXPECT_EQ(entries(act), QStringList({"Акт осмотра", "Акт для страховой", "Фототаблица"}));
    EXPECT_EQ(textOf(act, "fileName"), "Акт осмотра (" + vehicle + ")");
    EXPECT_EQ(textOf(act, "folder"), GetReportsFolder());
    choose(act, "template", "Фототаблица");
    EXPECT_EQ(textOf(act, "fileName"), "Фототаблица (" + vehicle + ")");

    const QString contract = value<QString>("select NUM_DOG from DOGOVORS where ID=1");
    // Without a slash in the number the replacement below would not be put to the test.
    ASSERT_TRUE(contract.contains('/'));
    // Quotation marks, a slash and a backslash are put into the name. For the number Д-2024/01 the
    // result is Калькуляция 1_2 (№ Д-2024_01_1): separators become underscores and quotation marks
    // vanish.
    CReportTypeDlg calculation(1, " (№ \"" + contract + "\\1\")", &frame());
    present(calculation);
    choose(calculation, "template", "Калькуляция 1/2");
    EXPECT_EQ(textOf(calculation, "fileName"),
              "Калькуляция 1_2 (№ " + QString(contract).replace('/', '_') + "_1)");
}

TEST_F(ReportDialogs, CreateTheFolderAndAskToReplaceAnEarlierFile)
{
    const QString folder = scratchPath("Отчеты/2024/сентябрь");
    // The dialog is returned on the heap because the caller still looks at its result and path, or
    // clicks in it again.
    const auto create = [&](int reportType, const QString& typedFolder) {
        auto dialog = std::make_unique<CReportTypeDlg>(reportType, " (тест)", &frame());
        present(*dialog);
        type(*dialog, "folder", typedFolder);
        click(*dialog, "create");
        return dialog;
    };
    const auto made = create(1, folder);
    ASSERT_EQ(made->result(), QDialog::Accepted);
    EXPECT_EQ(made->outputPath(), folder + "/Калькуляция ремонта (тест).rtf");
    EXPECT_EQ(made->templateId(), 9004);
    EXPECT_TRUE(QDir(folder).isEmpty()) << "the report is not written yet";

    writeScratchFile("Отчеты/2024/сентябрь/Калькуляция ремонта (тест).rtf", "прежний отчет");
    messages.expect("Отчет с таким именем уже существует.", No);
    // The trailing slash must not be doubled in the path, which is compared below with that of the
    // first dialog.
    const auto kept = create(1, folder + '/');
    EXPECT_TRUE(kept->isVisible());
    messages.expect("Желаете заменить его?", Yes);
    click(*kept, "create");
    EXPECT_EQ(kept->result(), QDialog::Accepted);
    EXPECT_EQ(kept->outputPath(), made->outputPath());
    // Agreeing to replace does not touch the earlier file; the dialog only hands over the path.
    EXPECT_EQ(readFile(made->outputPath()), "прежний отчет");

    // A type without templates offers neither a template nor a name.
    execute("delete from REPORTS where TYPE=2");
    const auto empty = create(2, folder);
    EXPECT_EQ(empty->outputPath(), folder + "/.rtf");
    EXPECT_EQ(empty->templateId(), 0);
}

TEST_F(ReportDialogs, RefuseAFolderOrFileThatCannotBeMade)
{
    const QString plainFile = writeScratchFile("plain", "");
    // The cases cover a folder below a plain file, a path over the length limit, and names that no
    // single file can have. A typed separator is refused, unlike one in a template's name, which
    // becomes an underscore. The letter ж takes 2 bytes in UTF-8, so 130 of them make 260, above
    // the 255 bytes that common file systems allow for a name.
    const struct {
        QString folder;
        QString name;
        const char* message;
    } cases[] = {
        {plainFile + "/Отчеты", "отчет", "Не удалось создать папку."},
        {scratchPath("long"), QString(260, 'x'), "Путь к файлу слишком длинный."},
        {scratchPath("separator"), "2024/09", kCannotCreateFile},
        {scratchPath("separator"), "2024\\09", kCannotCreateFile},
        // Short enough as a path, but too long a name for the file system in its encoding.
        {scratchPath("refused"), QString(130, u'ж'), kCannotCreateFile},
    };
    for (const auto& [folder, name, message] : cases) {
        SCOPED_TRACE(name.toStdString());
        CReportTypeDlg dialog(0, {}, &frame());
        present(dialog);
        type(dialog, "folder", folder);
        type(dialog, "fileName", name);
        messages.expect(message);
        click(dialog, "create");
        EXPECT_TRUE(dialog.isVisible());
        // QDir::isEmpty is also true for a folder that does not exist, so this holds whether or
        // not the folder was made.
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

/// A report that is not written, for a template that cannot be read or a full disk, leaves no file under its
/// name, which the next print would offer to replace.
TEST_F(ReportDialogs, AReportThatFailsLeavesNoFileBehind)
{
    // Only 9005 gets a body, so 9004 still fails as a template that cannot be read.
    execute("update REPORTS set BODY='{\\rtf1 [290]}' where ID=9005");
    QStringList opened;
    const DocumentOpener previous = setDocumentOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    QWidget& card = openFromRibbon(Command::Calculations);
    const auto print = [&](const char* name, const QString& folder) {
        inModalWindow([&] { click(card, "report"); },
                      [&](QWidget& dialog) {
                          choose(dialog, "template", name);
                          type(dialog, "folder", folder);
                          click(dialog, "create");
                      });
    };
    const QString reports = scratchPath("Отчеты");
    messages.expect("не удалось прочитать шаблон");
    print("Калькуляция ремонта", reports);
    messages.verify();
    EXPECT_TRUE(QDir(reports).isEmpty());

    SmallDisk disk(256 * 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    // On the full disk the template is readable and the write itself fails, a later point than in
    // the case above.
    disk.fill();
    messages.expect("На диске недостаточно места");
    print("Калькуляция 1/2", disk.path());
    messages.verify();
    // The filler is still on the disk but is not among these files, so an empty list means that
    // the report left nothing.
    EXPECT_EQ(disk.files(), QStringList());
    EXPECT_TRUE(opened.isEmpty());

    // With room again it is printed, and no earlier file is there to replace.
    ASSERT_TRUE(QFile::remove(disk.file(".filler")));
    print("Калькуляция 1/2", disk.path());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(disk.files(), QStringList{QFileInfo(opened.front()).fileName()});
    EXPECT_EQ(readFile(opened.front()).left(6), "{\\rtf1");
    setDocumentOpener(previous);
}

/// A calculation shown in a currency without a rate prints every sum as 0: the user is asked first, with the
/// rate that «Валюты» lacks.
TEST_F(ReportDialogs, ACalculationWithoutItsRateAsksBeforeItsReport)
{
    execute(readFile(sourcePath("tests/support/worked_calculation.sql")) +
            "update CONCLUSIONS set SHOW_MONEY_ID=3, SHOW_RATE=0 where ID=900;");
    QWidget& card = openFromRibbon(Command::Calculations);
    click(card, "mask");
    type(card, "number", "К-900");
    click(card, "search");
    ASSERT_EQ(textOf(card, "number"), "К-900");

    constexpr auto kQuestion = "Не задан курс валюты, все суммы отчета будут равны нулю.";
    messages.expect(kQuestion, No);
    bool chosen = false;
    QTimer watch;
    // If the report dialog opened in spite of the answer No, its nested event loop would hold up
    // the click for good. A timer with interval 0 still runs in that loop, hides the dialog, which
    // ends the loop, and notes that it appeared.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            chosen = true;
            dialog->hide();
        }
    });
    watch.start(0);
    click(card, "report");
    watch.stop();
    messages.verify();
    EXPECT_THAT(messages.last().content.toStdString(),
                testing::HasSubstr("курс валюты «Доллар США (USD)» к валюте «Евро (EUR)» на 25.09.2011"));
    EXPECT_FALSE(chosen) << "no report is offered";

    messages.expect(kQuestion, Yes);
    inModalWindow([&] { click(card, "report"); }, [](QWidget& dialog) { click(dialog, "cancel"); });
    messages.verify();

    // With its rate the report is not asked about.
    execute("update CONCLUSIONS set SHOW_RATE=1.1 where ID=900");
    // The rate was changed directly in the database, so the calculation is searched for again to
    // bring it into the card.
    click(card, "mask");
    type(card, "number", "К-900");
    click(card, "search");
    inModalWindow([&] { click(card, "report"); }, [](QWidget& dialog) { click(dialog, "cancel"); });
}

} // namespace
