// The main road of the product, as a new user takes it: from the login to the printed calculation, through
// the real windows, with a restart in between. The figures on screen, in the database and on paper agree.

#include "app/application.h"
#include "common/numbers.h"
#include "platform/desktop.h"
#include "refdata/catalogue/materials_selection.h"
#include "refdata/catalogue/model_chooser.h"
#include "refdata/catalogue/parts_selection.h"
#include "refdata/catalogue/works_selection.h"
#include "shared/grid/report_control.h"
#include "shared/ribbon.h"
#include "shell/main_frame.h"
#include "support/database_test.h"
#include "support/grids.h"
#include "support/office.h"
#include "support/program/selection_windows.h"
#include "support/windows.h"

#include <QListWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the program through its own windows in one long test, then works out the money figures in
// SQL and compares them with the screen and the printed report. The first run creates a client, an
// act and, from the act's window, a calculation. The second run finds that calculation again by
// its number, so what it shows has come through the database. The fixture holds the running
// program and replaces the document opener, which is how the path of the created report reaches
// the test. The steps lean on one another: the act names the client saved before it, damages are
// loaded from the works, and the closing SQL relies on choices made on the way.
constexpr auto kActNumber = "А-2025/017";
constexpr auto kCalculationNumber = "К-2025/017";

class MainRoad : public DatabaseTest {
protected:
    // The opener is replaced while m_previousOpener is being initialised, which also keeps the old
    // one for the destructor. The lambda captures this, so it must not stay installed after the
    // fixture is gone.
    MainRoad()
        : m_previousOpener(setDocumentOpener([this](const QString& path) {
              m_opened = path;
              return true;
          }))
    {
    }
    ~MainRoad() override
    {
        // The program ends first, while the recording opener is still in place. Left to the
        // member's own destruction, it would outlive this body and end after the old opener had
        // returned.
        m_program.reset();
        setDocumentOpener(m_previousOpener);
    }

    /// Ends the running program, if any, and starts it anew through its login as an ordinary user.
    void start()
    {
        // The old run is destroyed before its connection is closed, and both happen before a new
        // application object is built. On the first call the optional is empty and reset() does
        // nothing.
        m_program.reset();
        DbDisconnect();
        // Cleared so that the access mode asserted at the end can come from this login alone and
        // not from an earlier connection.
        CurrentAccessMode = AccessMode::NoAccess;
        m_program.emplace();
        bool running = false;
        // InitInstance() blocks in the login window, so the second lambda fills that window in
        // while the first is still waiting for its result.
        inModalWindow([&] { running = m_program->InitInstance(); },
                      [&](QWidget& login) {
                          type(login, "user", testUser(AccessMode::User));
                          type(login, "password", testPassword());
                          type(login, "server", testServer());
                          type(login, "database", databasePath);
                          click(login, "enter");
                      });
        // Fatal assertions need a function that returns void, so start() checks the flag itself
        // instead of returning it.
        ASSERT_TRUE(running);
        ASSERT_EQ(CurrentAccessMode, AccessMode::User);
    }

    static QWidget& openFromRibbon(Command command)
    {
        CMainFrame& frame = *CMainFrame::instance();
        auto& ribbon = control<Ribbon>(frame, "ribbon");
        // The button is looked up by the command's name, and the tab holding its action is brought
        // forward before the click.
        ribbon.showTabOf(*control<QToolButton>(ribbon, commandName(command)).defaultAction());
        click(ribbon, commandName(command));
        QWidget* window = frame.editorWindow(command);
        // The function returns a reference and so cannot use a fatal assertion; the exception
        // stops the test before a null window is dereferenced.
        if (!window)
            throw std::runtime_error("no window was opened by " + commandName(command).toStdString());
        present(*window);
        return *window;
    }

    static CReportControl& grid(const QWidget& window, const QString& name)
    {
        return control<CReportControl>(window, name);
    }

    /// Searches the catalogue dialog by name and waits for what it finds.
    template <class Dialog>
    static void search(QWidget& dialog, const QString& name)
    {
        type(dialog, "name", name);
        click(dialog, "search");
        // The results arrive after the click returns, so rows may be looked up only once
        // isSearching() has become false. The cast is unchecked: Dialog must be the real type of
        // the window passed in.
        waitForSearch([&] { return static_cast<Dialog&>(dialog).isSearching(); });
    }

    /// The page's "Добавить" opens the parts selection, where the first part found with `row` is taken.
    static void addFromParts(const QWidget& page, const QString& name, const QString& row)
    {
        // Both the act's equipment page and the calculation's parts page have an "add" button that
        // leads here. A part is first added inside the dialog, and "apply" then hands the choice
        // to the page.
        answerWindows([&] { click(page, "add"); }, {[&](QWidget& dialog) {
                          search<CPartsSelectDlg>(dialog, name);
                          CReportControl& found = grid(dialog, "foundParts");
                          clickCell(found, rowWith(found, row), 1);
                          click(dialog, "addPart");
                          click(dialog, "apply");
                      }});
    }

    /// The amount that the results of the parameters page give for the line.
    static QString result(const QWidget& card, const QString& line)
    {
        // The bar after the name makes the whole first cell match, not just its beginning. For
        // "Итог|12,50" and the line "Итог" the answer is "12,50", everything after the first bar.
        for (const QString& row : gridRows(grid(card, "results"))) {
            if (row.startsWith(line + '|'))
                return row.section('|', 1);
        }
        ADD_FAILURE() << "no result " << line.toStdString();
        return {};
    }

    QString m_opened; ///< the last report that the program opened

private:
    DocumentOpener m_previousOpener;
    // Optional, so that start() can destroy one run completely before constructing the next within
    // the same test.
    std::optional<CVELMSApp> m_program;
};

TEST_F(MainRoad, FromTheLoginToThePrintedCalculation)
{
    // The photograph is on the disk before the program starts, as a camera's would be.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    const QString photoPath = scratchPath("капот.jpg");
    ASSERT_TRUE(photo.save(photoPath));
    start();

    // The client.
    {
        QWidget& card = openFromRibbon(Command::Clients);
        click(card, "create");
        type(card, "surname", "Тихомиров");
        type(card, "firstName", "Аркадий");
        type(card, "middleName", "Львович");
        click(card, "save");
        card.close();
        settle();
    }
    EXPECT_EQ(count("CLIENTS where S_NAME='Тихомиров' and F_NAME='Аркадий'"), 1);

    // The act, its vehicle and its lists.
    QWidget& act = openFromRibbon(Command::Acts);
    click(act, "create");
    type(act, "number", kActNumber);
    // The owner is picked by the full name made of the three fields saved above, so the client has
    // to exist before the act is filled in.
    choose(act, "owner", "Тихомиров Аркадий Львович");
    type(act, "accident", "14.03.2025");
    type(act, "inspection", "17.03.2025");
    type(act, "produced", "06.2021");
    inModalWindow([&] { click(act, "chooseModel"); },
                  [&](QWidget& dialog) {
                      type(dialog, "find", "универсал");
                      ASSERT_TRUE(static_cast<CSelectModelDlg&>(dialog).OnSearch());
                      click(dialog, "choose");
                  });
    type(act, "mileage", "48000");
    screenshot(act, "road-act");

    showTab(act, "Работы");
    answerWindows([&] { click(act, "add"); }, {[&](QWidget& dialog) {
                      search<CWorksSelectDlg>(dialog, "капот");
                      CReportControl& found = grid(dialog, "foundWorks");
                      clickCell(found, rowWith(found, "Капот - снятие и установка"), 2);
                      click(dialog, "addWork");
                      clickCell(found, rowWith(found, "Капот - окраска"), 2);
                      click(dialog, "addWork");
                      click(dialog, "apply");
                  }});
    const QString works = gridRows(grid(act, "works")).join('\n');
    EXPECT_TRUE(works.contains("Капот - снятие и установка") && works.contains("Капот - окраска"))
        << works.toStdString();

    showTab(act, "Оборудование");
    auto& extras = control<QListWidget>(act, "extras");
    extras.setFocus();
    // The space key acts on the current item, so a row must be made current first. The AKTS_EXTRAS
    // count after the save shows that exactly one was taken.
    extras.setCurrentRow(0);
    QTest::keyClick(&extras, Qt::Key_Space);
    addFromParts(act, "глушитель основной", "Глушитель основной");

    showTab(act, "Повреждения");
    // This draws on the works added above, so the works page has to be filled before this step.
    inModalWindow([&] { click(act, "fromWorks"); }, [&](QWidget& dialog) { click(dialog, "load"); });
    EXPECT_GT(grid(act, "damages").rowCount(), 0);

    showTab(act, "Фотографии");
    inModalWindow([&] { click(act, "add"); },
                  [&](QWidget& dialog) { type(dialog, "fileNameEdit", photoPath + '\n'); });
    editCell(grid(act, "photos"), 0, 2, "Капот спереди");
    click(act, "save");
    const qint64 actId = value(QString("select ID from AKTS where AKT_NUM='%1'").arg(kActNumber));
    // The rows are counted in the database after the save and compared with the grid, so a work
    // shown but not stored, or stored twice, is caught.
    EXPECT_EQ(count(QString("AKTS_WORKS where AKTS_ID=%1").arg(actId)), grid(act, "works").rowCount());
    EXPECT_EQ(count(QString("AKTS_PHOTOS where AKTS_ID=%1 and PHOTO is not null").arg(actId)), 1);
    EXPECT_EQ(count(QString("REPLACE_PARTS where AKTS_ID=%1").arg(actId)), 1);
    EXPECT_EQ(count(QString("AKTS_EXTRAS where AKTS_ID=%1").arg(actId)), 1);
    EXPECT_GT(count(QString("AKTS_DAMAGES where AKTS_ID=%1").arg(actId)), 0);

    // Its calculation.
    inModalWindow(
        [&] { click(act, "calculation"); },
        [&](QWidget& card) {
            type(card, "number", kCalculationNumber);
            inModalWindow([&] { click(card, "wearCalculator"); },
                          [&](QWidget& wear) {
                              // The wear has to become greater than zero here: the SQL checks
                              // further down require it, as otherwise the figures with and without
                              // wear would be equal.
                              chooseInCell(grid(wear, "parameters"), 5, 2,
                                           "1,050 (Города с населением от 50 до 200 тыс. человек)");
                              screenshot(wear, "road-wear");
                              click(wear, "apply");
                          });

            showTab(card, "Детали");
            addFromParts(card, "капот", "Капот");

            showTab(card, "Материалы");
            answerWindows([&] { click(card, "add"); }, {[&](QWidget& dialog) {
                              choose(dialog, "part", "Капот");
                              clickCell(grid(dialog, "areas"), 0, 1, 8);
                              CReportControl& materials = grid(dialog, "materials");
                              // The closing bar ends the cell's text, so a longer material name
                              // that starts with the same words does not fit.
                              clickCell(materials, rowWith(materials, "Мастика антикоррозионная|"), 1);
                              click(dialog, "addMaterial");
                              click(dialog, "apply");
                          }});

            showTab(card, "Параметры");
            choose(card, "showCurrency", "Доллар США (USD)");
            type(card, "oldCost", "1380000");

            showTab(card, "Cтоимость АМТС");
            click(card, "comparative");
            // Each new analogue is filled in before the next is added, which is why the row
            // numbers run 0, 1. Their average, (1520000 + 1480000) / 2 = 1500000, is the market
            // value expected later, before conversion to the display currency.
            for (const auto& [row, model, cost] :
                 {std::tuple{0, "Иволга 2021, Тверь", "1520000"}, {1, "Иволга 2021, Клин", "1480000"}}) {
                click(card, "add");
                editCell(grid(card, "analogues"), row, 1, model);
                editCell(grid(card, "analogues"), row, 3, cost);
            }
            showTab(card, "Годные остатки");
            click(card, "calculateSalvage");
            for (const char* unit : {"Каркас кузова", "Двигатель с навесным"})
                clickCell(grid(card, "units"), rowWith(grid(card, "units"), unit), 1);
            EXPECT_NE(textOf(card, "salvageValue"), "0,00");
            click(card, "save");
            showTab(card, "Параметры");
            screenshot(card, "road-calculation");
            click(card, "close");
        });
    // The references to windows of the first run, act among them, must not be used once start()
    // has ended that run.
    act.close();
    settle();

    // A new start, and the calculation found by its number.
    start();
    QWidget& card = openFromRibbon(Command::Calculations);
    click(card, "mask");
    type(card, "number", kCalculationNumber);
    click(card, "search");
    // Fatal, because every later figure is read from this one record; a second calculation with
    // the same number would make the comparison meaningless.
    ASSERT_EQ(card.windowTitle(), "Калькуляция [ 1 из 1 ]");
    EXPECT_EQ(textOf(card, "showCurrency"), "Доллар США (USD)");
    screenshot(card, "road-found");

    inModalWindow([&] { click(card, "report"); },
                  [&](QWidget& dialog) {
                      type(dialog, "folder", scratchPath("Отчеты"));
                      click(dialog, "create");
                  });
    ASSERT_FALSE(m_opened.isEmpty());
    const QString paper = officeText(m_opened);

    // Each figure as the database's rows give it, in the display currency. The calculation's coefficients
    // of parts and materials are in the sums; its works have their catalogue hours and the groups' rates.
    const qint64 id =
        value(QString("select ID from CONCLUSIONS where NUM_CONCL='%1'").arg(kCalculationNumber));
    // These conditions make the formulas below valid and telling. K_METAL is absent from them, so
    // it must be 1; a rate below 0.1 makes a missed conversion visible; a positive K_WEAR
    // separates the two repair totals.
    ASSERT_EQ(count(QString("CONCLUSIONS where ID=%1 and K_METAL=1 and SHOW_MONEY_ID=2 and SHOW_RATE < 0.1 "
                            "and K_WEAR > 0")
                        .arg(id)),
              1);
    // With -1 a part has no wear of its own and takes the vehicle's, so one K_WEAR can be applied
    // to the whole sum. A manual cost would likewise bypass P.COST.
    ASSERT_EQ(
        count(QString("CONCL_PARTS where CONCL_ID=%1 and (IZNOS_CALCTYPE<>-1 or COST_MANUAL<>0)").arg(id)),
        0);
    ASSERT_EQ(count(QString("CONCL_MATS where CONCL_ID=%1 and COST_MANUAL<>0").arg(id)), 0);
    // The subqueries refer to C, the CONCLUSIONS row of the query that later encloses them. Each
    // is wrapped in parentheses, so it can be added or multiplied as a single value.
    const QString worksAmount = QString(
        "(select sum(W.NORM * C.K_WORK * R.COST) from AKTS_WORKS W join WORKS_NUM N on N.ID=W.WORK_NUM_ID "
        "join GROUP_WORKS_CONCL_MONEY R on R.GROUP_WORKS_ID=N.GROUP_WORKS_ID and R.CONCLUSIONS_ID=C.ID "
        "where W.AKTS_ID=C.AKTS_ID)");
    // K_SMALL_PARTS is a percentage on top: a value of 2 would multiply the sum by 1.02.
    const QString parts =
        "(select sum(P.COST * P.KOL) * C.K_UNITS * (1 + C.K_SMALL_PARTS / 100) from CONCL_PARTS P "
        "where P.CONCL_ID=C.ID)";
    const QString materials = "(select sum(M.COST * M.QUANTITY) * C.K_MATS * (1 + C.K_DOP_MATS / 100) from "
                              "CONCL_MATS M where M.CONCL_ID=C.ID)";
    const QString market = "(select avg(A.COST) from CONCL_MOD_COST A where A.CONCL_ID=C.ID)";
    // Wear lowers the parts alone; works and materials enter both totals in full.
    const std::pair<const char*, QString> figures[] = {
        {"Стоимость восстановительного ремонта (без износа)",
         worksAmount + " + " + parts + " + " + materials},
        {"Стоимость материального ущерба (с износом)",
         worksAmount + " + " + parts + " * (1 - C.K_WEAR / 100) + " + materials},
        {"Стоимость материалов", materials},
        {"Рыночная стоимость АМТС (сравнительный подход)", market},
    };
    for (const auto& [line, amount] : figures) {
        // The amount is inserted first, so it must contain no numbered % marker of its own, or the
        // second arg() would fill that too.
        const double stored = value<double>(
            QString("select (%1) * C.SHOW_RATE from CONCLUSIONS C where C.ID=%2").arg(amount).arg(id));
        const QString figure = FormatNumber(stored, 2);
        // Guards against agreement on nothing: zeros in all three places would otherwise pass.
        EXPECT_GT(stored, 0) << line;
        EXPECT_EQ(result(card, line), figure) << line;
        // The report is searched for the figure anywhere in its text, so this does not tie it to a
        // particular line.
        EXPECT_TRUE(paper.contains(figure)) << line << " " << figure.toStdString() << "\n"
                                            << paper.toStdString();
    }
    EXPECT_TRUE(paper.contains(kCalculationNumber));
    EXPECT_TRUE(paper.contains("Тихомиров"));
}

} // namespace
