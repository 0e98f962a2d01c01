// The card framework, through the cards of persons and firms.

#include "refdata/people/person_card.h"
#include "shared/grid/report_control.h"
#include "shared/skin.h"
#include "shell/main_frame.h"
#include "support/own_server.h"
#include "support/program/program_test.h"
#include "support/windows.h"

#include <QCheckBox>

namespace {

using enum MessageResult;
using testing::ElementsAre;

// Expected in two situations: another transaction holds the row, or the row was changed after the
// card had lost its own lock.
constexpr auto kLocked = "Данные заблокированы или удалены другим пользователем.";

// The demonstration clients, in list order: Бубенцов 2, Ёлочкина 3, Журавушкин 4, Колесов 5, Полисова 6,
// Ясенев 1.
class Cards : public ProgramTest {
protected:
    Cards() { connectAs(AccessMode::User); }

    // Leaves the first client of the list, ID 2, in editing with an unsaved first name. Callers
    // rely on that ID, on the text "Правка" and on the row being locked.
    QWidget& editedClient()
    {
        QWidget& card = openFromRibbon(Command::Clients);
        click(card, "edit");
        type(card, "firstName", "Правка");
        return card;
    }

    // The names come in the order of this array, whatever the layout, so a test can compare the
    // complete string. Buttons outside the array, such as "mask" or "close", are not reported.
    static QString enabledButtons(const QWidget& card)
    {
        QStringList names;
        for (const char* name : {"create", "edit", "delete", "save", "search", "previous", "next"}) {
            if (control(card, name).isEnabled())
                names << name;
        }
        return names.join(' ');
    }

    // Returns the first word of column 1, so "О'Ёж №1" is listed as "О'Ёж". The card is left on
    // the list tab, which also changes the enabled buttons.
    static QStringList listed(const QWidget& card, const QString& tab)
    {
        showTab(card, tab);
        const QAbstractItemModel& rows = *control<CReportControl>(card, "list").model();
        QStringList names;
        for (int row = 0; row < rows.rowCount(); ++row)
            names << rows.index(row, 1).data().toString().section(' ', 0, 0);
        return names;
    }

    // Samples the centre pixel of the drawn widget. Red must exceed green by more than 40: (255,
    // 200, 200) would count as red with a difference of 55, white with 0 would not.
    static bool isRed(const QWidget& card, const QString& name)
    {
        const QImage look = control(card, name).grab().toImage();
        const QColor color = look.pixelColor(look.width() / 2, look.height() / 2);
        return color.red() > color.green() + 40;
    }

    // Tries to lock the row from a second transaction: success means that nobody holds it, and any
    // SQL exception is taken as a lock. The transaction is a temporary of this one expression, so
    // the probe does not go on holding the row itself.
    bool isLockedForOthers(qint64 clientId)
    {
        try {
            fb::Statement(otherTransaction())
                .run("select ID from CLIENTS where ID=? with lock", clientId)
                .fetch();
            return false;
        } catch (const fb::SQLException&) {
            return true;
        }
    }
};

// Ties the widget of a card to its storage: "field" is the object name of the main input, "column"
// the database column that keeps its value. "table" also names the test and its screenshots.
struct Kind {
    Command command;
    const char* table;
    const char* field;
    const char* column;
    const char* listTab;
    const char* caption;
};

// GoogleTest finds this overload by argument lookup and prints the table name instead of the raw
// bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.table;
}

class EveryCard : public Cards, public testing::WithParamInterface<Kind> {};

// Takes one record through its whole life. The steps build on each other: the record created first
// is the one later found by mask, edited and deleted.
TEST_P(EveryCard, CreatesFindsEditsAndDeletes)
{
    const Kind kind = GetParam();
    // A condition for count() that ends in "A.S_NAME=" or "A.NAME=", so the caller appends a
    // quoted SQL literal. The joins make it match only if the address was stored and linked too.
    const QString stored =
        QString("%1 A join ADRESS_FULL C on C.ID=A.ADRESS_FULL_ID join STREETS S on S.ID=C.STREETS_ID "
                "where C.CITIES_ID=2 and S.NAME='ул. Новая' and A.%2=")
            .arg(kind.table, kind.column);
    // Taken before anything is created, so that the last two checks can show that deleting removes
    // the address along with the record.
    const qint64 before = count(kind.table);
    const qint64 addresses = count("ADRESS_FULL");
    QWidget& card = openFromRibbon(kind.command);
    EXPECT_EQ(card.windowTitle(), QString("%1 [ 1 из %2 ]").arg(kind.caption).arg(before));
    const QString shot = QString("card-") + QString(kind.table).toLower();
    screenshot(card, shot);

    click(card, "create");
    EXPECT_TRUE(isRed(card, kind.field));
    type(card, "city", "старые ключи");
    // This street is not in the list yet; saving the card has to create it.
    type(card, "street", "ул. Новая");
    screenshot(card, shot + "-new");
    messages.expect("Внесите все необходимые данные.");
    click(card, "save");
    type(card, kind.field, "О'Ёж №1");
    EXPECT_FALSE(isRed(card, kind.field));
    // An expert also needs a firm, so a name alone is still refused.
    if (kind.command == Command::Experts) {
        messages.expect("Внесите все необходимые данные.");
        click(card, "save");
        choose(card, "firm", "ООО «Демо-Экспертиза»");
    }
    // Enter in a field saves the record here; in a mask the same key starts the search.
    typeKeys(control(card, kind.field), "\n");
    // The doubled apostrophe is how SQL writes the single one in О'Ёж.
    EXPECT_EQ(count(stored + "'О''Ёж №1'"), 1);
    // Both %2 markers get the same number: with 6 records before, the title ends in "[ 7 из 7 ]".
    // A new record goes to the end of the list and is not sorted in, which the list check below
    // confirms.
    EXPECT_EQ(card.windowTitle(), QString("%1 [ %2 из %2 ]").arg(kind.caption).arg(before + 1));
    EXPECT_EQ(enabledButtons(card), "create edit delete previous");
    EXPECT_EQ(listed(card, kind.listTab).last(), "О'Ёж");
    // listed() has switched to the list tab, where "delete" is disabled.
    EXPECT_EQ(enabledButtons(card), "create edit previous");
    screenshot(card, shot + "-list");

    click(card, "mask");
    EXPECT_EQ(card.windowTitle(), QString("%1 [ Маска ]").arg(kind.caption));
    // The mixed case shows that a mask ignores case, and the missing "№1" that part of the value
    // is enough.
    type(card, kind.field, "о'ёЖ");
    choose(card, "street", "ул. Новая");
    click(card, "search");
    EXPECT_EQ(card.windowTitle(), QString("%1 [ 1 из 1 ]").arg(kind.caption));

    click(card, "edit");
    // While a record is edited there is no moving to its neighbours.
    EXPECT_EQ(enabledButtons(card), "create delete save");
    type(card, kind.field, "Иначе");
    click(card, "save");
    EXPECT_EQ(count(stored + "'Иначе'"), 1);
    // The second save must reuse the street from the first one; another row of the same name would
    // make this 2.
    EXPECT_EQ(count("STREETS where NAME='ул. Новая'"), 1);

    // The answer No has to leave the record in place, otherwise the second deletion would have
    // nothing to ask about.
    messages.expect("Данные будут удалены.", No);
    click(card, "delete");
    messages.expect("Данные будут удалены.", Yes);
    click(card, "delete");
    // The card still shows the result of the mask, which held just this record, so it becomes
    // empty although the table has others.
    EXPECT_EQ(card.windowTitle(), QString("%1 [ 0 из 0 ]").arg(kind.caption));
    EXPECT_EQ(enabledButtons(card), "create");
    EXPECT_EQ(count(kind.table), before);
    EXPECT_EQ(count("ADRESS_FULL"), addresses);
}

// The table name completes the test name, as in
// People/EveryCard.CreatesFindsEditsAndDeletes/CLIENTS, so it must differ between the entries.
INSTANTIATE_TEST_SUITE_P(
    People, EveryCard,
    testing::Values(Kind{Command::Clients, "CLIENTS", "surname", "S_NAME", "Список", "Клиент"},
                    Kind{Command::Experts, "EXPERTS", "surname", "S_NAME", "Список", "Эксперт"},
                    Kind{Command::ClientFirms, "FIRM_CLIENT", "name", "NAME", "Список фирм", "Фирма-клиент"},
                    Kind{Command::ValuerFirms, "FIRM_EXE", "name", "NAME", "Список фирм", "Фирма-оценщик"}),
    [](const auto& info) { return info.param.table; });

// The card keeps its own list of records, which can fall behind the database. Moving through it
// has to pass over rows that are gone and correct the total.
TEST_F(Cards, NavigationSkipsVanishedRecords)
{
    execute("insert into CLIENTS (ID, S_NAME) values (20, 'Аист'), (21, 'Белка'), (22, 'Яшин')");
    QWidget& card = openFromRibbon(Command::Clients);
    EXPECT_EQ(&openFromRibbon(Command::Clients), &card);
    click(card, "last");
    EXPECT_EQ(card.windowTitle() + textOf(card, "surname"), "Клиент [ 9 из 9 ]Яшин");
    EXPECT_EQ(card.focusWidget()->objectName(), "first");
    messages.expect("Данные будут удалены.", Yes);
    click(card, "delete");
    // After the last record is deleted, the card falls back to the one before it.
    EXPECT_EQ(card.windowTitle() + textOf(card, "surname"), "Клиент [ 8 из 8 ]Ясенев");
    click(card, "previous");
    EXPECT_EQ(textOf(card, "surname"), "Полисова");

    // Removes Аист and Белка without the card knowing. "first" then passes over both and the total
    // drops from 8 to 6.
    execute("delete from CLIENTS where ID>=20");
    click(card, "first");
    EXPECT_EQ(card.windowTitle() + textOf(card, "surname"), "Клиент [ 1 из 6 ]Бубенцов");
    EXPECT_EQ(listed(card, "Список").join(' '), "Бубенцов Ёлочкина Журавушкин Колесов Полисова Ясенев");
    // Rows count from zero, so row 2 is the third client. "choose" leaves the list and opens that
    // record.
    control<CReportControl>(card, "list").focusRow(2);
    click(card, "choose");
    EXPECT_TRUE(control(card, "surname").isVisible());
    EXPECT_EQ(textOf(card, "surname"), "Журавушкин");
}

TEST_F(Cards, TheLegalEntityBoxHasThreeStatesInAMask)
{
    QWidget& card = openFromRibbon(Command::Clients);
    QStringList found;
    // Every round starts a new mask and clicks the box 0, 1 or 2 times. Untouched, it sets no
    // condition and gives all six clients; the other two states split them into three and three.
    for (int clicks = 0; clicks < 3; ++clicks) {
        click(card, "mask");
        for (int i = 0; i < clicks; ++i)
            click(card, "legalEntity");
        if (clicks == 0)
            screenshot(card, "card-clients-mask");
        typeKeys(control(card, "surname"), "\n");
        found << listed(card, "Список").join(' ');
    }
    EXPECT_THAT(found, ElementsAre("Бубенцов Ёлочкина Журавушкин Колесов Полисова Ясенев",
                                   "Бубенцов Колесов Полисова", "Ёлочкина Журавушкин Ясенев"));
    click(card, "create");
    // A record has to be one or the other, so the third state exists only in the mask.
    EXPECT_FALSE(control<QCheckBox>(card, "legalEntity").isTristate());

    click(card, "mask");
    type(card, "phone", "нет такого");
    click(card, "search");
    EXPECT_EQ(card.windowTitle() + textOf(card, "phone"), "Клиент [ 0 из 0 ]");
}

TEST_F(Cards, LeavingAChangedRecordAsks)
{
    QWidget& card = editedClient();
    // Cancel must keep everything as it was: the record, the typed text and the lock.
    messages.expect(SaveChangesText, Cancel);
    click(card, "next");
    EXPECT_EQ(textOf(card, "firstName"), "Правка");
    EXPECT_TRUE(isLockedForOthers(2));

    messages.expect(SaveChangesText, No);
    ASSERT_TRUE(dynamic_cast<CCardPropertySheet&>(card).CanLeaveRecord()); // as before a report
    // The answer No brings back the stored name and releases the lock.
    EXPECT_EQ(textOf(card, "firstName"), "Глеб");
    EXPECT_EQ(enabledButtons(card), "create edit delete next");
    EXPECT_FALSE(isLockedForOthers(2));

    click(card, "edit");
    type(card, "post", "Испытатель"); // nothing but a name that is in no list yet
    messages.expect(SaveChangesText, Yes);
    // Saves client 2 and moves on to client 3, which is why the next lock check asks about ID 3.
    click(card, "next");
    EXPECT_EQ(count("CLIENTS C join POSTS P on P.ID=C.POSTS_ID where C.ID=2 and P.NAME='Испытатель'"), 1);

    click(card, "edit");
    // Saving without a change asks nothing and still has to release the lock.
    click(card, "save"); // unchanged
    EXPECT_FALSE(isLockedForOthers(3));
    click(card, "create");
    type(card, "country", "Атлантида");
    // Two messages in a row: Yes starts a save, the save fails for lack of data, and so Escape
    // must not close the card.
    messages.expect(SaveChangesText, Yes);
    messages.expect("Внесите все необходимые данные.");
    QTest::keyClick(&card, Qt::Key_Escape);
    ASSERT_TRUE(card.isVisible());
    messages.expect("Данные будут удалены.", Yes);
    click(card, "delete");
    // The unsaved record is dropped and no other is shown in its place; the six stored clients
    // remain.
    EXPECT_EQ(card.windowTitle() + textOf(card, "country"), "Клиент [ 0 из 6 ]");
}

TEST_F(Cards, ClosingTheProgramAsksEveryCard)
{
    // QPointer turns null if the card is destroyed, so the check after the cancelled close never
    // touches a dead widget.
    const QPointer<QWidget> card = &editedClient();
    messages.expect(SaveChangesText, Cancel);
    EXPECT_FALSE(CMainFrame::instance()->close());
    ASSERT_TRUE(card && card->isVisible());
    messages.expect(SaveChangesText, Yes);
    EXPECT_TRUE(CMainFrame::instance()->close());
    EXPECT_EQ(value<QString>("select F_NAME from CLIENTS where ID=2"), "Правка");
}

// A save writes to four tables, and each is refused in turn. Whichever fails, nothing may stay
// written, and the card must keep its input so that a later click can succeed.
TEST_F(Cards, AFailedSaveKeepsEverythingForAnotherTry)
{
    QWidget& card = openFromRibbon(Command::Clients);
    for (const char* button : {"edit", "create"}) {
        SCOPED_TRACE(button);
        click(card, button);
        type(card, "surname", button);
        type(card, "post", button);
        type(card, "street", button);
        const QString title = card.windowTitle();
        // The button's name serves as surname, post and street, so one query counts all three. It
        // needs "union all": a plain union would merge the equal names and give 1 instead of 3.
        const QString written =
            QString("(select NAME from POSTS union all select NAME from STREETS union all "
                    "select S_NAME from CLIENTS) where NAME='%1'")
                .arg(button);
        for (const char* table : {"STREETS", "ADRESS_FULL", "POSTS", "CLIENTS"}) {
            refuseWrites(table);
            messages.expect(kRefusedWrite);
            click(card, "save");
            // Writing is allowed again before the next round, so that only one table refuses at a
            // time.
            allowWrites(table);
            EXPECT_EQ(count(written), 0);
            EXPECT_EQ(card.windowTitle() + textOf(card, "street"), title + button);
            // Editing keeps the lock on client 2 through the failure; a record being created has
            // no stored row to lock.
            EXPECT_EQ(isLockedForOthers(2), QString(button) == "edit");
        }
        click(card, "save");
        EXPECT_EQ(count(written), 3);
        EXPECT_EQ(count(QString("CLIENTS A join ADRESS_FULL C on C.ID=A.ADRESS_FULL_ID join STREETS S on "
                                "S.ID=C.STREETS_ID "
                                "join POSTS P on P.ID=A.POSTS_ID where S.NAME=A.S_NAME and P.NAME='%1'")
                            .arg(button)),
                  1);
    }

    refuseWrites("ADRESS_FULL");
    messages.expect("Данные будут удалены.", Yes);
    // Comes after the confirmation: the deletion fails at the address, and the client must still
    // be there, 6 from the start and 1 created above.
    messages.expect(kRefusedWrite);
    click(card, "delete");
    EXPECT_EQ(card.windowTitle(), "Клиент [ 7 из 7 ]");
    EXPECT_EQ(count("CLIENTS"), 7);
}

TEST_F(Cards, ARecordInUseIsNotDeleted)
{
    QWidget& card = editedClient();
    // The refusal replaces the usual question. It must not end the editing either, as the save
    // below still stores the typed name.
    messages.expect("Данные не могут быть удалены.");
    click(card, "delete");
    EXPECT_TRUE(isLockedForOthers(2));
    click(card, "save");
    EXPECT_EQ(value<QString>("select F_NAME from CLIENTS where ID=2"), "Правка");
}

TEST_F(Cards, ARecordThatAnotherUserEditsIsRefusedUntilTheyLeaveIt)
{
    QWidget& card = openFromRibbon(Command::Clients);
    // The named transaction keeps its lock until commit(), through both refused clicks and the
    // changes that follow.
    fb::Transaction other = otherTransaction();
    fb::Statement(other).run("select ID from CLIENTS where ID=2 with lock").fetch();
    for (const char* button : {"edit", "delete"}) {
        messages.expect(kLocked);
        click(card, button);
    }
    fb::Statement(other).run("insert into POSTS values (50, 'Чужая')");
    fb::Statement(other).run("update CLIENTS set POSTS_ID=50 where ID=2");
    other.commit();

    click(card, "edit");
    // The card was opened before this post existed, so "edit" must read the row again once it has
    // the lock.
    EXPECT_EQ(textOf(card, "post"), "Чужая");
    EXPECT_TRUE(isLockedForOthers(2));
    click(card, "close");
    EXPECT_FALSE(isLockedForOthers(2));
}

TEST_F(Cards, EditsOutliveTheServerButNeverOverwriteOthers)
{
    // A server of its own can be stopped and started without touching the connection that the
    // fixture made.
    OwnServer server;
    LoginServer = server.name();
    LoginUser = kSuperuserName;
    LoginDbPath = copyTestDatabase(Contents::Demonstration);
    ASSERT_TRUE(DbConnect());
    QWidget& card = editedClient();

    server.stop();
    // Repeated, because a failed attempt must leave the card ready for the next one. After the
    // restart the same click has to connect again and save.
    for (int attempt = 0; attempt < 2; ++attempt) {
        messages.expect("Убедитесь, что сервер Firebird запущен");
        click(card, "save");
    }
    server.start();
    click(card, "save");
    EXPECT_EQ(selected(_PERSONS(kClientsTable, {.ID = 2}), SelectMode::ById).F_NAME, "Правка");

    click(card, "edit");
    type(card, "firstName", "Поздно");
    ASSERT_TRUE(DbConnect()); // the lock goes with the connection
    _PERSONS meanwhile(kClientsTable, {.ID = 2, .S_NAME = "Чужая правка"});
    // Possible only because reconnecting dropped the card's lock; it stands for another user's
    // change made in the meantime.
    ASSERT_TRUE(committed([&] { DbUpdate(meanwhile); }));
    messages.expect(kLocked);
    click(card, "save");
    EXPECT_EQ(textOf(card, "firstName"), "Поздно");
    // Compares the whole row, so it would notice even one field written by the refused save.
    EXPECT_EQ(selected(meanwhile, SelectMode::ById).row(), meanwhile.row());
    // The server object ends with this function, so the connection to it is closed first.
    DbDisconnect();
}

TEST_F(Cards, AViewerOnlyLooksAndSearches)
{
    // Replaces the User connection made by the fixture's constructor.
    connectAs(AccessMode::Viewer);
    QWidget& card = openFromRibbon(Command::Clients);
    EXPECT_EQ(enabledButtons(card), "next");
    // Typing into a record has no effect for a viewer, while the fields of a mask do accept text.
    type(card, "surname", "x");
    EXPECT_EQ(textOf(card, "surname"), "Бубенцов");
    click(card, "mask");
    type(card, "surname", "ясен");
    click(card, "search");
    EXPECT_EQ(textOf(card, "firstName"), "Пётр");
}

TEST_F(Cards, AnAddressIsCopiedFromTheList)
{
    QWidget& card = openFromRibbon(Command::Clients);
    const int folded = card.height();
    click(card, "expander");
    EXPECT_GT(card.height(), folded + 150);
    auto& addresses = control<CReportControl>(card, "addresses");
    // Enter on the focused row picks the address. The first call comes before "edit" and must not
    // alter the client; the second, in editing, reaches the database.
    const auto pick = [&] {
        addresses.focusRow(7);
        QTest::keyClick(&addresses, Qt::Key_Return);
    };
    pick();
    EXPECT_EQ(textOf(card, "city"), "Верхнеозёрск");

    click(card, "edit");
    pick();
    screenshot(card, "card-clients-addresses");
    click(card, "save");
    // The address is copied by value: rows 7 and 8 now hold the same data, and neither replaces
    // the other.
    EXPECT_EQ(count("ADRESS_FULL where CITIES_ID=2 and STREETS_ID=4 and HOUSE_NUM='3' and ID in (7, 8)"), 2);
    click(card, "expander");
    EXPECT_EQ(card.height(), folded);
}

TEST_F(Cards, TheFirmLinkOpensTheFirmAndKeepsTheEdits)
{
    QWidget& card = editedClient();
    // The click does not return until the firm's card is closed, so that card is handled from the
    // second lambda.
    inModalWindow([&] { click(card, "firmLink"); },
                  [](QWidget& firm) {
                      EXPECT_EQ(firm.windowTitle(), "Фирма-клиент [ 1 из 1 ]");
                      click(firm, "edit");
                      type(firm, "name", "Извоз");
                      click(firm, "save");
                      click(firm, "close");
                  });
    EXPECT_EQ(textOf(card, "firm") + textOf(card, "firstName"), "ИзвозПравка");
    click(card, "save");
    // The client still points to firm 1, so the firm was renamed in place and not added as a new
    // one.
    EXPECT_EQ(count("CLIENTS where ID=2 and F_NAME='Правка' and FIRM_CLIENT_ID=1"), 1);
}

} // namespace
