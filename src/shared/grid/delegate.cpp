/*
 * Edits grid cells in place or through a drop-down list or calendar. The view asks for an editor,
 * `m_edit` remembers it with its cell and first text, and the event filter decides which keys and
 * focus changes commit or cancel it. Typed text goes to the item first, then out through `edited`.
 * List choices take the same order but call the item's `choose`.
 */
#include "shared/grid/delegate.h"

#include "common/dates.h"
#include "shared/calendar_popup.h"
#include "shared/grid/paint_manager.h"
#include "shared/grid/report_control.h"
#include "shared/number_validator.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

bool pressesCellButton(const QKeyEvent& event)
{
    // With Alt held only Down counts, so Alt+F4 is not taken for F4.
    return event.key() == (event.modifiers().testFlag(Qt::AltModifier) ? Qt::Key_Down : Qt::Key_F4);
}

GridDelegate::GridDelegate(CReportControl& grid, const CReportPaintManager& paintManager)
    : QStyledItemDelegate(&grid), m_grid(grid), m_paintManager(paintManager)
{
}

QLineEdit* GridDelegate::editor() const
{
    return m_edit.editor;
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Only the height matters here; the header decides the widths.
    return {0, m_paintManager.cellHeight(index.row(), index.column())};
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    const GridCell cell = m_grid.cellAt(index.row(), index.column());
    const CReportColumn& column = m_grid.column(cell.column);
    auto* editor = new QLineEdit(parent);
    editor->setObjectName("cellEditor");
    editor->setAccessibleName(column.caption);
    editor->setAlignment((column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    editor->setStyleSheet("QLineEdit { border: 1px solid palette(highlight); border-radius: 0;"
                          " padding: 0 1px; min-height: 0 }");
    // The limit must be set before the text, as the line edit cuts what it is given to fit.
    if (column.maxLength > 0)
        editor->setMaxLength(column.maxLength);
    if (cell.item()->typedInput() == TypedInput::Number)
        editor->setValidator(new NumberValidator(editor, cell.item()->inputDecimals()));
    editor->setText(cell.item()->editText());
    // The first text is read back from the editor, not from the item. With a limit of 5, "1234567"
    // becomes "12345", and leaving that untouched must not count as an edit.
    m_edit = {editor, cell, editor->text()};
    // The window is watched for its Close event while the edit lasts; `close` ends the watch.
    m_grid.window()->installEventFilter(const_cast<GridDelegate*>(this));
    return editor;
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const
{
    editor->setGeometry(m_paintManager.layOut(m_edit.cell, option.rect).editor.adjusted(0, 0, 1, 1));
}

// Ends the edit and hands back what it was about. `m_edit` is emptied before `closeEditor` goes
// out, so a focus loss caused by the closing finds no edit and cannot commit a second time.
// Without an open editor it returns an empty `Edit`.
GridDelegate::Edit GridDelegate::close()
{
    Edit edit = std::exchange(m_edit, {});
    if (edit.editor) {
        m_grid.window()->removeEventFilter(this);
        emit closeEditor(edit.editor);
    }
    return edit;
}

void GridDelegate::commit()
{
    if (!m_edit.editor)
        return;
    // The text must be read before `close`, which gives the editor up.
    const QString text = m_edit.editor->text();
    // An unchanged text closes the editor but reaches neither the item nor the `edited` signal.
    if (const Edit edit = close(); text != edit.firstText)
        acceptText(edit.cell, text);
}

void GridDelegate::cancel()
{
    close();
    if (m_popup)
        m_popup->close();
}

void GridDelegate::acceptText(const GridCell& cell, const QString& text)
{
    cell.item()->acceptText(text);
    emit edited(cell, text);
}

bool GridDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the window land here, and so do late events of an editor whose edit has already
    // ended.
    if (watched != m_edit.editor) {
        // A window that is being closed must know of the edit when it asks about saving.
        if (event->type() == QEvent::Close)
            commit();
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent&>(*event));
    if (event->type() == QEvent::FocusOut) {
        // Looking at another window or at a menu is not leaving: the figure may be half typed.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            commit();
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Accepting the override makes Qt deliver these keys to the editor as key presses instead
        // of triggering a shortcut bound to them.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            event->accept();
    }
    return false;
}

// True means the key is used up and does not reach the line edit. Left, Right, Home and End fall
// to the default and move the cursor in the text.
bool GridDelegate::handleKey(QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Escape:
        cancel();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commit();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        // The commit comes first, so whoever acts on the key finds the edit finished and the item
        // up to date.
        commit();
        emit keyPassed(&event);
        return true;
    default:
        return false;
    }
}

void GridDelegate::dropDown(const GridCell& cell, const QRect& rect)
{
    if (cell.item()->dropDown() == DropDown::Calendar)
        showCalendar(cell, rect);
    else
        showChoices(cell, rect);
}

void GridDelegate::showChoices(const GridCell& cell, const QRect& rect)
{
    // The item is asked, not the column, because an item may offer a list of its own.
    const GridChoices choices = cell.item()->choices(m_grid.column(cell.column));
    if (choices.isEmpty())
        return;
    auto* menu = new QMenu(&m_grid);
    m_popup = menu;
    menu->setObjectName("cellChoices");
    menu->setMinimumWidth(rect.width());
    // Deletion is deferred, so the action picked can still report after the menu has hidden.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    QAction* current = nullptr;
    for (const GridChoice& choice : choices) {
        // A single ampersand would be taken for a mnemonic mark and vanish from the text.
        QAction* action = menu->addAction(QString(choice.text).replace('&', "&&"));
        if (choice.value == cell.item()->chosenValue()) {
            current = action;
            action->setCheckable(true);
            action->setChecked(true);
            // The present choice gets no handler: picking it again changes nothing and reports
            // nothing.
            continue;
        }
        connect(action, &QAction::triggered, this, [this, cell, choice] {
            cell.item()->choose(choice.value);
            emit edited(cell, choice.text);
        });
    }
    // `bottomLeft` is still inside the cell: one with top 20 and height 18 ends at 37, so the menu
    // opens at 38.
    menu->popup(m_grid.viewport()->mapToGlobal(rect.bottomLeft() + QPoint(0, 1)));
    menu->setActiveAction(current ? current : menu->actions().first());
}

void GridDelegate::showCalendar(const GridCell& cell, const QRect& rect)
{
    auto* calendar = new CalendarPopup(ParseDate(cell.item()->editText()), m_grid.viewport());
    m_popup = calendar;
    connect(calendar, &CalendarPopup::picked, this, [this, cell](QDate date) {
        // Dates are compared as formatted text, so picking the date already shown is no edit.
        if (const QString text = FormatDate(date); text != cell.item()->editText())
            acceptText(cell, text);
    });
    calendar->showUnder(rect);
}
