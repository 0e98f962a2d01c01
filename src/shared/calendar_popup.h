#pragma once

#include <QDate>
#include <QFrame>

/// A month's calendar with the buttons "Сегодня" and "Нет". It deletes itself when it closes; Esc or a click
/// outside closes it without a choice.
class CalendarPopup : public QFrame {
    Q_OBJECT

public:
    /// Opens on `date`, or on today when that is empty.
    CalendarPopup(QDate date, QWidget* parent);

    /// Shows it below a rectangle of the parent, right edges aligned; above where the screen ends.
    void showUnder(const QRect& anchor);

signals:
    /// After it has closed. The date is empty for "Нет".
    void picked(QDate date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pick(QDate date);
};
