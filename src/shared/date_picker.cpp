#include "shared/date_picker.h"

#include "common/dates.h"
#include "shared/calendar_popup.h"
#include "shared/icons.h"

#include <QAction>
#include <QKeyEvent>

CDatePickerCombo::CDatePickerCombo(QWidget* parent) : ButtonEdit("calendarButton", parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    showWarning(false);
    connect(this, &ButtonEdit::buttonClicked, this, &CDatePickerCombo::showCalendar);
}

QDate CDatePickerCombo::GetDate() const
{
    if (text() == textFor(m_date))
        return m_date;
    const QDate date = ParseDate(text());
    if (!m_monthOnly || date.isValid())
        return date;
    const QDate month = parseMonth(text());
    return m_rangeEnd ? month.addMonths(1).addDays(-1) : month;
}

void CDatePickerCombo::SetDate(QDate date)
{
    m_date = IsEmptyDate(date) ? QDate() : date;
    setText(textFor(m_date));
    showWarning(false);
}

void CDatePickerCombo::SetMaskMode(bool mask, bool rangeEnd)
{
    m_rangeEnd = rangeEnd;
    if (mask)
        SetDate({});
    if (rangeEnd)
        setVisible(mask);
}

void CDatePickerCombo::setMonthOnly(bool monthOnly)
{
    m_monthOnly = monthOnly;
    SetDate(m_date);
    updateGeometry();
}

bool CDatePickerCombo::hasInvalidText() const
{
    return !text().trimmed().isEmpty() && !GetDate().isValid();
}

QSize CDatePickerCombo::sizeHint() const
{
    // The smallest edit holds the widest character beside its frame and button.
    const int surroundings = ButtonEdit::minimumSizeHint().width() - fontMetrics().maxWidth();
    const int widestText = fontMetrics().horizontalAdvance(m_monthOnly ? " Сентябрь 0000 " : " 00.00.0000 ");
    return {surroundings + widestText, ButtonEdit::sizeHint().height()};
}

void CDatePickerCombo::focusOutEvent(QFocusEvent* event)
{
    // Looking at another window or at a menu is not leaving: the year may be half typed.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        acceptTyped();
    ButtonEdit::focusOutEvent(event);
}

void CDatePickerCombo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        acceptTyped();
    ButtonEdit::keyPressEvent(event);
}

QString CDatePickerCombo::textFor(QDate date) const
{
    return m_monthOnly ? formatMonth(date) : FormatDate(date);
}

void CDatePickerCombo::acceptTyped()
{
    if (hasInvalidText())
        showWarning(true);
    else
        acceptDate(GetDate());
}

void CDatePickerCombo::acceptDate(QDate date)
{
    const bool changed = date != m_date;
    SetDate(date);
    if (changed)
        emit dateEdited(date);
}

void CDatePickerCombo::showCalendar()
{
    auto* popup = new CalendarPopup(GetDate(), this);
    connect(popup, &CalendarPopup::picked, this, &CDatePickerCombo::acceptDate);
    popup->showUnder(rect());
}

void CDatePickerCombo::showWarning(bool warning)
{
    buttonAction().setIcon(namedIcon(warning ? "data-warning" : "view-calendar"));
    buttonAction().setToolTip(warning ? "Такой даты нет. Исправьте ее или выберите в календаре"
                                      : "Календарь");
}
