/*
 * Checks what becomes of unsaved edits when a list dialog is closed, saved with Enter or used by a
 * viewer. The base class decides when to ask, save or drop, and ValueDialog supplies those steps
 * over one line edit and a stored string. Expected messages are announced before each action,
 * because the dialog asks while the action is still running.
 */
#include "db/access_mode.h"
#include "shell/list_dialog.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace {

/// One value edited in a line; storing it can be made to fail.
class ValueDialog final : public CListEditDlg {
public:
    ValueDialog() : CListEditDlg(DialogId::MainFrame, nullptr), edit(new QLineEdit(this))
    {
        edit->setObjectName("value");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        layout->addLayout(buttonRow());
        edit->setText(stored);
    }

    QLineEdit* edit;
    QString stored = "прежнее";
    bool refuse = false;
    int saves = 0;

private:
    bool HasChanges() const override { return edit->text() != stored; }
    bool SaveChanges() override
    {
        // Counted before the refusal, so failed attempts are included.
        ++saves;
        if (refuse) {
            ShowTaskMessage("Отказано.");
            return false;
        }
        stored = edit->text();
        return true;
    }
    void DropChanges() override { edit->setText(stored); }
};

class ListDialog : public testing::Test {
protected:
    ListDialog() { present(dialog); }
    // The access mode is shared by the whole program, so it is reset here, or the viewer's mode
    // would reach later tests.
    ~ListDialog() override { CurrentAccessMode = AccessMode::NoAccess; }

    ValueDialog dialog;
    ExpectedMessages messages;
};

TEST_F(ListDialog, LeavingAsksAndARefusedSaveKeepsTheEdits)
{
    type(dialog, "value", "новое");
    dialog.refuse = true;
    // Answering Yes leads to SaveChanges, which refuses with a message of its own, so two are
    // expected in this order.
    messages.expect("Coxpaнить внесенные изменения?", MessageResult::Yes);
    messages.expect("Отказано.");
    click(dialog, "close");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(textOf(dialog, "value"), "новое");

    messages.expect("Coxpaнить внесенные изменения?", MessageResult::Cancel);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());

    dialog.refuse = false;
    // The "!" is added to the "новое" that survived both attempts to leave.
    typeKeys(*dialog.edit, "!\n"); // Enter saves, and the dialog stays
    EXPECT_EQ(dialog.stored, "новое!");
    EXPECT_TRUE(dialog.isVisible());

    type(dialog, "value", "забыть");
    // No drops the edit: the line returns to the value stored last and the dialog closes.
    messages.expect("Coxpaнить внесенные изменения?", MessageResult::No);
    click(dialog, "close");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(textOf(dialog, "value"), "новое!");
    // The refused save and the one by Enter; neither Cancel nor No adds another.
    EXPECT_EQ(dialog.saves, 2);
}

TEST_F(ListDialog, AViewerStoresNothingAndIsNotAsked)
{
    CurrentAccessMode = AccessMode::Viewer;
    // The fixture's dialog was built before the mode changed, so the viewer needs one of its own.
    ValueDialog viewer;
    present(viewer);
    EXPECT_FALSE(control(viewer, "save").isEnabled());
    type(viewer, "value", "новое");
    // The text differs from the stored one, yet neither Enter nor closing may reach SaveChanges.
    typeKeys(*viewer.edit, "\n");
    click(viewer, "close");
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_EQ(viewer.saves, 0);
}

} // namespace
