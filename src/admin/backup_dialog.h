#pragma once

class QWidget;

/// "Резервная копия Базы Данных": a backup of the open database, and a restore into a new file. For SYSDBA.
void ShowBackupDlg(QWidget* parent = nullptr);
