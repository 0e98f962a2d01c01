/*
 * Types dates into a picker or picks them from its calendar popup, and checks both the date it
 * holds and the dates it reports. The fixture shows a dialog with the picker and a second field,
 * and collects what dateEdited sends in edits. A date set by the program adds nothing there, and
 * neither does text still being typed: Enter, leaving the field or a choice in the calendar
 * settles it.
 */
#include "shared/date_picker.h"
#include "shared/skin.h"

#include "support/testing.h"
#include "support/windows.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QToolButton>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DatePicker : public testing::Test {
protected:
    DatePicker()
    {
        applySkin();
        picker.setObjectName("date");
        auto* row = new QHBoxLayout(&dialog);
        row->addWidget(&picker);
        // Gives Tab somewhere to go: the picker settles typed text when it loses the focus.
        row->addWidget(new QLineEdit);
        QObject::connect(&picker, &CDatePickerCombo::dateEdited,
                         [this](QDate date) { edits.push_back(date); });
        present(dialog);
    }

    void enter(const QString& text)
    {
        type(dialog, "date", text);
        QTest::keyClick(&picker, Qt::Key_Tab);
    }

    QDialog dialog;
    CDatePickerCombo picker;
    std::vector<QDate> edits;
};

} // namespace

TEST_F(DatePicker, ReportsOnlyTheDateTheUserSettlesOn)
{
    picker.SetDate({2001, 1, 1});
    type(dialog, "date", "5/3/2010"); // on the way this reads as 2020
    EXPECT_EQ(picker.GetDate(), QDate(2010, 3, 5)) << "a save in mid-typing gets the typed date";
    EXPECT_THAT(edits, IsEmpty());

    typeKeys(picker, "\n");
    EXPECT_EQ(picker.text(), "05.03.2010");
    // This reads as 5 March 2010 again and is not reported twice; the emptied field is reported,
    // as a null date.
    enter("050310");
    enter("");
    EXPECT_THAT(edits, ElementsAre(QDate(2010, 3, 5), QDate()));
    EXPECT_FALSE(picker.hasInvalidText());
}

TEST_F(DatePicker, KeepsAMistypedDateForCorrection)
{
    picker.SetToday();
    // February has no 31st. The date reads as null, as for an empty field, so hasInvalidText is
    // what tells the two apart.
    enter("31.02.2010");
    EXPECT_EQ(picker.text(), "31.02.2010");
    EXPECT_TRUE(picker.hasInvalidText());
    EXPECT_EQ(picker.GetDate(), QDate());
    EXPECT_THAT(edits, IsEmpty());
}

TEST_F(DatePicker, PicksFromTheCalendar)
{
    picker.SetDate({2010, 3, 5});
    const auto pressInPopup = [](Qt::Key key) {
        ASSERT_TRUE(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), key);
        settle();
    };

    QTest::keyClick(&picker, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(control<QCalendarWidget>(dialog, "calendar").firstDayOfWeek(), Qt::Monday);
    screenshot(control(dialog, "calendarPopup"), "calendar");
    // Right moves from the 5th to the 6th and Return takes it. In the second round Escape drops
    // the move to the 7th and closes the popup alone, not the dialog.
    pressInPopup(Qt::Key_Right);
    pressInPopup(Qt::Key_Return);

    QTest::keyClick(&picker, Qt::Key_F4);
    pressInPopup(Qt::Key_Right);
    pressInPopup(Qt::Key_Escape);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_TRUE(dialog.isVisible());

    for (const char* button : {"today", "none"}) {
        click(dialog, "calendarButton");
        click(dialog, button);
    }
    EXPECT_THAT(edits, ElementsAre(QDate(2010, 3, 6), QDate::currentDate(), QDate()));
    EXPECT_EQ(picker.text(), "");

    picker.setReadOnly(true);
    QTest::keyClick(&picker, Qt::Key_F4);
    EXPECT_FALSE(QApplication::activePopupWidget());
}

TEST_F(DatePicker, TheMonthButtonShowsEveryMonthWholeBesideItsArrow)
{
    picker.SetDate({2010, 9, 5}); // "сентябрь", the longest
    QTest::keyClick(&picker, Qt::Key_F4);
    auto& calendar = control<QCalendarWidget>(dialog, "calendar");
    auto& month = control<QToolButton>(calendar, "qt_calendar_monthbutton");
    // For a name 60 pixels wide and an arrow of 12 the button must be at least 84 wide, since
    // centring puts half of the spare width on each side.
    const int arrow = month.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &month);
    for (int number = 1; number <= 12; ++number) {
        calendar.setCurrentPage(2010, number);
        settle();
        // The name stands centred, and the arrow at the right end must not reach it.
        EXPECT_GE(month.width(), month.fontMetrics().horizontalAdvance(month.text()) + 2 * arrow)
            << month.text().toStdString();
    }
    screenshot(control(dialog, "calendarPopup"), "calendar-september");
    QApplication::activePopupWidget()->close();
    settle();
}

// A date is typed into the field. An edit of the calendar's own, on typed digits, would be lost, and its
// memory with it, when the popup closed in the middle of it.
TEST_F(DatePicker, TheCalendarTakesNoTypedDate)
{
    picker.SetDate({2010, 3, 5});
    QTest::keyClick(&picker, Qt::Key_F4);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    typeKeys(*popup->focusWidget(), "17");
    // Qt's calendar shows typed digits in a label of its own, so a visible label would mean that
    // it had begun an edit.
    const auto labels = control<QCalendarWidget>(*popup, "calendar").findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::none_of(labels, &QWidget::isVisible));
    popup->close();
    settle();
    EXPECT_THAT(edits, IsEmpty());
    EXPECT_EQ(picker.GetDate(), QDate(2010, 3, 5));
}

TEST_F(DatePicker, RangeEndShowsOnlyInAMaskAndStartsEmpty)
{
    picker.SetToday();
    picker.SetMaskMode(false, true);
    EXPECT_FALSE(picker.isVisible());
    // Today's date, set above, must not survive into the range end.
    picker.SetMaskMode(true, true);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.GetDate(), QDate());
}

TEST_F(DatePicker, ShowsAndTakesAMonth)
{
    picker.setMonthOnly(true);
    picker.SetDate({2008, 3, 17});
    EXPECT_EQ(picker.text(), "Март 2008");
    // Leaving the field unedited keeps the 17th, though the text shows just the month.
    QTest::keyClick(&picker, Qt::Key_Tab);
    EXPECT_EQ(picker.GetDate(), QDate(2008, 3, 17));

    // A month typed alone gives its first day, with or without a separator; a full date keeps its
    // own day, the 9th; month 13 does not exist and is not reported.
    for (const char* text : {"4.2008", "май 2008", "062008", "07/08", "9.8.2008", "13.2008"})
        enter(text);
    // As the end of a range a month gives its last day, the 29th in the leap year 2008.
    picker.SetMaskMode(true, true);
    enter("02.2008");
    EXPECT_THAT(edits, ElementsAre(QDate(2008, 4, 1), QDate(2008, 5, 1), QDate(2008, 6, 1), QDate(2008, 7, 1),
                                   QDate(2008, 8, 9), QDate(2008, 2, 29)));
}
