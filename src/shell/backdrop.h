#pragma once

#include <QIcon>
#include <QWidget>

/// What fills the main frame behind the editors: the program's emblem and name, faintly.
class Backdrop : public QWidget {
public:
    Backdrop();

    /// Until then it is plain, for the login stands in its middle.
    void showEmblem();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_emblem;
};
