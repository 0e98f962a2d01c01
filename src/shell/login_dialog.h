#pragma once

#include "shared/help_dialog.h"

class CBrowseEdit;
class LoginProbe;
class QCheckBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;

/// Accepted only once the shared session is open on a database that the program can work with.
class CLoginDlg : public CHelpDlg {
    Q_OBJECT

public:
    explicit CLoginDlg(QWidget* parent = nullptr);

    void accept() override;
    /// While the server is awaited: gives up waiting, and the dialog stays.
    void reject() override;

private:
    /// Until the server answers or the user gives up, which answers false; the dialog goes on painting.
    bool waitFor(const LoginProbe& probe);
    QWidget* createFields();
    QLayout* createButtons();
    void offerRememberedLogin();
    void offerOwnServerPassword();

    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_server;
    CBrowseEdit* m_database;
    QCheckBox* m_remember;
    QPushButton* m_enter = nullptr;
    QLabel* m_waitText = nullptr;
    QEventLoop* m_waiting = nullptr;
    bool m_gaveUp = false;
    bool m_ownPasswordShown = false; ///< the password field holds that of the own server
    bool m_passwordTyped = false;
};
