/*
 * Takes the work editor through the making of a new work and the showing of a catalogue one.
 * inModalWindow runs the dialog in its first function and operates it from the second. The new
 * work meets each refusal in turn, first for missing input, then for a number already taken, then
 * for a failed write, and is saved only at the end. Its row in KOMPLEX and its hours in KOMP_MOD
 * must appear together or not at all.
 */
#include "db/records.h"
#include "refdata/catalogue/work_editor.h"
#include "support/program/program_test.h"
#include "support/window_thread_calls.h"

#include <QPushButton>

namespace {

class WorkEditor : public ProgramTest {
protected:
    WorkEditor()
    {
        connectAs(AccessMode::User);
        // selectById reads within this transaction, which ends with the constructor, so none is
        // held open while the tests write.
        const CTransactionGuard guard(fb::Access::Read);
        modification = selectById(_MOD_MOD(ModificationsMode::ById), 1);
    }

    __MOD_MOD modification;
};

TEST_F(WorkEditor, ANewWorkIsStoredWithItsHoursWholeOrNotAtAll)
{
    const qint64 before = count("KOMPLEX");
    std::optional<__KOMPLEX> stored;
    inModalWindow(
        [&] {
            // Null in place of a work asks for a new one.
            CWorkEditorDlg editor(nullptr, modification, &frame());
            if (editor.exec() == QDialog::Accepted)
                stored = editor.work();
        },
        [&](QWidget& editor) {
            EXPECT_EQ(editor.windowTitle(), "Новая работа");
            messages.expect("Введите номер работы.");
            click(editor, "save");
            type(editor, "operationNumber", "2803.015");
            type(editor, "partNumber", "2803015");
            type(editor, "partName", "Бампер передний");
            messages.expect("Введите норму работы.");
            click(editor, "save");
            type(editor, "norm", "1,5");
            choose(editor, "workKind", "21 | Снятие и установка агрегата, узла");
            type(editor, "name", "снятие для доступа");
            // Another work of the model has that number, in other letters too.
            execute("update KOMPLEX set NUM_OP='2803.A' where ID=1025");
            // Differs from the stored "2803.A" only in case, so the comparison has to ignore case
            // to refuse it.
            type(editor, "operationNumber", "2803.a");
            messages.expect("Работа с таким номером уже существует.");
            click(editor, "save");
            type(editor, "operationNumber", "2803.900");
            screenshot(editor, "work-editor");

            // Only the table of hours refuses, so an unchanged count in KOMPLEX shows that the
            // work's own row did not stay behind without them.
            refuseWrites("KOMP_MOD");
            messages.expect(kRefusedWrite);
            click(editor, "save");
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(count("KOMPLEX"), before);
            allowWrites("KOMP_MOD");
            const WindowThreadCalls calls;
            click(editor, "save");
            EXPECT_EQ(calls.count(), 0) << calls.where().join('\n').toStdString(); // stored on the worker
        });
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->NORM, 1.5);
    // The kind chosen as "21 | ..." is stored by its key, 22, not by the number shown in the list.
    EXPECT_EQ(count("KOMPLEX where IS_USER=1 and NUM_OP='2803.900' and WORKS_NUM_ID=22"), 1);
    EXPECT_EQ(value<double>("select NORM from KOMP_MOD where MOD_MOD_ID=1 and KOMPLEX_ID=" +
                            QString::number(stored->ID)),
              1.5);
}

TEST_F(WorkEditor, ACatalogueWorkOnlyShows)
{
    // Given an existing work, the editor has another title, a disabled save button and a read-only
    // name, so cancel is the way out.
    __KOMPLEX work{.ID = 1025, .WORKS_NUM_ID = 22, .MODELS_ID = 1, .CHN = "2803015", .NAME = "снятие"};
    inModalWindow([&] { CWorkEditorDlg(&work, modification, &frame()).exec(); },
                  [&](QWidget& editor) {
                      EXPECT_EQ(editor.windowTitle(), "Параметры работы");
                      EXPECT_FALSE(control<QPushButton>(editor, "save").isEnabled());
                      EXPECT_TRUE(control<QLineEdit>(editor, "name").isReadOnly());
                      click(editor, "cancel");
                  });
}

} // namespace
