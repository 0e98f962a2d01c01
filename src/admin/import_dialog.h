#pragma once

#include <QString>

class QWidget;

/// "Импорт пользовательских данных": the user's data of another database of the system, copied into the
/// open one. For SYSDBA.
void ShowDBImportDlg(const QString& sourcePath, QWidget* parent = nullptr);
