/*
 * Checks the dialog that offers vehicles in a tree, searches them by text, shows a picture and
 * hands back the chosen one. The search goes forward from the focused row and moves the focus, so
 * each step of the first test depends on the one before it. The choice is read from the dialog
 * object after its modal loop has ended. A viewer may search but cannot choose.
 */
#include "refdata/catalogue/model_chooser.h"
#include "shared/grid/report_control.h"
#include "shared/picture_view.h"
#include "support/grids.h"
#include "support/program/program_test.h"

#include <QPushButton>

namespace {

using testing::ElementsAre;

class ModelChooser : public ProgramTest {
protected:
    QString focusedName(QWidget& dialog)
    {
        // Item 3 is the vehicle's name, though the name comes first in a row's text: the items
        // before it are not shown. Without a focused row the result is empty, so a comparison
        // fails and nothing is dereferenced.
        const CListRecord* focused = control<CReportControl>(dialog, "modifications").GetFocusedRecord();
        return focused ? focused->GetItemText(3) : QString();
    }
    // Calls the search directly and not through a button, because its return value says whether a
    // further match was found. The dialog passed in has to be a CSelectModelDlg.
    bool search(QWidget& dialog, const QString& text)
    {
        type(dialog, "find", text);
        return static_cast<CSelectModelDlg&>(dialog).OnSearch();
    }
};

TEST_F(ModelChooser, OffersTheVehiclesWithHoursByTypeMakerAndModelAndFindsThemOneAfterTheOther)
{
    connectAs(AccessMode::User);
    // Neither a vehicle without standard hours nor an engine is offered.
    execute(
        "insert into MOD_MOD (ID, MODELS_ID, VEH_TYPE_ID, NAME) values (99, 1, 1, 'Светлояр Иволга без норм')");
    // Made after the insert, so that the vehicle without hours has its chance to appear, and kept
    // outside the modal call, so that chosen() can be read once the dialog is closed.
    CSelectModelDlg chooser(&frame());
    inModalWindow(
        [&] { chooser.exec(); },
        [&](QWidget& dialog) {
            CReportControl& grid = control<CReportControl>(dialog, "modifications");
            // The tree starts folded, with only the vehicle types showing; a search has to unfold
            // the groups above its match.
            EXPECT_THAT(gridRows(grid), ElementsAre("[Автобусы]", "[Грузовые автомобили]",
                                                    "[Легковые автомобили]", "[Мототехника]"));
            EXPECT_FALSE(control<QPushButton>(dialog, "choose").isEnabled());
            auto& picture = control<PictureView>(dialog, "vehiclePicture");
            EXPECT_TRUE(picture.pictureRect().isEmpty());
            // No empty band above the tree before a picture is shown: the picture's place is framed, and the
            // search stands as high beside it.
            EXPECT_EQ(control(dialog, "modelSearch").height(), picture.height());
            // At half height, the pixel on the left edge must differ from the one two pixels
            // further in, which is the frame against the empty area inside.
            const QImage empty = picture.grab().toImage();
            EXPECT_NE(empty.pixelColor(0, picture.height() / 2), empty.pixelColor(2, picture.height() / 2));
            screenshot(dialog, "model-chooser-empty");

            EXPECT_TRUE(search(dialog, "попутчик"));
            EXPECT_EQ(gridRows(grid).at(grid.focusedRow()),
                      "Ветлуга Попутчик 2.8 автобус|ВД-28|Дизельный|2 790|88,0(120,0)|Автобус|... - 2020");
            // On from there, without starting again at the top.
            for (const char* name : {"Светлояр Иволга 1.4 хэтчбек", "Светлояр Иволга 1.6 седан",
                                     "Светлояр Иволга 1.6 универсал"}) {
                // The same text in other letter case than the names. Each call starts behind the
                // current match, so the three vehicles come up in the order of the tree.
                EXPECT_TRUE(search(dialog, "ИВОЛГА"));
                EXPECT_EQ(focusedName(dialog), name);
            }
            EXPECT_FALSE(search(dialog, "иволга")); // and beeps
            // This one was found at the start, but it lies above the focused row now and the
            // search does not wrap round. The focus stays on the last match, which is the vehicle
            // chosen below.
            EXPECT_FALSE(search(dialog, "попутчик"));
            EXPECT_FALSE(control<PictureView>(dialog, "vehiclePicture").pictureRect().isEmpty());
            screenshot(dialog, "model-chooser");
            click(dialog, "choose");
        });
    // The checks below dereference the result, so the test has to stop here if nothing was chosen.
    ASSERT_TRUE(chooser.chosen());
    EXPECT_EQ(chooser.chosen()->ID, 3);
    EXPECT_EQ(chooser.chosen()->ENGINE_ID, 101);
    EXPECT_EQ(chooser.chosen()->NAME, "Светлояр Иволга 1.6 универсал");
}

TEST_F(ModelChooser, AViewerChoosesNothing)
{
    connectAs(AccessMode::Viewer);
    inModalWindow([&] { CSelectModelDlg(&frame()).exec(); },
                  [&](QWidget& dialog) {
                      EXPECT_TRUE(search(dialog, "вираж"));
                      const CReportControl& grid = control<CReportControl>(dialog, "modifications");
                      EXPECT_EQ(gridRows(grid).at(grid.focusedRow()),
                                "Стрепет Вираж 125|СТ-125|Бензиновый|124|8,0(11,0)|Мотоцикл|2019 - ...");
                      EXPECT_TRUE(control<PictureView>(dialog, "vehiclePicture").pictureRect().isEmpty());
                      // Stays off although a vehicle is focused, which for a user is enough to
                      // choose it.
                      EXPECT_FALSE(control<QPushButton>(dialog, "choose").isEnabled());
                      click(dialog, "cancel");
                  });
}

} // namespace
