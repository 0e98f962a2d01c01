#pragma once

#include "shared/button_edit.h"

#include <QDate>

/// A date that is typed, or picked from the calendar of the button "calendarButton". It can be empty.
class CDatePickerCombo : public ButtonEdit {
    Q_OBJECT

public:
    explicit CDatePickerCombo(QWidget* parent = nullptr);

    /// What the text says at this moment; empty when it is no date.
    QDate GetDate() const;
    void SetDate(QDate date);
    void SetToday() { SetDate(QDate::currentDate()); }
    /// A mask starts without a date. The end of a range is shown only in a mask.
    void SetMaskMode(bool mask, bool rangeEnd = false);

    /// Shows "Март 2008" and also takes "03.2008": the month's first day, or its last at the end of a range.
    /// The day of a date that was set is kept.
    void setMonthOnly(bool monthOnly);

    /// The text is neither empty nor a date. It stays as typed, so ask before storing `GetDate`.
    bool hasInvalidText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    /// The user has settled on another date, or on none: by the calendar, by Enter or by leaving the field.
    void dateEdited(QDate date);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString textFor(QDate date) const;
    void acceptTyped();
    void acceptDate(QDate date);
    void showCalendar();
    void showWarning(bool warning);

    QDate m_date; ///< the last one set or accepted
    bool m_monthOnly = false;
    bool m_rangeEnd = false;
};
