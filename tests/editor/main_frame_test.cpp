// The editor's window: its ribbon and File menu, the quick access bar that keeps its place, the print
// preview, and the commands that are not offered here.

#include "editor/fields/field_pane.h"
#include "editor/ruler/ruler_bar.h"
#include "editor_window.h"
#include "shared/ribbon.h"

#include <QDialog>
#include <QDockWidget>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QToolButton>

namespace {

using enum editor::EditorCommand;

// A window on a template of type 1, which brings the pane of data fields with it.
class TemplateWindow : public EditorWindow {
protected:
    TemplateWindow() : EditorWindow(1) {}
};

// A window on a plain file: the default type of -1 belongs to no template, so there is no field
// pane.
class FileWindow : public EditorWindow {};

TEST_F(TemplateWindow, ShowsEveryTabWithinTheScreen)
{
    EXPECT_NE(frame().fieldPane(), nullptr);
    EXPECT_TRUE(control(frame(), "fieldDock").isVisible());
    // The "[*]" is Qt's placeholder for the mark of unsaved changes. windowTitle() gives it back
    // as it was set, while the title bar shows an asterisk there only when the window is modified.
    EXPECT_EQ(frame().windowTitle(), "Шаблон[*] - Редактор отчетов");
    for (const char* tab : {"Главная", "Вставка", "Разметка страницы", "Вид"}) {
        showTab(frame(), tab);
        screenshot(frame(), QString("editor-tab-") + tab);
    }
}

TEST_F(FileWindow, AFileOfNoTemplateHasNoFieldPane)
{
    EXPECT_EQ(frame().fieldPane(), nullptr);
    // The dock is not created at all, rather than created and hidden.
    EXPECT_TRUE(frame().findChildren<QDockWidget*>().isEmpty());
}

TEST_F(FileWindow, TheFileMenuOffersWhatWorksAndExitAsksToSave)
{
    auto& menu = control<QMenu>(frame(), "fileMenu");
    QStringList captions;
    for (QAction* entry : menu.actions()) {
        if (!entry->isSeparator())
            captions << entry->text();
    }
    EXPECT_EQ(captions, QStringList({"Создать", "Открыть...", "Сохранить в БД", "Сохранить на диск...",
                                     "Печать", "Закрыть", "Последние документы", "Выход"}));
    EXPECT_FALSE(frame().action(CloseFile)->isEnabled());

    // The document has to be changed first, or there would be nothing to ask about on exit.
    typeText("изменено");
    // The answer is set before the action is triggered, since the question comes up during the
    // trigger. Cancel must keep the window open, and No must close it without saving.
    messages.expect(DataChangedText, MessageResult::Cancel);
    frame().action(Exit)->trigger();
    EXPECT_TRUE(frame().isVisible());
    messages.expect(DataChangedText, MessageResult::No);
    frame().action(Exit)->trigger();
    // The frame is still asked after it has closed, so closing may hide the window but must not
    // destroy it while the app lives.
    EXPECT_FALSE(frame().isVisible());
}

TEST_F(FileWindow, FindAndReplaceShareOneWindowAndLeaveNoOther)
{
    typeText("ёж и ёж");
    // Counted before the dialog is made, and compared as a difference, so that other top-level
    // windows do not matter. The list includes hidden ones, so a second dialog would show up in it
    // even if it were not visible.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    frame().action(Replace)->trigger();
    settle();
    auto& dialog = control<QDialog>(frame(), "findDialog");
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows + 1);
    type(dialog, "findText", "ёж");
    type(dialog, "replaceText", "уж");
    // Has to be announced before the click, as the replacement reports its count while the click
    // is handled.
    messages.expect("Сделано замен: 2.");
    click(dialog, "replaceAll");
    EXPECT_EQ(text().toPlainText(), "уж и уж");

    frame().action(Find)->trigger();
    settle();
    // The same dialog serves both commands, and Find only hides the field for the replacement.
    // Still one window more than at the start shows that no second one was made.
    EXPECT_FALSE(control(dialog, "replaceText").isVisible());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows + 1);
}

TEST_F(FileWindow, WhatHasNoCounterpartHereIsDisabled)
{
    // The number of the command is printed on failure, since the loop alone would not tell which
    // one it was.
    for (auto command : {InsertObject, ObjectProperties, Formula, PageBreak, Header, Footer, Symbol,
                         Numbering, FormatPainter, MoreColors, FontDialog, ParagraphDialog})
        EXPECT_FALSE(frame().action(command)->isEnabled()) << static_cast<int>(command);
    for (auto command : {Table, ChangeStyles, Orientation, PageSize, Columns, GoTo})
        EXPECT_TRUE(frame().action(command)->isEnabled()) << static_cast<int>(command);
    const QString before = text().toPlainText();
    // Offered, but triggering it must leave the text as it is.
    frame().action(Orientation)->trigger();
    EXPECT_EQ(text().toPlainText(), before);
}

TEST_F(FileWindow, TheQuickAccessBarKeepsItsPlaceForTheNextStart)
{
    // The fixture clears the settings first, so this is the default place and not one left by
    // another test.
    EXPECT_FALSE(frame().quickAccessBelow());
    frame().setQuickAccess({Save, Undo, Print, PrintPreview}, true);
    EXPECT_TRUE(control(frame(), "quick_printPreview").isVisible());
    // Nothing was typed, so the document is unchanged and closing has no changes to ask about.
    frame().close();

    // The new app is constructed before the assignment destroys the old one. The settings are not
    // cleared in between, and they are what carries the bar over to the next start.
    app = std::make_unique<editor::CEditorApp>();
    ASSERT_TRUE(app->InitInstance({"/f", file, "/i", "7", "/t", "-1"}));
    EXPECT_TRUE(frame().quickAccessBelow());
    // The comparison covers the order of the buttons as well as the choice of them.
    EXPECT_EQ(frame().quickAccessCommands(), QList({Save, Undo, Print, PrintPreview}));
}

TEST_F(TemplateWindow, ThePreviewHidesTheRibbonThePaneAndTheRuler)
{
    typeText("Напечатать");
    frame().printPreview();
    settle();
    EXPECT_TRUE(frame().inPreview());
    // The ribbon sits in the main window's menu area, so menuWidget() is the widget to ask.
    EXPECT_FALSE(frame().menuWidget()->isVisible());
    EXPECT_FALSE(frame().ruler().isVisible());
    EXPECT_FALSE(control(frame(), "fieldDock").isVisible());
    screenshot(frame(), "editor-preview");
    // Leaving by the preview's own button has to bring back all three parts that it hid.
    click(frame(), "previewClose");
    EXPECT_FALSE(frame().inPreview());
    EXPECT_TRUE(frame().menuWidget()->isVisible());
    EXPECT_TRUE(frame().ruler().isVisible());
    EXPECT_TRUE(control(frame(), "fieldDock").isVisible());
}

TEST_F(FileWindow, AFileDroppedOnTheWindowIsOpened)
{
    // The escapes are the word "Другой" in code page 1251, one byte to a letter, so the check
    // below also covers the decoding.
    const QString other =
        writeScratchFile("other.rtf", "{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'f0\\'f3\\'e3\\'ee\\'e9\\par}");
    // The events only point to the data and do not own it, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    // A drop follows an enter that was accepted, so both are sent in that order, as Qt would do
    // for a real drag.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame(), &drop);
    EXPECT_EQ(text().toPlainText(), "Другой");
    EXPECT_EQ(app->document()->pathName(), other);
    // The list of recent files puts the latest one first.
    EXPECT_EQ(frame().recentFiles().value(0), other);
}

TEST_F(FileWindow, TheViewTabShowsAndHidesTheRulerAndTheStatusBar)
{
    // The check boxes are on this tab, so it is brought up before they are clicked.
    showTab(frame(), "Вид");
    click(frame(), "rulerCheck");
    EXPECT_FALSE(frame().ruler().isVisible());
    click(frame(), "statusBarCheck");
    EXPECT_FALSE(frame().statusBar()->isVisible());
    // A second click shows the ruler again, so the box works both ways.
    click(frame(), "rulerCheck");
    EXPECT_TRUE(frame().ruler().isVisible());
}

TEST_F(FileWindow, TheZoomSliderSnapsToAHundredAndTheButtonsStepByTen)
{
    auto& slider = control<QSlider>(frame(), "zoomSlider");
    // Pressed, moved and released, as in a drag with the mouse. The position is on the slider's
    // own scale, so sliderPosition() converts the 92 per cent, which is near enough to 100 to snap
    // to it.
    slider.setSliderDown(true);
    slider.setSliderPosition(editor::zoom::sliderPosition(92));
    slider.setSliderDown(false);
    EXPECT_EQ(workspace().zoom(), 100);
    click(frame(), "zoomOut");
    // One step of ten down from the snapped 100. Without the snap it would have started from 92.
    EXPECT_EQ(workspace().zoom(), 90);
    EXPECT_EQ(textOf(frame(), "zoomText"), "90%");
    slider.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(workspace().zoom(), 500);
    // The end of the scale is 1000 where the zoom is 500, so the slider's value must not be read
    // as a percentage.
    EXPECT_EQ(slider.value(), 1000);
    messages.expect("Zoom dialog box");
    QTest::mouseClick(&control(frame(), "zoomText"), Qt::LeftButton);
}

} // namespace
