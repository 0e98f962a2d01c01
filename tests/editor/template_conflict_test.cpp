// Two workstations on one template: a save never writes over what the other stored since this one opened it.

#include "editor/template_saving.h"

#include <thread>

namespace {

using editor::CEditorDoc;

TEST_F(TemplateSaving, ASaveOverAnotherWorkstationsSaveIsRefusedAndOffersTheDisk)
{
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    int offered = 0;
    document.setSaveElsewhere([&] { ++offered; });
    ASSERT_TRUE(saveFromAnotherWorkstation(" от соседа"));
    const QByteArray theirs = storedBody();
    ASSERT_TRUE(theirs.contains("\\'f1\\'ee\\'f1\\'e5\\'e4\\'e0"));

    type(document, " мое");
    messages.expect("Шаблон изменен другим пользователем.", MessageResult::No);
    EXPECT_FALSE(document.DoSave());
    messages.verify();
    EXPECT_EQ(offered, 0);
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(storedBody(), theirs);

    // "Да" takes the text to the disk.
    messages.expect("Сохранить ваш текст в файл на диске?", MessageResult::Yes);
    EXPECT_FALSE(document.DoSave());
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(storedBody(), theirs);
}

TEST_F(TemplateSaving, TheLaterOfTwoEditorsIsRefusedAndTheEarlierGoesOnSaving)
{
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " первое");
    ASSERT_TRUE(document.DoSave());

    // The other editor was started on the same body, before this save.
    EXPECT_FALSE(saveFromAnotherWorkstation(" второе"));
    EXPECT_EQ(storedBody(), document.rtf().save());

    // This editor's own earlier save is no conflict.
    type(document, " и еще");
    EXPECT_TRUE(document.DoSave());
    EXPECT_EQ(storedBody(), document.rtf().save());
}

TEST_F(TemplateSaving, ATemplateThatAnotherWorkstationIsWritingNowIsNotWrittenOver)
{
    const QByteArray before = storedBody();
    CEditorDoc document(line);
    ASSERT_TRUE(document.OnOpenDocument(file));
    type(document, " сейчас");

    // The other workstation's write is under way, and is taken back after a while.
    fb::Transaction other = otherTransaction();
    fb::Statement(other).run("update REPORTS set BODY=BODY where ID=?", id);
    std::thread undo([&] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        other.rollback();
    });
    messages.expect("Шаблон изменен другим пользователем.", MessageResult::No);
    EXPECT_FALSE(document.DoSave());
    undo.join();
    EXPECT_EQ(storedBody(), before);
    EXPECT_TRUE(document.isModified());

    // With the other write gone the same save goes through.
    EXPECT_TRUE(document.DoSave());
    EXPECT_EQ(storedBody(), document.rtf().save());
}

} // namespace
