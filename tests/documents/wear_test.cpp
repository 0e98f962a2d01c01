/*
 * Checks the wear formulas and the rules around them: which kinds are offered, what a newly chosen
 * kind starts from, which rows it shows and how a part's wear is stored. An IZNOS_PARAMS block
 * carries the kind, the wear and four parameters whose meaning depends on the kind, while
 * WearFigures carries what is known of the vehicle. CalcWear combines the two into a figure and a
 * message. Literal figures serve until the last test, where readWearFigures takes them from the
 * database.
 */
#include "documents/calculation_item.h"
#include "documents/wear.h"
#include "support/database_test.h"

namespace {

using enum WearKind;
using testing::ElementsAre;

/// A car whose odometer can be trusted: И2 5, Пс 15, 4 years and 80,000 km.
WearFigures car()
{
    // Mileage is in thousands of kilometres, as are the norm and the mileage coefficient. The norm
    // for 4 years is 15 * 4 = 60, so this car has run 20 more than expected.
    return {.annualWear = 5,
            .mileageNorm = 15,
            .ageKoef = 0.05,
            .mileageKoef = 0.0025,
            .age = 4,
            .mileage = 80,
            .minimumTread = 1.6,
            .newCost = 20'000,
            .costBefore = 15'000};
}

// The second member, the wear, starts at 0, so a figure found in a result was calculated and not
// carried over from the block.
IZNOS_PARAMS block(WearKind kind, double p1 = 0, double p2 = 0, double p3 = 0, double p4 = 0)
{
    return {static_cast<short>(kind), 0, p1, p2, p3, p4};
}

struct Case {
    const char* what;
    IZNOS_PARAMS block;
    double wear;
    // An empty message means that the kind must calculate without complaint.
    const char* error = "";
    WearFigures figures = car();
};

TEST(Wear, EachKindGivesItsFigureOrSaysWhatIsMissing)
{
    WearFigures untrusted = car();
    untrusted.odometerTrusted = false;
    WearFigures truck = car();
    truck.minimumTread = 1.0;
    WearFigures farRunning = car();
    farRunning.mileageNorm = 40.5;
    WearFigures noPrices = car();
    noPrices.newCost = noPrices.costBefore = 0;
    WearFigures huge = car();
    // A large negative coefficient makes the exponential overflow, which must end in a message and
    // a wear of 0, not in infinity.
    huge.ageKoef = -1000;

    // By mileage: 5 * 4 = 20, plus 0.25 for each of the 20 thousand above the norm, is 25, and
    // region 3 multiplies it by 1.05 to 26.25. Below the norm each missing thousand takes off 0.1.
    // Components: 100 * (1 - exp(-(0.05 * 3.5 + 0.0025 * 60))) = 27.747. Tyres: (8 - 4.8) / (8 -
    // 1.6) is 50, and the age group adds 15 or 25. Plastic: the exponent is 0.1 a year.
    const Case cases[] = {
        {"own figure", {0, 12.5}, 12.5},
        {"own figure below zero", {0, -5}, -5, "Износ не может быть отрицательным."},
        {"own figure a hair below zero, shown as 0,00", {0, -1e-12}, -1e-12},
        {"by value", block(ByValue), 25},
        {"by value without prices: the later message stands", block(ByValue), 0,
         "Укажите доаварийную стоимость АМТС.", noPrices},
        {"mileage above the norm", block(ByMileage, 4, 80, 3), 26.25},
        {"mileage below the norm", block(ByMileage, 4, 50, 3), (5 * 4 - 1) * 1.05},
        {"odometer not trusted", block(ByMileage, 4, 500, 3), 5 * 4 * 1.05, "", untrusted},
        {"no region", block(ByMileage, 4, 80, 0), 0, "Укажите тип региона эксплуатации."},
        {"a region beyond the table", block(ByMileage, 4, 80, 7), 0, "Укажите тип региона эксплуатации."},
        {"a region index is truncated", block(ByMileage, 4, 80, 6.9), 25 * 1.2},
        {"by depreciation norms", block(ByNorms, 0.4, 10, 4, 80), 4 * 10 + 0.4 * 80},
        {"components", block(Components, 3.5, 60), 27.747265},
        {"components on impossible figures", block(Components, 3.5, 60), 0,
         "Износ не может быть рассчитан по этим данным.", huge},
        {"body", block(Body, 5, 5), 39.346934},
        {"body without the guarantee", block(Body, 5, 0), 0,
         "Укажите срок гарантии от сквозной коррозии кузова производителя."},
        {"body with neither", block(Body), 0,
         "Укажите срок гарантии от сквозной коррозии кузова производителя."},
        {"body with a negative guarantee that would divide by zero", block(Body, 5, -5), 0,
         "Укажите срок гарантии от сквозной коррозии кузова производителя."},
        {"tyre of 3 to 5 years", block(Tyres, 8, 4.8, 1), 65},
        {"tyre on a lorry, over 5 years", block(Tyres, 8, 4.5, 2), 3.5 / 7 * 100 + 25, "", truck},
        {"tyre no deeper than the minimum", block(Tyres, 1.6, 1, 0), 0,
         "Высота протектора новой шины должна быть больше минимально допустимой."},
        {"tyre worn below the minimum", block(Tyres, 8, 0.5), 7.5 / 6.4 * 100},
        {"tyre deeper than new", block(Tyres, 8, 9), -1.0 / 6.4 * 100, "Износ не может быть отрицательным."},
        {"battery", block(Battery, 2), 50},
        {"battery of a vehicle that runs far", block(Battery, 2), 200.0 / 3, "", farRunning},
        {"battery without an age", block(Battery), 0, "Укажите возраст АКБ."},
        {"plastic", block(Plastic, 10), 63.212056},
        {"plastic of 3.5 years", block(Plastic, 3.5), 29.531191},
        {"plastic without an age", block(Plastic), 0, "Укажите возраст изделия из пластмассы."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The figure and the message are independent: a negative wear is returned along with its
        // complaint, whereas missing input gives 0. A worn tyre may even exceed 100 without a
        // message.
        const WearResult result = CalcWear(c.block, c.figures);
        EXPECT_NEAR(result.wear, c.wear, 1e-6);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(Wear, TheKindsOnOfferFollowTheMethodologyAndWhatIsRated)
{
    EXPECT_THAT(offeredWearKinds(1, WearSubject::Vehicle), ElementsAre(Components, Own));
    EXPECT_THAT(offeredWearKinds(1, WearSubject::OwnPartWear),
                ElementsAre(Components, Body, Tyres, Battery, Plastic, Own));
    // Wear by value compares prices of the whole vehicle, so it is not offered for a part.
    EXPECT_THAT(offeredWearKinds(0, WearSubject::Vehicle), ElementsAre(ByMileage, ByValue, ByNorms, Own));
    EXPECT_THAT(offeredWearKinds(0, WearSubject::OwnPartWear), ElementsAre(ByMileage, ByNorms, Own));
}

TEST(Wear, AKindStartsFromTheVehicleOrFromTheCalculationsParameters)
{
    const WearFigures figures = car();
    // One block goes through all the calls below, so each expectation also shows that nothing of
    // the previous kind's parameters is left behind.
    IZNOS_PARAMS parameters{8, 40, 1, 2, 3, 4};
    const auto startedAs = [&](WearKind kind, const IZNOS_PARAMS* calculation = nullptr) {
        startWearKind(parameters, kind, figures, calculation);
        return std::vector{parameters.IZNOS_P1, parameters.IZNOS_P2, parameters.IZNOS_P3,
                           parameters.IZNOS_P4};
    };
    EXPECT_THAT(startedAs(ByMileage), ElementsAre(4, 80, 0, 0));
    EXPECT_THAT(startedAs(Components), ElementsAre(4, 80, 0, 0));
    // The norms occupy the first two parameters and wait for a choice, which moves age and mileage
    // to the third and fourth.
    EXPECT_THAT(startedAs(ByNorms), ElementsAre(0, 0, 4, 80));
    EXPECT_THAT(startedAs(Body), ElementsAre(4, 0, 0, 0));
    EXPECT_THAT(startedAs(Tyres), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(startedAs(Battery), ElementsAre(4, 4, 0, 0)); // Тн by the mileage norm
    EXPECT_THAT(startedAs(Own), ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(parameters.Wear, 40) << "the figure stays until it is calculated";

    // This block is of the mileage kind, so only that kind may copy its parameters. ByNorms would
    // read the same four numbers in another sense and therefore starts from the vehicle again.
    const IZNOS_PARAMS calculation{2, 27, 5, 6, 3, 0};
    EXPECT_THAT(startedAs(ByMileage, &calculation), ElementsAre(5, 6, 3, 0));
    EXPECT_THAT(startedAs(ByNorms, &calculation), ElementsAre(0, 0, 4, 80));
}

TEST(Wear, TheParametersOfAKindAreItsRows)
{
    const WearFigures figures = car();
    const auto symbols = [&](const IZNOS_PARAMS& parameters) {
        QStringList shown;
        // Letter, index and value are joined into one string, so a row that is missing, extra or
        // out of order fails the comparison.
        for (const WearParameter& row : wearParameters(parameters, figures, "$"))
            shown += row.letter + row.index + '=' + QString::number(row.value);
        return shown;
    };
    // И1 is derived, not stored: 0.25 when the mileage is above the norm and 0.1 when it is below,
    // the same two rates CalcWear uses.
    EXPECT_THAT(symbols(block(ByMileage, 4, 80, 3)),
                ElementsAre("И2=5", "И1=0.25", "Дф=4", "Пф=80", "Пс=15", "А3=3"));
    EXPECT_THAT(symbols(block(ByMileage, 4, 50, 3)), testing::Contains("И1=0.1"));
    // The block is all zeros here, so both prices come from the figures.
    EXPECT_THAT(symbols(block(ByValue)), ElementsAre("C0=20000", "Ct=15000"));
    EXPECT_THAT(symbols(block(Tyres, 8, 4.8, 1)), ElementsAre("Нн=8", "Нф=4.8", "Ндоп=1.6", "-=1"));
    EXPECT_TRUE(symbols(block(Own)).isEmpty());

    const QList<WearParameter> byValue = wearParameters(block(ByValue), figures, "$");
    EXPECT_EQ(byValue[0].description, "Cтоимость нового АМТС, $");
    EXPECT_EQ(byValue[1].toolTip, "Данные берутся из параметров расчета калькуляции");
    const QList<WearParameter> norms = wearParameters(block(ByNorms), figures, "$");
    // The first row edits the second parameter: the order on screen is not the order of the
    // fields.
    EXPECT_TRUE(norms[0].choosesNorm && norms[0].field == &IZNOS_PARAMS::IZNOS_P2);
    EXPECT_EQ(norms[2].editing, WearParameter::Editing::ForPart);
}

TEST(Wear, ADeletedPartStaysDeleted)
{
    Calculation calculation;
    calculation.concl.METODIK = 1;
    calculation.concl.WearBlock = {4, 27.75, 3.5, 60};
    // One part for each state a row can arrive in, and a fourth which gets no wear of its own and
    // so has nothing to lose when the methodology changes.
    const RowState states[] = {RowState::Unchanged, RowState::New, RowState::Deleted, RowState::Unchanged};
    for (const RowState state : states) {
        __CONCL_PARTS& part = calculation.parts.append({});
        part.RowState = state;
        part.WearBlock = {8, 29.53, 3.5};
    }
    calculation.parts[3].WearBlock.IZNOS_CALCTYPE = IZNOS_PARAMS::kNoOwnWear;

    EXPECT_FALSE(storePartWear(calculation.parts[0], {8, 29.5305, 3.5005}))
        << "differences up to 0.001 are no change";
    // The new wear is stored and reported as a change, yet the row must not turn from Deleted into
    // Changed, or the next save would keep a part the user removed.
    EXPECT_TRUE(storePartWear(calculation.parts[2], {8, 40, 5}));
    EXPECT_EQ(calculation.parts[0].RowState, RowState::Unchanged);
    EXPECT_EQ(calculation.parts[2].RowState, RowState::Deleted);
    EXPECT_EQ(calculation.parts[2].WearBlock.Wear, 40);

    ChangeMethodology(calculation, 0);
    EXPECT_EQ(calculation.concl.METODIK, 0);
    EXPECT_EQ(calculation.concl.WearBlock.IZNOS_CALCTYPE, IZNOS_PARAMS::kNoOwnWear);
    EXPECT_EQ(calculation.concl.WearBlock.Wear, 0);
    // Dropping a part's own wear marks a stored row as Changed so that it gets saved. A new row
    // stays New, and the part without own wear stays Unchanged, which spares a needless write.
    EXPECT_THAT(valuesOf(calculation.parts, &__CONCL_PARTS::RowState),
                ElementsAre(RowState::Changed, RowState::New, RowState::Deleted, RowState::Unchanged));
    for (const __CONCL_PARTS& part : calculation.parts)
        EXPECT_EQ(part.WearBlock.IZNOS_CALCTYPE, IZNOS_PARAMS::kNoOwnWear);
}

class WearFromTheCatalogue : public DatabaseTest {
protected:
    WearFromTheCatalogue() { connectAs(AccessMode::Viewer); }
};

TEST_F(WearFromTheCatalogue, TheMethodologyAndTheUseOfTheVehicleChooseTheFigures)
{
    // Modification 1: class 1 (И2 5.2 or 7.5), mileage norm 1 (15 or 30), coefficients 1 (0.05, 0.0025).
    Calculation calculation;
    // From March 2008 to September 2011 are 42 months, so the age is 3.5 years. The stated 60,000
    // km must be ignored while PROBEG_OK is 0, and the norm gives 15 * 3.5 = 52.5 instead.
    calculation.act = {.MOD_MOD_ID = 1, .PROBEG_OK = 0, .ACT_PROBEG = 60'000};
    calculation.act.PRODUCE_DATE = QDate(2008, 3, 1);
    calculation.act.DTP_DATE = QDate(2011, 9, 20);
    calculation.modification.VEH_TYPE_ID = 4;

    WearFigures figures = readWearFigures(calculation);
    EXPECT_EQ(figures.annualWear, 5.2);
    EXPECT_EQ(figures.mileageNorm, 15);
    EXPECT_EQ(figures.ageKoef, 0);
    EXPECT_EQ(figures.age, 3.5);
    EXPECT_EQ(figures.mileage, 15 * 3.5) << "the odometer is not trusted";
    EXPECT_EQ(figures.minimumTread, 2);

    calculation.act.USE_AUTO = 1;
    calculation.act.PROBEG_OK = 1;
    // The methodology decides which figures are filled: 0 gives the annual wear and leaves the
    // coefficients at 0, and 1 does the reverse.
    calculation.concl.METODIK = 1;
    figures = readWearFigures(calculation);
    EXPECT_EQ(figures.annualWear, 0);
    EXPECT_EQ(figures.mileageNorm, 30);
    EXPECT_EQ(figures.ageKoef, 0.05);
    EXPECT_EQ(figures.mileageKoef, 0.0025);
    EXPECT_EQ(figures.mileage, 60);

    // Without a modification the norm is 0, and the battery falls back to a life of 4 years: 2 / 4
    // is 50 percent.
    calculation.act.MOD_MOD_ID = 0;
    figures = readWearFigures(calculation);
    EXPECT_EQ(figures.mileageNorm, 0);
    EXPECT_EQ(CalcWear(block(Battery, 2), figures).wear, 50) << "Тн of a vehicle without figures";
}

} // namespace
