/*
 * Renders real widgets under the skin and judges the pictures they give, by the colour of chosen
 * pixels or by comparing two whole grabs. The tests apply the skin themselves, directly or through
 * paintedGroup, so they do not depend on their order. Where a focus or a property changes,
 * settle() runs before the grab, so that the picture shows the new state and not the one before.
 * Two tests also leave screenshots of dialogs and one of the ribbon's window.
 */
#include "shared/ribbon.h"
#include "shared/skin.h"
#include "shared/task_dialog.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTabBar>

namespace {

// The centre pixel stands for the background, which holds only while the field is empty: text
// there could be hit instead. The centre is taken from the picture and not from the widget, as the
// two differ in size on a scaled screen. The name has the form "#rrggbb".
QString backgroundOf(QWidget& field)
{
    settle();
    const QImage picture = field.grab().toImage();
    return picture.pixelColor(picture.rect().center()).name();
}

TEST(Skin, ColoursMissingAndUnchangeableFields)
{
    applySkin();
    QWidget window;
    auto* editable = new QComboBox;
    editable->setEditable(true);
    const QList<QWidget*> fields{new QLineEdit, new QPlainTextEdit, new QComboBox, editable};
    auto* column = new QVBoxLayout(&window);
    for (QWidget* field : fields) {
        // Marked before the window is first shown; the last check of the loop below marks a field
        // that is already visible. addWidget gives the field to the window, which deletes it.
        markMissing(*field, true);
        column->addWidget(field);
    }
    window.show();

    for (QWidget* field : fields) {
        SCOPED_TRACE(field->metaObject()->className());
        // A combo box has no readOnly property, so it is locked by disabling it. The text fields
        // both have that property, and setting it by name spares a cast for each class.
        const auto lock = [field](bool locked) {
            if (qobject_cast<QComboBox*>(field))
                field->setEnabled(!locked);
            else
                field->setProperty("readOnly", locked);
        };
        EXPECT_EQ(backgroundOf(*field), "#faaaaa");
        // The mark goes before the lock comes, so the colour checked next is that of the lock
        // alone.
        markMissing(*field, false);
        lock(true);
        EXPECT_EQ(backgroundOf(*field), "#eaf2fd");
        // A disabled widget takes its text colour from the disabled part of the palette, often a
        // grey. Here a locked field must stay as readable as the rest of the window.
        EXPECT_EQ(field->palette().text().color(), window.palette().text().color());
        lock(false);
        EXPECT_EQ(backgroundOf(*field), "#ffffff");
        markMissing(*field, true);
        EXPECT_EQ(backgroundOf(*field), "#faaaaa");
    }
}

TEST(Skin, BringsRussianTextsAndThemeIcons)
{
    applySkin();
    // Qt looks up the captions of its standard buttons in this context, so a translated "Cancel"
    // shows that Qt's own texts were loaded.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Отмена");
    EXPECT_TRUE(QIcon::hasThemeIcon("document-open-folder"));

    CTaskDialog question(Message{DataChangedText, SaveChangesText, MessageButtons::YesNoCancel});
    present(question);
    screenshot(question, "message");
    CErrorDlg error("Dynamic SQL Error\nSQL error code = -204", "https://example.org/support");
    present(error);
    // The detail is unfolded first, so that the screenshot includes it.
    click(error, "detailsToggle");
    screenshot(error, "database-error");
}

// Linux keeps one directory for each thread of the process here, so the number of entries is the
// number of threads. The entries "." and ".." would add two.
qsizetype threadCount()
{
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

/// A tall box, untitled so that its frame runs unbroken from top to bottom.
QImage paintedGroup()
{
    // The box is never shown: grab() lays it out and paints it off screen.
    applySkin();
    QGroupBox box;
    box.resize(360, 480);
    return box.grab().toImage();
}

TEST(Skin, AGroupFrameIsOneEvenVeilWithinALine)
{
    const QImage picture = paintedGroup();
    const QColor window = QApplication::palette().window().color();
    const QColor inside = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    EXPECT_GT(inside.lightness(), window.lightness());
    const QColor side = picture.pixelColor(0, picture.height() / 2);
    const int corner = 4; // lines where the frame bends
    // The first and last lines are left out, as the frame crosses the middle column there. The
    // left column also skips the bends: in a picture 480 lines high the middle is checked from 1
    // to 478 and the side from 4 to 475. ASSERT stops at the first uneven line instead of
    // reporting hundreds.
    for (int y = 1; y < picture.height() - 1; ++y) {
        ASSERT_EQ(picture.pixelColor(picture.width() / 2, y), inside) << "line " << y;
        if (y >= corner && y < picture.height() - corner) {
            ASSERT_EQ(picture.pixelColor(0, y), side) << "line " << y;
        }
    }
    // Without this a box painted with no frame at all would pass the checks above.
    EXPECT_LT(picture.pixelColor(picture.width() / 2, 0).lightness(), inside.lightness());
}

// Measured in a process of its own: the threads, once started, stay for the other tests.
TEST(Skin, AGroupFrameIsPaintedWithoutStartingThreads)
{
    // This style starts the test program anew for the child instead of only forking it, so the
    // count begins without the threads of earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child can report its count only through stderr, which the pattern is matched against.
    // The "^" matters: without it "10 threads more" would match too. _Exit leaves at once, before
    // any clean-up could write or fail.
    EXPECT_EXIT(
        {
            const qsizetype before = threadCount();
            paintedGroup();
            std::fprintf(stderr, "%lld threads more\n", static_cast<long long>(threadCount() - before));
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "^0 threads more");
}

} // namespace

namespace {

TEST(Skin, AButtonWithTheFocusLooksUnlikeTheDefaultOne)
{
    applySkin();
    QDialog dialog;
    // Both buttons bear the same caption, so a difference between their pictures comes from the
    // look and not from the text.
    auto* byDefault = new QPushButton("Сохранить");
    auto* focused = new QPushButton("Сохранить");
    auto* elsewhere = new QLineEdit;
    byDefault->setDefault(true);
    auto* row = new QHBoxLayout(&dialog);
    for (QWidget* widget : std::initializer_list<QWidget*>{byDefault, focused, elsewhere})
        row->addWidget(widget);
    present(dialog);
    // The line edit takes the focus first, so that neither button has it in the two pictures
    // below. Tab is given as the reason because a style may mark the focus only when it comes from
    // the keyboard.
    elsewhere->setFocus(Qt::TabFocusReason);
    settle();
    const QImage plain = focused->grab().toImage();
    const QImage defaultLook = byDefault->grab().toImage();
    focused->setFocus(Qt::TabFocusReason);
    settle();
    const QImage focusLook = focused->grab().toImage();
    screenshot(dialog, "button-focus-and-default");
    EXPECT_NE(focusLook, plain);
    EXPECT_NE(focusLook, defaultLook);
    // The default button draws no focus of its own: what marks the focus is not what marks the default.
    focused->setDefault(true);
    settle();
    EXPECT_NE(focused->grab().toImage(), defaultLook) << "the focus shows on the default button too";
}

TEST(Skin, TheFocusShowsOnTheRibbonsTabs)
{
    applySkin();
    QWidget window;
    auto* ribbon = new Ribbon;
    ribbon->addTab("Оценка");
    ribbon->addTab("Сервис");
    auto* elsewhere = new QLineEdit;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(ribbon);
    column->addWidget(elsewhere);
    present(window);
    auto& tabs = control<QTabBar>(window, "ribbonTabs");
    // The focus is moved away before the first grab, as a window may hand it to its first widget
    // on opening. Both pictures then show the same tabs, and only the focus differs.
    elsewhere->setFocus(Qt::TabFocusReason);
    settle();
    const QImage plain = tabs.grab().toImage();
    tabs.setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_NE(tabs.grab().toImage(), plain);
    screenshot(window, "ribbon-tab-focus");
}

} // namespace
