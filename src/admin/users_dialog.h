#pragma once

class QWidget;

/// "Пользователи": the server's users, their access modes and comments. For SYSDBA.
void ShowUsersDlg(QWidget* parent = nullptr);
