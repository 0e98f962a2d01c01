#pragma once

class QWidget;

/// What the main window does once after the login: it offers SYSDBA to open a database that was left shut
/// down, offers to import the data of the database that a
/// program update replaced, and looks for published updates in the background, which neither start nor exit
/// waits for. A newer version is told by `UpdatePopup`.
void RunStartupChecks(QWidget& mainWindow);
