/*
 * Drives the message and error dialogs by their own keys and buttons, and checks the combo box
 * helpers through ids and typed names. A dialog's answer is read from result() as a MessageResult.
 * One test asks its question from a worker thread while the main thread keeps handling events and
 * presses the button.
 */
#include "shared/combo_box.h"
#include "shared/task_dialog.h"
#include "support/testing.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <future>

namespace {

using enum MessageResult;

// The order of the list matters to the callers: one compares it with the expected answers, another
// presses the button at index 1. The dialog must have a button box, as the pointer is used
// unchecked.
QList<QAbstractButton*> buttonsOf(const QWidget& dialog)
{
    return dialog.findChild<QDialogButtonBox*>()->buttons();
}

TEST(TaskDialog, AnswersWithItsButtons)
{
    // The answers stand in the order of the buttons. Enter must give the first and Escape the
    // last, so Escape means No where there is no Cancel.
    const std::pair<MessageButtons, std::vector<MessageResult>> cases[] = {
        {MessageButtons::Ok, {Ok}},
        {MessageButtons::OkCancel, {Ok, Cancel}},
        {MessageButtons::YesNoCancel, {Yes, No, Cancel}},
        {MessageButtons::YesNo, {Yes, No}},
        {MessageButtons::RetryCancel, {Retry, Cancel}},
    };
    for (const auto& [buttons, answers] : cases) {
        CTaskDialog dialog(Message{"Вопрос", {}, buttons});
        // The same dialog is shown again for each press, which closes it and leaves the answer in
        // result().
        const auto answerOf = [&](auto press) {
            dialog.show();
            press();
            return static_cast<MessageResult>(dialog.result());
        };
        EXPECT_EQ(answerOf([&] { QTest::keyClick(&dialog, Qt::Key_Return); }), answers.front());
        EXPECT_EQ(answerOf([&] { QTest::keyClick(&dialog, Qt::Key_Escape); }), answers.back());
        EXPECT_EQ(
            valuesOf(buttonsOf(dialog), [&](auto* button) { return answerOf([&] { button->click(); }); }),
            answers);
    }
}

TEST(TaskDialog, ShowsTextsPlainAndLinksOnlyToTheWeb)
{
    const auto content = [](const QString& address) {
        // The content holds a link of its own, which must come out as plain text. So "<a " is
        // counted once when the address is accepted and not at all when it is refused.
        const CTaskDialog dialog(Message{.content = "<a href='x'>y</a> ", .link = {"сайт", address}});
        return dialog.findChild<QLabel*>("content")->text();
    };
    // The quote and the bracket would end the href attribute early and let the "<b>" in as markup
    // if the address were not escaped.
    EXPECT_EQ(content("https://example.org/\"><b>").count("<a "), 1);
    EXPECT_FALSE(content("https://example.org/\"><b>").contains("<b>"));
    EXPECT_EQ(content("file:///bin/sh").count("<a "), 0);
}

TEST(TaskDialog, AWorkersMessageIsShownOnTheGuiThread)
{
    const DialogPresenter presenter;
    // The worker waits in this call until someone answers, so the main thread must not simply call
    // get(): nobody would be left to show the dialog.
    auto answer = std::async(std::launch::async, [] { return askToSaveChanges(); });
    QString title;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        // The timer fires every millisecond and finds nothing until the dialog is up. It goes on
        // firing in the dialog's own event loop, and there presses the second button, No.
        if (const QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            buttonsOf(*dialog)[1]->click();
        }
    });
    user.start(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60'000));
    EXPECT_EQ(answer.get(), No);
    EXPECT_EQ(title, "ТАВО-Оценка");
}

TEST(ErrorDialog, UnfoldsAndCopiesTheDetail)
{
    ExpectedMessages messages;
    CErrorDlg dialog("подробность", {});
    dialog.show();
    const auto* details = dialog.findChild<QPlainTextEdit*>();
    EXPECT_FALSE(details->isVisible());
    dialog.findChild<QToolButton*>("detailsToggle")->click();
    EXPECT_TRUE(details->isVisible());

    // Announced before the click, because the message appears while the click is still being
    // handled.
    messages.expect("Описание ошибки скопировано в буфер обмена.");
    dialog.findChild<QPushButton*>("copy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "подробность");
    EXPECT_TRUE(dialog.isVisible());
}

TEST(ComboBox, KeepsWideIdsAndTellsTypedNames)
{
    // The low 32 bits of this number are all zero, so an id cut down to an int would come back as
    // 0.
    constexpr qint64 kWide = 1LL << 40;
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem("Ёлкино", kWide);
    // Qt makes the first item added to an empty combo box the current one. After a failed
    // selection the id must read 0, so that earlier choice may not remain.
    EXPECT_FALSE(SelectComboItemById(combo, 5) || SelectComboItemById(combo, 0, "нет"));
    EXPECT_EQ(GetComboSelectedId(combo), 0);
    // An unknown id is accepted when a name comes with it. The box keeps the pair: the last
    // selection of the test finds 5 without being given the name again.
    EXPECT_TRUE(SelectComboItemById(combo, 5, "Прежнее"));
    EXPECT_EQ(GetComboIdOrText(combo).id, 5);

    // A typed name finds its item whatever the case of its letters. A name that matches none gives
    // id 0 and the text itself.
    combo.setEditText("ёЛКИНО");
    EXPECT_EQ(GetComboIdOrText(combo).id, kWide);
    combo.setEditText("Новое");
    EXPECT_TRUE(GetComboIdOrText(combo).id == 0 && GetComboIdOrText(combo).text == "Новое");
    SelectComboItemById(combo, 5);
    EXPECT_EQ(combo.currentText(), "Прежнее");
}

} // namespace
