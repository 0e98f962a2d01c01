#pragma once

#include "shared/help_dialog.h"

class CBrowseEdit;
class QCheckBox;
class QLineEdit;

/// Accepted only once the shared session is open on a database that the program can work with.
class CLoginDlg : public CHelpDlg {
    Q_OBJECT

public:
    explicit CLoginDlg(QWidget* parent = nullptr);

    void accept() override;

private:
    QWidget* createFields();
    QLayout* createButtons();
    void offerRememberedLogin();
    void offerOwnServerPassword();

    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_server;
    CBrowseEdit* m_database;
    QCheckBox* m_remember;
    bool m_ownPasswordShown = false; ///< the password field holds that of the own server
    bool m_passwordTyped = false;
};
