// Written as an ordinary user, so that a missing grant shows.

#include "db/blobs.h"
#include "db/settings.h"
#include "db/tables/acts.h"
#include "db/tables/calculation_details.h"
#include "db/tables/calculations.h"
#include "db/tables/contracts.h"
#include "db/tables/named_lists.h"
#include "db/tables/people.h"
#include "db/tables/vehicles.h"
#include "db/tables/work_rates.h"
#include "db/tables/works.h"
#include "support/database_test.h"

namespace {

using testing::ElementsAre;

// Mixes Cyrillic, the letter ё, the № sign and single quotes, so one value shows both a lossy
// character conversion and text pasted unescaped into an SQL literal, where a quote would end the
// string early.
constexpr auto kText = "Ёж № 1 'ё'";

// The helpers write through the table classes in a committed transaction, then check the result by
// reading it again or by plain SQL counts. The SQL route matters because a mistake shared by a
// class's reading and writing would cancel out if only the class itself were asked.
class DocumentTables : public DatabaseTest {
protected:
    DocumentTables() { connectAs(AccessMode::User); }

    // Takes the table by value and hands the copy back after the insert, so the caller's object
    // keeps its old ID unless it assigns the result. A failed commit is recorded but does not stop
    // the test.
    template <class TableClass>
    static TableClass inserted(TableClass table)
    {
        EXPECT_TRUE(committed([&] { DbInsert(table); }));
        return table;
    }

    // Loads one row by its ID. An ID with no row yields a table with default values, which the
    // acts test relies on when it asks for 999.
    template <class TableClass>
    static TableClass document(qint64 id)
    {
        TableClass table;
        table.ID = id;
        return selected(table);
    }

    /// Whether two rows agree in every column that the table has, bar the ID: so a column that a table class
    /// forgot shows too.
    void expectCopied(const QString& table, qint64 original, qint64 copy)
    {
        // The column list comes from Firebird's system table rather than from the class. The
        // comparison is on the stored name, so the table name must have the same case as in the
        // database.
        for (const QString& field : column<QString>("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where "
                                                    "RDB$FIELD_NAME<>'ID' and RDB$RELATION_NAME='" +
                                                    table + "'")) {
            // Joins the two rows and counts 1 only if both exist and agree in this column; a
            // missing row gives 0, like a difference. Appending '' turns every type into text, and
            // coalesce makes null equal to empty text, though null and 0 still differ ('' against
            // '0').
            EXPECT_EQ(count(QString("%1 A, %1 B where A.ID=%2 and B.ID=%3 and coalesce(A.%4||'', '') = "
                                    "coalesce(B.%4||'', '')")
                                .arg(table)
                                .arg(original)
                                .arg(copy)
                                .arg(field)),
                      1)
                << (table + '.' + field).toStdString();
        }
    }

    /// Reads the rows and inserts each again.
    template <class TableClass>
    void expectRoundTrip(TableClass table)
    {
        const auto rows = selected(table).Rows;
        // Without rows the loop below would pass without checking anything. The assertion leaves
        // only this helper, so the caller goes on to its next table.
        ASSERT_FALSE(rows.empty()) << table.TableName.toStdString();
        // Three rows at most are copied, which bounds the number of inserts and per-column queries
        // for large tables.
        for (int i = 0; i < std::min(rows.size(), 3); ++i) {
            table.row() = rows[i];
            expectCopied(table.TableName, rows[i].ID, inserted(table).ID);
        }
    }

    /// Changes the first row, deletes the second and adds a copy of the first, as a card's save does.
    template <class TableClass, class Text>
    void expectSavedByState(const TableClass& table, Text text)
    {
        auto rows = selected(table).Rows;
        ASSERT_GE(rows.size(), 2) << table.TableName.toStdString();
        // The copy is taken before the first row is edited, so it keeps the old text and the two
        // rows can be told apart afterwards.
        rows.append(rows[0]).RowState = RowState::New;
        rows[0].*text = kText;
        rows[0].MarkChanged();
        rows.markDeleted(rows[1]);
        ASSERT_TRUE(committed([&] { saveRows(table, rows); }));
        // Brings the list in memory to its state after a save. For the comparison below to hold,
        // the deleted row must be gone from it and the new row must carry the ID it was stored
        // under.
        rows.ResetRowStates();

        using Row = typename TableClass::Row;
        const auto stored = selected(table).Rows;
        EXPECT_EQ(valuesOf(stored, &Row::ID), valuesOf(rows, &Row::ID));
        EXPECT_EQ(valuesOf(stored, text), valuesOf(rows, text));
    }
};

TEST_F(DocumentTables, EveryColumnSurvivesACopy)
{
    // An ordinary insert sets its own creator and blanks MODIFY_USER, as the stamping test below
    // shows, so equality in those columns needs the import mode. The comma operator sets the mode
    // and then returns the table.
    const auto importing = [](auto table) { return table.Mode = DocumentMode::Import, table; };
    // A forgotten column that is null in the source is null in the copy too and would go
    // unnoticed, so these are filled first. Neighbouring columns get different numbers, such as 3,
    // 4, 5 and 6, so that swapped ones show.
    execute(
        "update AKTS set MODIFY_DATE='2020-01-02 03:04:05', MODIFY_USER='X', RACK_NUM='ё№', NOTE='n';"
        "update CONCLUSIONS set MODIFY_DATE='2020-01-02 03:04:05', MODIFY_USER='X', HIDE_INCL=1, IZNOS_P3=3,"
        " IZNOS_P4=4, COST_DOP_KOMPL=5, COST_ECON_USTAR=6;"
        "update CONCL_PARTS set COST_MANUAL=1, NAME_MANUAL='ё', KOL=3, KWEAR=7, IZNOS_CALCTYPE=2, IZNOS_P1=1,"
        " IZNOS_P2=2, IZNOS_P3=3, IZNOS_P4=4;"
        "update CONCL_MATS set COST_MANUAL=1; update AKTS_WORKS set COST_WORK=2, NAME_USER='№'");
    expectRoundTrip(importing(_AKTS()));
    expectRoundTrip(importing(_CONCLUSIONS()));
    expectRoundTrip(_WORKS(kActWorksTable, 1));
    // Takes the lowest calculation that has works at all, so the selection cannot be empty while
    // the table holds any linked row.
    expectRoundTrip(_WORKS(kCalculationWorksTable, value("select min(CONCLUSIONS_ID) from CONCL_WORKS")));
    expectRoundTrip(_AKTS_DAMAGES({.AKTS_ID = 1}));
    _CONCL_PARTS parts;
    _CONCL_MATS materials;
    parts.CONCL_ID = materials.CONCL_ID = 1;
    expectRoundTrip(parts);
    expectRoundTrip(materials);
    expectRoundTrip(_CONCL_MOD_COST({.CONCL_ID = 1}));
    expectRoundTrip(_PERSONS(kClientsTable));
    expectRoundTrip(_PERSONS(kExpertsTable));
    expectRoundTrip(_FIRMS(kClientFirmsTable));
    expectRoundTrip(_ADRESS_FULL());
    expectRoundTrip(_DOGOVORS());
    expectRoundTrip(_MONEY());
    expectRoundTrip(_MATERIALS());
    expectRoundTrip(_GROUP_WORKS_PROFILE());
}

TEST_F(DocumentTables, ChildRowsAreSavedByTheirState)
{
    expectSavedByState(_WORKS(kActWorksTable, 1), &__WORKS::NAME_USER);
    expectSavedByState(_AKTS_DAMAGES({.AKTS_ID = 1}), &__AKTS_DAMAGES::ACTION);
    expectSavedByState(_AKTS_PHOTOS({.AKTS_ID = 1}), &__AKTS_PHOTOS::NOTE);
    expectSavedByState(_CONCL_MOD_COST({.CONCL_ID = 1}), &__CONCL_MOD_COST::SOURCE);
    _CONCL_PARTS parts;
    _CONCL_MATS materials;
    parts.CONCL_ID = materials.CONCL_ID = 1;
    expectSavedByState(parts, &__CONCL_PARTS::NAME_MANUAL);
    expectSavedByState(materials, &__CONCL_MATS::PART_NAME);
}

TEST_F(DocumentTables, ActsAreStampedAndEmptyValuesAreNull)
{
    _AKTS act;
    act.AKT_NUM = kText;
    // An insert must discard this value: the query below expects MODIFY_USER to be empty.
    act.MODIFY_USER = "stale";
    act = inserted(act);
    const QString stored = QString("AKTS where ID=%1 and ").arg(act.ID);
    // Timestamps subtract in days, so 0.01 allows about 14 minutes since the insert. Unset links
    // and dates must be null, while MOD_MOD_ID is stored as 0 and unset text as ''.
    EXPECT_EQ(count(stored +
                    "CREATE_USER='TEST_USER' and CREATE_DATE > current_timestamp - 0.01 and "
                    "MODIFY_DATE is null and MODIFY_USER='' and COLORS_ID is null and OWNER_ID is null "
                    "and MOD_MOD_ID=0 and AKT_DATE is null and AKT_TIME is null and PLACE=''"),
              1);
    EXPECT_EQ(document<_AKTS>(act.ID).row(), act.row());

    // The forged creator must not reach the table, since the count after the update still expects
    // TEST_USER. The tiny ACT_PROBEG must survive as more than zero, not be rounded away.
    act.CREATE_USER = "forged";
    act.ACT_PROBEG = 0.0001;
    EXPECT_NE(document<_AKTS>(act.ID).row(), act.row());
    ASSERT_TRUE(committed([&] { DbUpdate(act); }));
    EXPECT_EQ(count(stored + "CREATE_USER='TEST_USER' and MODIFY_USER='TEST_USER' and ACT_PROBEG>0"), 1);
    EXPECT_EQ(document<_AKTS>(999).AKT_NUM, "");
}

TEST_F(DocumentTables, DeletesCascadeOrAreRefused)
{
    _AKTS act = document<_AKTS>(1);
    EXPECT_EQ(act.ConclCount, 1);
    // The trial is refused while the act still has its calculation. The list of acts without one
    // therefore holds only 4 and 5.
    EXPECT_FALSE(DbTrialDelete(act, ""));
    EXPECT_THAT(
        valuesOf(selected(_ID_NAME("AKTS", "AKT_NUM"), NamesMode::WithoutCalculation).Rows, &__ID_NAME::ID),
        ElementsAre(4, 5));

    _CONCLUSIONS calculation = document<_CONCLUSIONS>(1);
    // The calculation goes first because it blocks the act's deletion, and && skips the act if
    // that step fails. Photographs and parts are not deleted here by name, so their absence
    // afterwards comes from the cascade.
    ASSERT_TRUE(committed([&] { DbDelete(calculation) && DbDelete(act); }));
    EXPECT_EQ(count("AKTS_PHOTOS where AKTS_ID=1") + count("CONCL_PARTS where CONCL_ID=1"), 0);
}

TEST_F(DocumentTables, CalculationsCompareWhatTheUserEdits)
{
    const __CONCLUSIONS stored = document<_CONCLUSIONS>(1).row();
    _CONCLUSIONS edited(stored);
    // A wear difference of 0.0009 still compares as equal. The later 0.001 brings the total to
    // 0.0019, which must count as an edit, so the tolerance lies between the two.
    edited.WearBlock.Wear += 0.0009;
    // GetCategoryTotal returns a reference, so it can be assigned. None, Replacement and the value
    // 6 share one total, hence the 5 read back through each, while Painting keeps its own. Totals
    // and MODIFY_USER take no part in the comparison.
    edited.CalcTotals.UTS = edited.GetCategoryTotal(WorkCategory::None) = 5;
    edited.MODIFY_USER = "X";
    EXPECT_EQ(edited.row(), stored);
    EXPECT_EQ(edited.GetCategoryTotal(WorkCategory::Replacement), 5);
    EXPECT_EQ(edited.GetCategoryTotal(static_cast<WorkCategory>(6)), 5);
    EXPECT_EQ(edited.GetCategoryTotal(WorkCategory::Painting), 0);
    edited.WearBlock.Wear += 0.001;
    EXPECT_NE(edited.row(), stored);
    ASSERT_TRUE(committed([&] { DbUpdate(edited); }));
    EXPECT_EQ(document<_CONCLUSIONS>(1).WearBlock.Wear, edited.WearBlock.Wear);
}

TEST_F(DocumentTables, AnActsWorkEditedElsewhereGoesBackToTheAct)
{
    __WORKS work = selected(_WORKS(kActWorksTable, 1)).Rows[0];
    EXPECT_EQ(work.GetDisplayState(), WorkDisplayState::FromAct);
    // Both norms are set to 99, but the update may write only NORM. The stored NORM_BASE has to
    // keep its old value, so the final count finds exactly one row where the two differ.
    work.NORM = work.NORM_BASE = 99;
    work.MarkChanged();
    EXPECT_EQ(work.GetDisplayState(), WorkDisplayState::Changed);
    // Built from the row alone, with no table name given, yet the update must land in AKTS_WORKS.
    _WORKS table(work);
    ASSERT_TRUE(committed([&] { DbUpdate(table); }));
    EXPECT_EQ(count("AKTS_WORKS where NORM=99 and NORM_BASE<>99"), 1);
}

TEST_F(DocumentTables, PicturesAreStoredKeptOrRefused)
{
    // The length is given because the data contains zero bytes: 4 + 2 + 4 = 10. Without it the
    // array would end after PNG.
    const QByteArray picture("\x89PNG\0\0tail", 10);
    const auto blobOf = [](const QString& sql, qint64 id) {
        const CTransactionGuard guard(fb::Access::Read);
        return LoadQueryBlob(sql, id);
    };
    // Runs four cases in order: no file stores no picture, a file stores its bytes, an empty path
    // on update keeps them, and an unreadable path fails the save. The last line confirms that the
    // failed writes left the stored picture alone.
    const auto check = [&](auto table, auto file, const QString& sql) {
        EXPECT_FALSE(blobOf(sql, inserted(table).ID));
        table.*file = writeScratchFile("picture.png", picture);
        table = inserted(table);
        table.*file = "";
        EXPECT_TRUE(committed([&] { DbUpdate(table); }));
        table.*file = scratchPath("moved.png");
        for (const auto write : {DbUpdate, DbInsert}) {
            // Each write gets its own copy, so nothing it changes in the row can affect the next
            // attempt or the ID used in the final check.
            auto copy = table;
            messages.expect("Не удалось прочитать файл.");
            EXPECT_FALSE(committed([&] { write(copy); }));
        }
        EXPECT_EQ(blobOf(sql, table.ID), picture);
    };
    check(_FIRMS(kValuerFirmsTable), &__FIRMS::LogoFile, "select LOGO from FIRM_EXE where ID=?");
}

TEST_F(DocumentTables, PhotographsAreStoredFromTheirBytes)
{
    const QString sql = "select PHOTO from AKTS_PHOTOS where ID=?";
    const auto blobOf = [&](qint64 id) {
        const CTransactionGuard guard(fb::Access::Read);
        return LoadQueryBlob(sql, id);
    };
    _AKTS_PHOTOS photo({.AKTS_ID = 4});
    EXPECT_FALSE(blobOf(inserted(photo).ID));
    photo.Photo = QByteArray("\xff\xd8\0jpeg", 7);
    photo = inserted(photo);
    // Empty bytes on an update mean that the stored photograph stays, so a note can be changed
    // without loading the picture. Non-empty bytes replace it, as the second update shows.
    photo.Photo.clear();
    photo.NOTE = "описание";
    ASSERT_TRUE(committed([&] { DbUpdate(photo); }));
    EXPECT_EQ(blobOf(photo.ID), QByteArray("\xff\xd8\0jpeg", 7));
    photo.Photo = "other";
    ASSERT_TRUE(committed([&] { DbUpdate(photo); }));
    EXPECT_EQ(blobOf(photo.ID), "other");
}

TEST_F(DocumentTables, EquipmentAndReplacedPartsAreLinksOfOneAct)
{
    // A new act has no links yet, so the lists below contain only what this test adds.
    const qint64 actId = inserted(_AKTS()).ID;
    const auto catalogue = selected(_EXTRAS()).Rows;
    _EXTRAS extra(actId);
    _REPLACE_PARTS part({.AKTS_ID = actId});
    ASSERT_TRUE(committed([&] {
        for (const int i : {0, 1}) {
            extra.ID = catalogue[i].ID;
            part.PARTS_ID = 1001 + i;
            DbInsert(extra) && DbInsert(part);
        }
        // After the loop both objects still describe the second pair, so this removes the links to
        // catalogue[1] and part 1002. The part is then pointed back at 1001 to date the remaining
        // link.
        DbDelete(extra) && DbDelete(part);
        part.PARTS_ID = 1001;
        part.REPLACE_DATE = QDate(2020, 5, 6);
        DbUpdate(part);
    }));
    EXPECT_THAT(valuesOf(selected(_EXTRAS(actId)).Rows, &__EXTRAS::NAME), ElementsAre(catalogue[0].NAME));
    // Deleting through an act must remove the link only; the catalogue keeps its size.
    EXPECT_EQ(count("EXTRAS"), catalogue.size());

    const __PARTS listed = selected(_PARTS({.ID = 1001}), PartsMode::One).row();
    const auto replaced = selected(part).Rows;
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced[0].REPLACE_DATE, QDate(2020, 5, 6));
    EXPECT_EQ(replaced[0].PartName, listed.NAME);
    EXPECT_EQ(replaced[0].PartNumber, joinPartNumber(listed.CHNMOD, listed.CHN, listed.CHNSYF));
}

TEST_F(DocumentTables, SalvageItemsAndHourRatesAreReplaced)
{
    _CONCL_GODN_OSTAT salvage(3);
    // The second row is marked deleted and must not be stored. Reading back the single factor 0.5
    // also shows that the save replaces whatever the calculation had before.
    salvage.Rows = {{{}, 4, 1.5, 0.5}, {{RowState::Deleted}, 5, 1, 1}};
    _GROUP_WORKS_CONCL_MONEY rate({.CONCLUSIONS_ID = 3, .GROUP_WORKS_ID = 2, .COST = 777});
    // Leaves no rate for group 1, so saving 555 has to add a row rather than change one. The
    // result comes back in group order, 555 for group 1 before 777 for group 2.
    execute("delete from GROUP_WORKS_CONCL_MONEY where CONCLUSIONS_ID=3 and GROUP_WORKS_ID<>2");
    ASSERT_TRUE(committed([&] {
        DbUpdate(salvage) && DbUpdate(rate);
        rate.GROUP_WORKS_ID = 1;
        rate.COST = 555;
        DbUpdate(rate);
    }));
    EXPECT_THAT(valuesOf(selected(_CONCL_GODN_OSTAT(3)).Rows, &__CONCL_GODN_OSTAT::KOEF), ElementsAre(0.5));
    EXPECT_THAT(valuesOf(selected(rate).Rows, &__GROUP_WORKS_CONCL_MONEY::COST), ElementsAre(555, 777));

    // Makes each rate reveal its origin: 11 is 10*1+1, so profile 1 and MONEY_ID 1. Only group 1
    // keeps a row, and the other four groups must still be listed, with a rate of 0.
    execute("delete from GROUP_WORKS_MONEY where GROUP_WORKS_ID>1; update GROUP_WORKS_MONEY set "
            "COST_0=10*PROFILE_ID+MONEY_ID");
    rate.CONCLUSIONS_ID = rate.MONEY_ID = 1;
    EXPECT_THAT(valuesOf(selected(rate, HourRatesMode::OfProfile).Rows, &__GROUP_WORKS_CONCL_MONEY::COST),
                ElementsAre(11, 0, 0, 0, 0));
}

TEST_F(DocumentTables, SalvageSharesDependOnDriveAndDoors)
{
    const auto items = selected(_GODN_OSTAT()).Rows;
    // Each case is item, drive, doors and expected percent. Pairs vary one input at a time: item 1
    // gives 30 with four doors and 32 with three, and item 18 gives 11 for drive 3 but 0 for drive
    // 2.
    const std::tuple<int, int, int, double> cases[] = {{1, 1, 4, 30},  {1, 1, 3, 32}, {14, 1, 4, 6},
                                                       {14, 2, 4, 5},  {15, 3, 4, 0}, {17, 3, 4, 0},
                                                       {18, 3, 4, 11}, {18, 2, 4, 0}};
    for (const auto& [id, drive, doors, percent] : cases)
        EXPECT_EQ(items.GetById(id)->GetPercent(drive, doors), percent) << id << ' ' << drive;
}

TEST_F(DocumentTables, TypedNamesBecomeRowsOnceOrFailTheSave)
{
    _ADRESS_FULL address({.CityName = "Ёлкино", .HOUSE_NUM = "№ 5"});
    EXPECT_FALSE(address.IsEmpty());
    // An ID alone does not make an address filled in; the city and house typed above do.
    EXPECT_TRUE(__ADRESS_FULL{.ID = 3}.IsEmpty());
    _FIRMS firm(kValuerFirmsTable);
    _PERSONS expert(kExpertsTable, {.S_NAME = "Новиков", .PostName = "Стажёр"});
    ASSERT_TRUE(committed([&] {
        // The address has no ID yet, so this update has to create the row and fill in the ID that
        // the firm takes next. The same holds along the chain: the expert needs the firm's ID.
        DbUpdate(address);
        firm.ADRESS_FULL_ID = address.ID;
        DbInsert(firm);
        expert.FirmId = firm.ID;
        // Saving the expert and the address a second time must find the post and city created the
        // first time. The count of 2 below is one of each, with no duplicates.
        DbInsert(expert) && DbUpdate(expert) && DbUpdate(address);
    }));
    EXPECT_EQ(count("POSTS where NAME='Стажёр'") + count("CITIES where NAME='Ёлкино'"), 2);
    EXPECT_EQ(selected(expert, SelectMode::ById).row(), expert.row());
    // The mode decides whose ID is passed: here the expert's, then the firm's. An owner that does
    // not exist gives an empty address.
    EXPECT_EQ(selected(_ADRESS_FULL({.ID = expert.ID}), AddressMode::OfExpertsFirm).CityName, "Ёлкино");
    EXPECT_EQ(selected(_ADRESS_FULL({.ID = firm.ID}), AddressMode::OfValuerFirm).HOUSE_NUM, "№ 5");
    EXPECT_TRUE(selected(_ADRESS_FULL({.ID = 999}), AddressMode::OfClient).IsEmpty());

    // The client's post is a new name, so the insert must first write to POSTS. When that is
    // refused the whole save fails, and no client without a post may remain.
    refuseWrites("POSTS");
    _PERSONS client(kClientsTable, {.S_NAME = "Неудачин", .PostName = "Водитель-испытатель"});
    messages.expect(kRefusedWrite);
    EXPECT_FALSE(committed([&] { DbInsert(client); }));
    EXPECT_EQ(count("CLIENTS where S_NAME='Неудачин'"), 0);
}

TEST_F(DocumentTables, TemplatesAreListedByPosition)
{
    // Replaces the ordinary user's connection made by the fixture, for the writes to REPORTS
    // below.
    connectAs(AccessMode::Admin);
    execute("delete from REPORTS");
    _REPORTS first = inserted(_REPORTS({.TYPE = 1, .POS = 0, .NAME = "a"}));
    _REPORTS gone = inserted(_REPORTS({.POS = 1, .NAME = "gone"}));
    inserted(_REPORTS({.TYPE = 2, .POS = 2, .NAME = kText}));
    // Position 3 moves this template behind the one at 2, so kText is listed first. The type of 0
    // must not be stored: the list still shows 1.
    first.POS = 3;
    first.TYPE = 0;
    ASSERT_TRUE(committed([&] { DbUpdate(first) && DbDelete(gone); }));
    const auto rows = selected(_REPORTS()).Rows;
    EXPECT_THAT(valuesOf(rows, &__REPORTS::NAME), ElementsAre(kText, "a"));
    EXPECT_THAT(valuesOf(rows, &__REPORTS::TYPE), ElementsAre(2, 1));
}

TEST(MaterialRows, AreOrderedByTheBytesOfThePartName)
{
    CVectorOfPtr<__CONCL_MATS> rows;
    for (const char* name : {"капот", "Капот", "ёмкость", "Zz", ""})
        rows.append({}).PART_NAME = name;
    rows.sort(LessByPartName);
    // This is the byte order of windows-1251, where ё is B8, К is CA and к is EA. By Unicode code
    // points ё would come last, so a plain string comparison would fail here.
    EXPECT_THAT(valuesOf(rows, &__CONCL_MATS::PART_NAME), ElementsAre("", "Zz", "ёмкость", "Капот", "капот"));
}

// Runs the same reads against each older database structure, with the structure version as the
// test parameter.
class OlderStructure : public DatabaseTest, public testing::WithParamInterface<int> {
protected:
    template <class TableClass>
    static TableClass read(TableClass table)
    {
        // The version must be set before the select, since it tells the table class which columns
        // it may ask for.
        table.Version = GetParam();
        return selected(table);
    }
};

TEST_P(OlderStructure, IsReadWithoutTheLaterColumns)
{
    const int version = GetParam();
    // Values are written while the current columns still exist. They differ from the defaults, so
    // a column that was read can be told from one that was skipped.
    execute("update CONCL_PARTS set KOL=4, KWEAR=12; update CONCLUSIONS set METODIK=2, GO_K_Z=0.6");
    // Read before the downgrade, as the reference for the clients read from the older structure at
    // the end.
    const auto clients = selected(_PERSONS(kClientsTable)).Rows;
    downgrade(version);

    EXPECT_EQ(GetSettingsVersion(), version);
    EXPECT_EQ(GetSettingsBuild(), 2110);
    _AKTS act;
    _CONCLUSIONS calculation;
    _CONCL_PARTS parts;
    act.ID = calculation.ID = parts.CONCL_ID = 1;
    EXPECT_EQ(read(act).ENGINE_ID != 0, version >= 2102);
    EXPECT_EQ(read(calculation).GO_K_Z, version >= 2102 ? 0.6 : 0);
    EXPECT_EQ(read(calculation).METODIK, 0);
    // The stored 4 is not read in any of the three versions, so the quantity falls back to 1.
    // METODIK likewise gives 0 instead of 2.
    EXPECT_EQ(read(parts).Rows[0].KOL, 1);
    // Wear is read from 2101 on: 0 for version 2100, and 12 for 2101 and 2102.
    EXPECT_EQ(read(parts).Rows[0].WearBlock.Wear, version >= 2101 ? 12 : 0);
    EXPECT_EQ(read(_CONCL_GODN_OSTAT(3)).Rows.empty(), version < 2102);
    EXPECT_EQ(read(_CONVERT_COST()).Rows.empty(), version < 2102);
    EXPECT_EQ(read(_MOD_MOD()).Rows.GetById(1)->DOORS_CNT != 0, version >= 2102);
    EXPECT_FALSE(read(_PARTS({.ID = 1})).Rows.empty());
    EXPECT_EQ(read(_ITEM_MONEY(kPartPricesTable, {.ITEM_ID = 1001})).SOURCE_OR_PROFILE_ID != 0,
              version >= 2102);
    // The order of the clients may differ between structures, so only the set of rows is compared.
    EXPECT_TRUE(std::ranges::is_permutation(read(_PERSONS(kClientsTable)).Rows, clients));
    EXPECT_EQ(read(_PERSONS(kExpertsTable)).PERSONS_ID != 0, version == 2100);
}

// The expectations change at 2101 and at 2102, so these three values cover both sides of each
// step.
INSTANTIATE_TEST_SUITE_P(Structures, OlderStructure, testing::Values(2100, 2101, 2102));

} // namespace
