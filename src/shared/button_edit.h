#pragma once

#include <QLineEdit>

/// An edit with a button at its right end, which F4 and Alt+Down press too. Making the edit read-only
/// disables the button.
class ButtonEdit : public QLineEdit {
    Q_OBJECT

public:
    /// `buttonName` is the button's object name.
    explicit ButtonEdit(const QString& buttonName, QWidget* parent = nullptr);

    /// Holds the button's icon, tooltip and enabled state.
    QAction& buttonAction() { return *m_action; }

signals:
    void buttonClicked();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* m_action;
};
