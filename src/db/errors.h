#pragma once

#include "common/database_messages.h"

#include <QString>

#include <initializer_list>

/// While true the next server error is shown, which clears it; every begun level sets it again.
/// So a run of errors with one cause is shown once.
inline bool ReportErrorOnce = true;

/// Whether the database can store every character of the texts. Otherwise shows for the first one that it
/// cannot the message that a card gives, and answers false: a search checks what was typed before it runs.
bool CheckStorableText(std::initializer_list<QStringView> texts);

/// Shows a database error: a text of our own for the engine codes that have one, else the error dialog.
void ReportDbError(const QString& message, int engineCode = 0);

/// Shows the exception that is being handled; call it from a catch block.
void reportCurrentException();
/// The same for a call to the service manager, which is an operation of its own: a server error is shown
/// whatever `ReportErrorOnce` says, and the flag is left alone. Any thread.
void reportServiceException();
