#pragma once

#include <QIcon>
#include <QWidget>

/// What fills the main frame behind the editors: the program's emblem and name, faintly.
class Backdrop : public QWidget {
public:
    Backdrop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_emblem;
};
