/*
 * Finds controls by object name and works them with simulated mouse and key events, so that a
 * widget's own handlers run as they would for a person. Input goes through `usable`, which refuses
 * hidden and disabled controls, and clicks and choices end in `settle`, so that their effects are
 * there when the call returns. Modal windows are worked from a timer, because the call that opens
 * them does not return before they close. The last functions compute which part of a widget can be
 * seen.
 */
#include "support/windows.h"

#include "platform/folders.h"
#include "support/paths.h"
#include "support/testing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace {

/// 1366x768 less a task bar and a window's frame.
constexpr QSize kRoomOnSmallScreen(1356, 700);

QWidget& usable(const QWidget& window, const QString& name)
{
    QWidget& widget = control(window, name);
    if (!widget.isVisible() || !widget.isEnabled())
        throw std::runtime_error("hidden or disabled: " + name.toStdString());
    return widget;
}

} // namespace

QWidget* findControl(const QWidget& window, const QString& name)
{
    const auto found = window.findChildren<QWidget*>(name);
    const auto visible = std::ranges::find_if(found, &QWidget::isVisible);
    // Without a visible one the first hidden one is given, so `usable` can tell a hidden control
    // from a missing one. Null when there is none at all.
    return visible != found.end() ? *visible : found.value(0);
}

void present(QWidget& window)
{
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

void settle()
{
    QApplication::processEvents();
    // `processEvents` alone does not carry out a `deleteLater` made at this loop level, so these
    // are sent by hand. The second round handles what the deletions posted.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// A click that runs a modal dialog returns only after the dialog closes, so it belongs inside
// `inModalWindow`. A widget 10 wide is clicked at x = 5, a wide one at x = 8.
void click(const QWidget& window, const QString& name)
{
    QWidget& widget = usable(window, name);
    // Near the left edge, where a check box has its box and a link its text.
    QTest::mouseClick(&widget, Qt::LeftButton, {},
                      QPoint(std::min(8, widget.width() / 2), widget.height() / 2));
    settle();
}

void typeKeys(QWidget& receiver, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        const bool enter = character == '\n';
        // A character beyond the first plane, such as an emoji, is one key press of two halves.
        if (character.isHighSurrogate() && i + 1 < text.size()) {
            // `i++` steps over the second half: in a text of "a" and one emoji, the pair at 1 and
            // 2 is sent together and the loop ends at 3.
            QTest::sendKeyEvent(QTest::Click, &receiver, Qt::Key_unknown, text.mid(i++, 2), {});
            continue;
        }
        // Qt's key codes for Latin letters are those of the capitals, so "a" is sent as `Key_A`,
        // while the event's text keeps the small letter.
        const auto key = enter ? Qt::Key_Return : static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, &receiver, key, enter ? QString('\r') : QString(character), {});
    }
}

void type(const QWidget& window, const QString& name, const QString& text)
{
    QWidget& widget = usable(window, name);
    widget.setFocus();
    // Selecting all and deleting goes through the keyboard too, so the widget's handling of an
    // emptied field runs before the new text arrives.
    QTest::keyClick(&widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&widget, Qt::Key_Delete);
    typeKeys(widget, text);
}

void choose(const QWidget& window, const QString& name, const QString& entry)
{
    // A control that is no combo box throws `std::bad_cast`.
    auto& combo = dynamic_cast<QComboBox&>(usable(window, name));
    const int index = combo.findText(entry);
    if (index < 0)
        throw std::runtime_error(name.toStdString() + " does not offer " + entry.toStdString());
    combo.showPopup();
    // This only highlights the entry in the open list; the Return below makes it the choice and
    // closes the list.
    combo.view()->setCurrentIndex(combo.model()->index(index, combo.modelColumn()));
    QTest::keyClick(combo.view(), Qt::Key_Return);
    settle();
}

void showTab(const QWidget& window, const QString& caption)
{
    for (QTabBar* bar : window.findChildren<QTabBar*>()) {
        // The visibility test in the condition skips the tab bars of hidden pages, which may have
        // a tab of the same caption.
        for (int i = 0; bar->isVisible() && i < bar->count(); ++i) {
            if (bar->tabText(i).trimmed() == caption) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return settle();
            }
        }
    }
    throw std::runtime_error("no such tab: " + caption.toStdString());
}

QString textOf(const QWidget& window, const QString& name)
{
    const QWidget& widget = control(window, name);
    // The order matters where a widget has several of these. A property that the widget lacks
    // gives an invalid value and the next is tried; an empty text is valid and is returned.
    for (const char* property : {"currentText", "plainText", "text"}) {
        if (const QVariant text = widget.property(property); text.isValid())
            return text.toString();
    }
    throw std::runtime_error("shows no text: " + name.toStdString());
}

void inModalWindow(const std::function<void()>& open, const std::function<void(QWidget&)>& use)
{
    // What makes nesting work: a call made inside `use` ignores the outer window and waits for one
    // above it.
    const QWidget* before = QApplication::activeModalWidget();
    bool used = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Guarded, because `use` may close a window that deletes itself.
        const QPointer<QWidget> window = QApplication::activeModalWidget();
        if (!window || window == before)
            return;
        // Stopped before `use` runs, so that a further window opened there is left to the nested
        // call.
        watch.stop();
        used = true;
        try {
            present(*window);
            use(*window);
        } catch (const std::exception& error) { // must not pass through the event loop
            ADD_FAILURE() << error.what();
        }
        if (window && window->isVisible()) {
            ADD_FAILURE() << "The window stayed open: " << window->windowTitle().toStdString();
            // Ends a dialog's `exec`, so that `open` returns and the test can go on to fail.
            window->hide();
        }
    });
    watch.start(0);
    open();
    EXPECT_TRUE(used) << "No modal window came up";
}

void screenshot(QWidget& window, const QString& name)
{
    settle();
    const QString path = buildPath("screenshots/" + name + ".png");
    EXPECT_TRUE(CreateDirectoryPath(path) && window.grab().save(path));
    // A window of 1356×700 just passes; one pixel more either way fails. The picture is saved
    // before, so it is there to look at.
    EXPECT_TRUE(window.width() <= kRoomOnSmallScreen.width() &&
                window.height() <= kRoomOnSmallScreen.height())
        << name.toStdString() << " is " << window.width() << 'x' << window.height();
}

QString describe(const QRect& rect)
{
    return QString("%1,%2 %3×%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

const QWidget* scrolledBy(const QWidget& widget, const QWidget& window)
{
    // Starts at the parent, so a scroll area is not taken to scroll itself, and with nested areas
    // the innermost counts.
    for (const QWidget* parent = widget.parentWidget(); parent && parent != &window;
         parent = parent->parentWidget()) {
        if (const auto* area = qobject_cast<const QScrollArea*>(parent))
            return area->viewport();
    }
    return &window;
}

// `window` must be an ancestor of `widget`, or `mapTo` has no meaning. The result is empty when
// nothing of the widget can be seen.
QRect inSightOf(const QWidget& widget, const QWidget& window)
{
    const auto area = [&](const QWidget& of) { return QRect(of.mapTo(&window, QPoint()), of.size()); };
    QRect shown = area(widget) & window.rect();
    // Each parent clips further. A widget at 0,10 of 60×20 under a parent at 20,0 of 100×50 leaves
    // 20,10 40×20, which in the widget's coordinates is 20,0 40×20.
    for (const QWidget* parent = widget.parentWidget(); parent && parent != &window;
         parent = parent->parentWidget())
        shown &= area(*parent);
    return shown.translated(-widget.mapTo(&window, QPoint()));
}
