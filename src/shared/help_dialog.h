#pragma once

#include "shared/help.h"

#include <QDialog>

/// The base of the program's dialogs: F1 and the help button open the dialog's page of the help.
class CHelpDlg : public QDialog {
    Q_OBJECT

public:
    explicit CHelpDlg(DialogId id, QWidget* parent = nullptr);

    void setVisible(bool visible) override;

    /// What the title bar and the edges of the screen take: a 1366×768 screen leaves 1356×700 to a window.
    static constexpr QSize kWindowFrame{10, 68};
    /// The room that a window of this screen has, frame aside.
    static QSize roomOnScreen(const QWidget& window);

protected:
    /// For the dialog to put at the left of its row of buttons; made by the first call.
    QPushButton* helpButton();
    /// Whose page the help opens; a window with pages answers with the current one.
    virtual DialogId helpId() const { return m_id; }
    /// From now on the dialog opens where, and as large as, it was last closed.
    void rememberPlacement(const QString& name);

    void hideEvent(QHideEvent* event) override;

private:
    void openHelp();
    /// No larger than the screen, down to the least the dialog can be, and on it.
    void fitIntoScreen();
    void moveOntoScreen();

    DialogId m_id;
    QPushButton* m_helpButton = nullptr;
    QString m_placementKey;
};
