#pragma once

class QWidget;

/// "Обновления": whether a newer program or database has been published, the option to ask at every start,
/// and the update of the database from an update file. For SYSDBA.
void ShowUpdateDlg(QWidget* parent = nullptr);

/// The per-user option, on unless it was switched off.
bool checksUpdatesAtStart();
