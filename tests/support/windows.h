#pragma once

// Using a window as a person does. Controls are found by object name; what a person could not do (a hidden or
// disabled control, an entry that a list does not offer) throws and so fails the test.

#include <QWidget>

#include <functional>
#include <stdexcept>

/// Of several with that name, a visible one.
QWidget* findControl(const QWidget& window, const QString& name);

template <class T = QWidget>
T& control(const QWidget& window, const QString& name)
{
    if (auto* found = dynamic_cast<T*>(findControl(window, name)))
        return *found;
    throw std::runtime_error("no such control: " + name.toStdString());
}

/// Shows the window and makes it the active one.
void present(QWidget& window);
/// Lets posted events, deferred deletes among them, take effect.
void settle();

void click(const QWidget& window, const QString& name);
/// Replaces the text of an edit, an editable combo box or a date picker, key by key.
void type(const QWidget& window, const QString& name, const QString& text);
/// Sends the characters as key presses; "\n" is Enter.
void typeKeys(QWidget& receiver, const QString& text);
/// Picks the combo box's entry with that text.
void choose(const QWidget& window, const QString& name, const QString& entry);
/// Selects the tab whose caption, without surrounding blanks, is that.
void showTab(const QWidget& window, const QString& caption);
/// What an edit, a combo box, a label or a button shows.
QString textOf(const QWidget& window, const QString& name);

/// Runs `open`, which must bring up a modal window, and lets `use` work in it. `use` should close the window;
/// one that stays open fails the test. Calls nest.
void inModalWindow(const std::function<void()>& open, const std::function<void(QWidget&)>& use);

/// Leaves build/screenshots/<name>.png, and fails the test when the window would not fit a 1366x768 screen.
void screenshot(QWidget& window, const QString& name);

// Where a window's widgets stand, for the tests of small screens.

/// "x,y w×h".
QString describe(const QRect& rect);
/// The viewport of the scroll area that brings the widget into sight, or the window.
const QWidget* scrolledBy(const QWidget& widget, const QWidget& window);
/// The part of the widget that its parents leave in the window, in the widget's own coordinates.
QRect inSightOf(const QWidget& widget, const QWidget& window);
