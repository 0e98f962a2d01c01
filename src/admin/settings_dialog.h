#pragma once

class QWidget;

/// "Установки": the defaults that new calculations take, and where reports go. For administrators.
void ShowSettingsDlg(QWidget* parent = nullptr);
