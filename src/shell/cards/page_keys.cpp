/*
 * Turns the pages of a tab widget from the keyboard through an event filter on the whole
 * application. A key event for a widget in the tab widget's window becomes a step of +1 or -1,
 * which moves the current index round the ring of pages.
 */
#include "shell/cards/page_keys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace {

/// A field that moves by pages with Ctrl+PgDn and Ctrl+PgUp.
bool pagesItself(const QWidget* widget)
{
    // A key may reach an inner part, such as the viewport of a grid, so the parents are asked too,
    // up to the window.
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
            qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget))
            return true;
        if (widget->isWindow())
            break;
    }
    return false;
}

/// +1, −1, or 0 for a key that turns no page.
int pageStep(const QKeyEvent& key, const QWidget& receiver)
{
    // The keypad flag is dropped, or PgDn on the keypad would fail the exact comparison with Ctrl
    // below.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    switch (key.key()) {
    case Qt::Key_Tab:
        return modifiers & Qt::ShiftModifier ? -1 : 1;
    case Qt::Key_Backtab:
        return -1;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (modifiers != Qt::ControlModifier || pagesItself(&receiver))
            return 0;
        return key.key() == Qt::Key_PageDown ? 1 : -1;
    default:
        return 0;
    }
}

} // namespace

PageKeys::PageKeys(QTabWidget& pages) : QObject(&pages), m_pages(pages)
{
    qApp->installEventFilter(this);
}

bool PageKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || receiver->window() != m_pages.window() || m_pages.count() < 2)
        return false;
    const int step = pageStep(*static_cast<QKeyEvent*>(event), *receiver);
    if (step == 0)
        return false;
    // Accepting the override makes Qt deliver the same key again as a KeyPress, and only that
    // turns the page, so one stroke moves one step.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept(); // the key comes as a key press, to be turned here, and to no shortcut
        return true;
    }
    turn(step);
    return true;
}

void PageKeys::turn(int step)
{
    const int count = m_pages.count();
    for (int index = m_pages.currentIndex(), tried = 1; tried < count; ++tried) {
        // Adding count keeps the remainder from going negative: with 4 pages, a step of -1 from 0
        // gives 3, and +1 from 3 gives 0. Disabled and hidden tabs are passed over.
        index = (index + step + count) % count;
        if (m_pages.isTabEnabled(index) && m_pages.isTabVisible(index)) {
            m_pages.setCurrentIndex(index);
            break;
        }
    }
}
