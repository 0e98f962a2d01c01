#pragma once

#include <QLineEdit>
#include <QTime>

/// A time of day as "чч:мм", or nothing. Typed digits fill the hours and then the minutes, the colon comes by
/// itself; a time that cannot exist ("25:99") stays as typed, so ask `hasInvalidText` before storing `time`.
class TimeEdit : public QLineEdit {
public:
    explicit TimeEdit(QWidget* parent = nullptr);

    /// What the text says at this moment; invalid when it is empty or no time.
    QTime time() const;
    void setTime(QTime time);
    /// The text is neither empty nor a time.
    bool hasInvalidText() const;
};
