/*
 * Checks acts and calculations as whole documents: computed on loading, saved in all their tables
 * or in none, priced, validated and found by a mask. The fixture holds one item of each kind,
 * which the tests load or create, edit through its record and save again. expectWholeOrNothing
 * makes the server refuse one table after another before the save that must succeed. A calculation
 * draws its works and prices from an act, so the act is loaded and set as its parent before
 * NewRecord. The date tests also move this process to another time zone, to show that the server's
 * day counts too.
 */
#include "common/numbers.h"
#include "db/settings.h"
#include "documents/act_item.h"
#include "documents/calculation_item.h"
#include "documents/navigator.h"
#include "support/database_test.h"


#include <ctime>

namespace {

using testing::ElementsAre;

class Documents : public DatabaseTest {
protected:
    // Connects with a user's rights, so that the saves are also held to what the server lets a
    // user write.
    Documents() { connectAs(AccessMode::User); }

    /// A complex and one of its operations.
    static void addComplex(CVectorOfPtr<__WORKS>& works)
    {
        const __WORKS& root = works.append({__KOMPLEX{.ID = 1013, .NAME = "корень"}, nullptr, 0, nullptr});
        // The child points to its parent because neither has an ID yet. The address comes from the
        // row that append returned, so it must outlast this second append.
        works.append({__KOMPLEX{.ID = 1037, .NAME = "ветвь"}, nullptr, 0, &root});
    }

    // Joins each child to its parent by the stored ID, which shows that the pointer held in memory
    // became a PARENT_WORK_ID on saving.
    qint64 linkedOperations(const QString& table)
    {
        return count(
            QString("%1 C join %1 P on P.ID=C.PARENT_WORK_ID where C.NAME='ветвь' and P.NAME='корень'")
                .arg(table));
    }

    std::vector<qint64> rowCounts(const QStringList& tables)
    {
        return valuesOf(tables, [&](const QString& table) { return count(table); });
    }

    /// Fails the save in each table in turn: nothing may change, in the database or in the item.
    template <class Item>
    void expectWholeOrNothing(Item& item, const QStringList& tables)
    {
        const auto before = rowCounts(tables);
        const auto edits = item.record;
        const CardItemMode mode = item.mode();
        const auto save = [&] {
            return mode == CardItemMode::New ? item.InsertRecord() : item.UpdateRecord();
        };
        // Each table listed must be one that this save really writes to; with another, nothing is
        // refused, the save succeeds and the check fails.
        for (const QString& table : tables) {
            SCOPED_TRACE(table.toStdString());
            refuseWrites(table);
            messages.expect(kRefusedWrite);
            EXPECT_FALSE(save());
            allowWrites(table);
            EXPECT_EQ(rowCounts(tables), before);
            EXPECT_TRUE(item.mode() == mode && item.record == edits);
            // IDs and states are also compared on their own: one left behind by the failed save
            // could make the next try update a row that was never stored.
            EXPECT_EQ(valuesOf(item.record.works, &__WORKS::ID), valuesOf(edits.works, &__WORKS::ID));
            EXPECT_EQ(valuesOf(item.record.works, &__WORKS::RowState),
                      valuesOf(edits.works, &__WORKS::RowState));
        }
        ASSERT_TRUE(save());
        EXPECT_FALSE(item.HasChangedRows());
    }

    static std::vector<qint64> found(CCardDataItem& item)
    {
        CCardNavigator(item).search();
        std::vector<qint64> ids;
        ids.reserve(item.listSize());
        for (int i = 0; i < item.listSize(); ++i)
            ids.push_back(item.listId(i));
        return ids;
    }

    CAktCardItem act;
    CConclCardItem calculation;
};

TEST_F(Documents, TheWorkedCalculationIsComputedOnLoading)
{
    execute(readFile(sourcePath("tests/support/worked_calculation.sql")));
    ASSERT_TRUE(calculation.LoadRecord(900));
    const __CONCLUSIONS& concl = calculation.record.concl;
    // Some figures check one another: 1 320, 1 980 and 3 960 add up to the 7 260 of row 420, and
    // with 17 442 and 2 079 that makes the 26 781 of row 453.
    const std::pair<double, QString> figures[] = {
        {concl.GetCategoryTotal(WorkCategory::Replacement), "1 320,00"},
        {concl.GetCategoryTotal(WorkCategory::Repair), "1 980,00"},
        {concl.GetCategoryTotal(WorkCategory::Painting), "3 960,00"},
        {GetSummaryValue(concl, 420), "7 260,00"},
        {GetSummaryValue(concl, 433), "17 442,00"},
        {GetSummaryValue(concl, 431), "12 522,05"},
        {GetSummaryValue(concl, 440), "2 079,00"},
        {GetSummaryValue(concl, 453), "26 781,00"},
        {GetSummaryValue(concl, 451), "21 861,05"},
        {concl.CalcTotals.UTS, "4 574,93"},
        {concl.CalcTotals.MARKET_VALUE_CMP, "303 000,00"},
        {concl.CalcTotals.MARKET_VALUE_COST, "275 105,55"},
        {concl.GO_K_OP, "0,75"},
        {concl.CalcTotals.GODN_OSTAT_VALUE, "60 243,75"},
    };
    // Compared as formatted text, so that the last binary digits of a double do not matter.
    for (const auto& [value, text] : figures)
        EXPECT_EQ(FormatNumber(value, kMoneyDecimals), text);
}

TEST_F(Documents, AnActIsSavedWholeOrNotAtAll)
{
    act.NewRecord();
    ActRecord& record = act.record;
    record.act.AKT_NUM = "новый";
    addComplex(record.works);
    record.extras.append({{RowState::New}, 1});
    record.replacedParts.append({{RowState::New}, 0, 1001});
    record.damages.append({{RowState::New}});
    record.photos.append({.Photo = "bytes"}).RowState = RowState::New;
    const QStringList tables{"AKTS",          "AKTS_WORKS",  "AKTS_EXTRAS",
                             "REPLACE_PARTS", "AKTS_PHOTOS", "AKTS_DAMAGES"};
    const auto before = rowCounts(tables);
    expectWholeOrNothing(act, tables);
    EXPECT_EQ(linkedOperations("AKTS_WORKS"), 1);
    EXPECT_EQ(act.listRows[0].CREATE_USER, "TEST_USER");

    // A stored photograph keeps its picture, and a new operation outlives its deleted complex.
    act.setMode(CardItemMode::Edit);
    record.photos[0].MarkChanged();
    record.works.append({__KOMPLEX{.ID = 1054}, nullptr, 0, &record.works[0]});
    record.works[0].RowState = record.extras[0].RowState = record.replacedParts[0].RowState =
        record.damages[0].RowState = RowState::Deleted;
    expectWholeOrNothing(act, tables);
    ASSERT_TRUE(act.LoadRecord(act.GetID()));
    // Both remaining operations pointed to the deleted complex, so both now have no parent.
    EXPECT_THAT(valuesOf(record.works, &__WORKS::PARENT_WORK_ID), ElementsAre(0, 0));
    EXPECT_TRUE(record.extras.empty() && record.replacedParts.empty() && record.damages.empty());

    ASSERT_TRUE(act.IsDeletable() && act.DeleteRecord());
    EXPECT_EQ(rowCounts(tables), before);
}

TEST_F(Documents, ANewCalculationTakesTheActsWorksAndTodaysPrices)
{
    execute(
        "update SETTINGS set KOEF_PARTS=1.05, METODIK=1, PROFILE_ID=1;"
        "delete from AKTS_WORKS where AKTS_ID=4;"
        "update AKTS set MOD_MOD_ID=1, COLORS_ID=5, PRODUCE_DATE='2010-01-01', DTP_DATE='2016-01-01' where "
        "ID=4;"
        "insert into AKTS_WORKS (ID, AKTS_ID, KOMPLEX_ID, PARTS_ID, WORK_NUM_ID, NORM, NORM_BASE, PART_NAME)"
        " values (9001, 4, 1025, 1016, 30, 2, 2, 'Бампер')");
    // The settings are cached, so the SQL above could go unnoticed without this.
    invalidateSettings();
    ASSERT_TRUE(act.LoadRecord(4));
    calculation.SetParentAkt(&act);
    calculation.NewRecord();

    Calculation& record = calculation.record;
    EXPECT_TRUE(record.concl.AKTS_ID == 4 && record.concl.K_UNITS == 1.05 && record.concl.METODIK == 1);
    EXPECT_EQ(record.concl.K_WORK, 1.08);
    EXPECT_EQ(record.concl.K_METAL, value<double>("select KOEFF from COLORS where ID=5"));
    EXPECT_EQ(record.concl.MOD_MOD_COST,
              value<double>("select COST_0 from MOD_MOD_MONEY where MOD_MOD_ID=1 and MONEY_ID=1"));
    // One work of NORM 2, times the 1.08 of K_WORK, times the price of its group.
    EXPECT_DOUBLE_EQ(worksTotal(record.concl),
                     2 * 1.08 *
                         value<double>("select COST_0 from GROUP_WORKS_MONEY where "
                                       "PROFILE_ID=1 and MONEY_ID=1 and GROUP_WORKS_ID=1"));
    EXPECT_EQ(valuesOf(record.parts, &__CONCL_PARTS::COST),
              column<double>("select COST_0 from PARTS_MONEY where PARTS_ID=1016 and MONEY_ID=1"));
    EXPECT_THAT(valuesOf(record.materials, &__CONCL_MATS::PART_NAME),
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each("Бампер")));
    EXPECT_NE(calculation.GetGodnOstatName(1), "");

    record.concl.MONEY_ID = 2;
    record.parts[0].COST_MANUAL = 7;
    ASSERT_TRUE(calculation.RefreshPrices());
    // The price follows the new currency, the one typed by hand stays, and the row is still New,
    // so it will be inserted and not updated.
    EXPECT_TRUE(record.parts[0].COST == 120 && record.parts[0].COST_MANUAL == 7 &&
                record.parts[0].RowState == RowState::New);

    addComplex(record.works);
    record.works[0].NORM = 3;
    // This work came from the act, and its new norm must reach AKTS_WORKS when the calculation is
    // saved.
    record.works[0].MarkChanged();
    record.analogues.append({{RowState::New}});
    record.salvage.append({{RowState::New}, 1, 30, 1});
    record.concl.CALC_GODN_OSTAT = 1;
    expectWholeOrNothing(calculation,
                         {"CONCLUSIONS", "AKTS_WORKS", "CONCL_WORKS", "CONCL_PARTS", "CONCL_MATS",
                          "CONCL_MOD_COST", "GROUP_WORKS_CONCL_MONEY", "CONCL_GODN_OSTAT"});
    EXPECT_EQ(linkedOperations("CONCL_WORKS"), 1);
    EXPECT_EQ(count("AKTS_WORKS where AKTS_ID=4 and NORM=3") +
                  count("CONCLUSIONS where AKTS_ID=4 and GO_K_OP>0.6"),
              2);
    CConclCardItem reloaded;
    ASSERT_TRUE(reloaded.LoadRecord(calculation.GetID()));
    // What was stored must be enough to arrive at the same total on loading.
    EXPECT_DOUBLE_EQ(repairCostWithWear(reloaded.record.concl), repairCostWithWear(record.concl));

    calculation.StartMask();
    EXPECT_THAT(found(calculation), ElementsAre(reloaded.GetID()));
}

TEST_F(Documents, AnotherActReplacesTheStoredRowsOfACalculation)
{
    execute(readFile(sourcePath("tests/support/worked_calculation.sql")));
    ASSERT_TRUE(calculation.LoadRecord(900) && calculation.FillFromAkt(4));
    const double shown = repairCost(calculation.record.concl);
    ASSERT_TRUE(calculation.UpdateRecord() && calculation.LoadRecord(900));
    EXPECT_DOUBLE_EQ(repairCost(calculation.record.concl), shown);
    // A sum of 0 needs both counts to be 0: the rows the calculation had from the earlier act are
    // gone, while that act keeps its own work.
    EXPECT_EQ(count("CONCL_WORKS where CONCLUSIONS_ID=900") + count("CONCL_PARTS where ID=9001"), 0);
    EXPECT_EQ(count("AKTS_WORKS where AKTS_ID=900"), 1);
}

TEST_F(Documents, RequiredFieldsAndFutureDatesAreRefused)
{
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(act.LoadRecord(4) && calculation.LoadRecord(1));
    const std::tuple<CCardDataItem*, QDate*, QString> dates[] = {
        {&act, &act.record.act.DTP_DATE, "Неверная дата ДТП."},
        {&act, &act.record.act.AKT_DATE, "Неверная дата осмотра."},
        {&act, &act.record.act.PRODUCE_DATE, "Неверная дата выпуска АМТС."},
        {&calculation, &calculation.record.concl.CONCL_DATE, "Неверная дата калькуляции."}};
    // Two days ahead is the future for both clocks, even if the server's date is already one day
    // on.
    for (const auto& [item, date, message] : dates) {
        *date = today.addDays(2);
        messages.expect(message);
        EXPECT_EQ(item->IsValid(), Validity::Refused);
        *date = today;
        EXPECT_EQ(item->IsValid(), Validity::Valid);
    }

    act.record.act.AKT_NUM = calculation.record.concl.NUM_CONCL = " ";
    // A lone space counts as empty. Incomplete comes without a message here, unlike Refused above.
    EXPECT_TRUE(act.IsValid() == Validity::Incomplete && calculation.IsValid() == Validity::Incomplete);
    LoginUser = "VELM_TEST";
    // For this login a blank number is accepted, but the two IDs below are still required.
    EXPECT_TRUE(act.IsValid() == Validity::Valid && calculation.IsValid() == Validity::Valid);
    act.record.act.MOD_MOD_ID = calculation.record.concl.AKTS_ID = 0;
    EXPECT_TRUE(act.IsValid() == Validity::Incomplete && calculation.IsValid() == Validity::Incomplete);
}

/// Puts this workstation a day behind the server's clock, as one far west of it, while it lives.
class WhereItIsStillYesterday {
public:
    /// `minutes` of the server's day have gone by.
    WhereItIsStillYesterday(QDate serverDate, qint64 minutes)
        : m_zone(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        // The server's wall time written as if it were UTC, so that its distance from the real UTC
        // is the server's offset.
        const QDateTime serverWall(serverDate, QTime(0, 0).addSecs(minutes * 60), Qt::UTC);
        // Rounded to quarters of an hour, the step of real zones, to absorb the seconds lost since
        // the query. At 10:00 on a server three hours ahead, with 07:00:40 in UTC, 10760 seconds
        // give 11.96, thus 12 quarters or 180 minutes.
        const qint64 serverOffset =
            std::lround(QDateTime::currentDateTimeUtc().secsTo(serverWall) / 900.0) * 15;
        // Behind the server by a whole day at most, and by more than the time of its day.
        const qint64 behind = std::min<qint64>(minutes + 12 * 60, 24 * 60 + serverOffset);
        const qint64 west = behind - serverOffset; // minutes behind UTC, as the variable counts them
        // This can fail late in the day for a server west of UTC: at 21:40 and an offset of -180,
        // behind is at most 1260, less than the 1300 minutes gone.
        EXPECT_TRUE(behind > minutes && west <= 24 * 60) << "no zone is a day behind this server";
        // A POSIX zone counts hours west of Greenwich as positive, so WST+19:00 is 19 hours behind
        // UTC.
        qputenv("TZ", QString("WST+%1:%2").arg(west / 60).arg(west % 60, 2, 10, QChar('0')).toLatin1());
        tzset();
        EXPECT_EQ(QDate::currentDate(), serverDate.addDays(-1));
    }
    ~WhereItIsStillYesterday()
    {
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        tzset();
    }
    Q_DISABLE_COPY_MOVE(WhereItIsStillYesterday)

private:
    QByteArray m_zone;
    // An empty TZ is not the same as none, so a variable that was unset is removed again and not
    // set to nothing.
    bool m_hadZone;
};

TEST_F(Documents, TodayAtTheServerIsNoFutureWhereItIsStillYesterday)
{
    ASSERT_TRUE(act.LoadRecord(4) && calculation.LoadRecord(1));
    const QDate serverToday = value<QDate>("select CURRENT_DATE from RDB$DATABASE");
    // Made after the records and the server's date are read, and kept to the end of the test, as
    // validation and saving must both run under the shifted clock.
    const WhereItIsStillYesterday farWest(serverToday,
                                          value("select extract(hour from CURRENT_TIME) * 60 + "
                                                "extract(minute from CURRENT_TIME) from RDB$DATABASE"));
    act.record.act.DTP_DATE = act.record.act.AKT_DATE = calculation.record.concl.CONCL_DATE = serverToday;
    EXPECT_EQ(act.IsValid(), Validity::Valid);
    EXPECT_EQ(calculation.IsValid(), Validity::Valid);
    EXPECT_TRUE(calculation.UpdateRecord() && act.UpdateRecord());
    EXPECT_EQ(value<QDate>("select CONCL_DATE from CONCLUSIONS where ID=1"), serverToday);

    // A day later than both is the future still.
    calculation.record.concl.CONCL_DATE = act.record.act.AKT_DATE = serverToday.addDays(1);
    messages.expect("Неверная дата калькуляции.");
    EXPECT_EQ(calculation.IsValid(), Validity::Refused);
    messages.expect("Неверная дата осмотра.");
    EXPECT_EQ(act.IsValid(), Validity::Refused);
}

TEST_F(Documents, ActsAreFoundByTheirMask)
{
    act.StartMask();
    EXPECT_EQ(found(act).size(), 5u);
    act.StartMask();
    // Here 0 is a condition and not an empty field, so it narrows five acts to one.
    act.record.act.PROBEG_OK = 0;
    EXPECT_THAT(found(act), ElementsAre(5));

    ASSERT_TRUE(act.LoadRecord(2) &&
                calculation.LoadRecord(2)); // every field of a stored record as a condition
    EXPECT_THAT(found(act), ElementsAre(2));
    calculation.record.concl.WearBlock.Wear = calculation.record.concl.SHOW_RATE =
        0; // have more decimals than a mask
    EXPECT_THAT(found(calculation), ElementsAre(2));
}

} // namespace
