/*
 * Binds a form to plain variables, types into its fields as a user would and looks at what store()
 * writes back. load() fills the fields from the variables, and its mode decides what an untouched
 * field means: in Edit its variable stays as it is, in Mask it is written all the same.
 */
#include "db/filters.h"
#include "shell/form.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QGridLayout>
#include <QPlainTextEdit>

namespace {

class Forms : public testing::Test {
protected:
    Forms()
    {
        // The fields are bound to the variables below, which are declared before the form and the
        // window and so outlive them. "wrong" is inverted: ticking it stores 0 in correct. The 6
        // limits the length of the note.
        window.setLayout(form.grid({
            {form.number("amount", "Сумма", amount, 2), form.flag("wrong", "Неверно", correct).inverted()},
            {form.date("from", "Дата", from), form.date("to", "по", to).rangeEnd()},
            {form.lookup("owner", "Владелец", ownerId,
                         [] {
                             return QList<Choice>{{1, "Яша"}, {2, "ёж"}, {3, "Аня"}};
                         })},
            {form.multiline("note", "Текст", note, 6)},
        }));
        present(window);
    }

    double amount = 1234.5678;
    short correct = 1;
    QDate from{2010, 3, 5}, to;
    qint64 ownerId = 99; // no longer listed
    QString note = "а\r\nб";
    ExpectedMessages messages;
    Form form;
    QWidget window;
};

TEST_F(Forms, WhatTheUserDidNotTouchStaysAsItIs)
{
    form.load(FormMode::Edit);
    // The field shows a rounded number, lists no owner 99 and would turn "\r\n" into "\n". Reading
    // untouched fields back would therefore damage all three values.
    EXPECT_EQ(textOf(window, "amount"), "1 234,57");
    ASSERT_TRUE(form.store());
    EXPECT_TRUE(amount == 1234.5678 && ownerId == 99 && note == "а\r\nб" && correct == 1);
}

TEST_F(Forms, StoreWhatWasTyped)
{
    form.load(FormMode::Edit);
    EXPECT_FALSE(control(window, "to").isVisible());
    type(window, "amount", "1 000.12x5");
    click(window, "wrong");
    type(window, "from", "1.2.03");
    choose(window, "owner", "ёж");
    type(window, "note", "12345678");
    ASSERT_TRUE(form.store());
    EXPECT_EQ(amount, 1000.12); // the letter and a third decimal are refused
    EXPECT_TRUE(correct == 0 && from == QDate(2003, 2, 1) && ownerId == 2);
    EXPECT_EQ(note, "123456");
    // Sorting by character code would put "ёж" after "Яша", at 3, since "ё" lies outside the run
    // from "а" to "я".
    EXPECT_EQ(control<QComboBox>(window, "owner").findText("ёж"), 2); // after the empty entry and "Аня"
}

TEST_F(Forms, AMistypedDateIsNeverStoredAsNone)
{
    form.load(FormMode::Edit);
    // This amount is valid, yet it must not be stored either: one bad field holds back the whole
    // form.
    type(window, "amount", "1");
    type(window, "from", "31.02.2010");
    messages.expect("Неверная дата: 31.02.2010");
    EXPECT_FALSE(form.store());
    EXPECT_TRUE(from == QDate(2010, 3, 5) && amount == 1234.5678);
}

TEST_F(Forms, AMaskStartsEmptyAndIsAlwaysWritten)
{
    amount = 0;
    correct = kEither;
    form.load(FormMode::Mask);
    EXPECT_EQ(textOf(window, "amount") + textOf(window, "to"), "");
    type(window, "to", "06.03.2010");
    ASSERT_TRUE(form.store());
    // The variables are changed without a new load(), and nothing is typed. The second store()
    // must still overwrite both, the date from its field and the flag with kEither.
    to = {};
    correct = 0;
    ASSERT_TRUE(form.store());
    EXPECT_TRUE(to == QDate(2010, 3, 6) && correct == kEither);
}

} // namespace
