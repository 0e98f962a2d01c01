#pragma once

#include <QByteArray>
#include <QList>

inline constexpr auto kPreparingUpdateText = "Подготовка обновления...";

/// Runs the statements of an update file on the shared session in one transaction, on the worker thread of
/// `WorkerRunner`, while the GUI thread keeps away from the database. "COMMIT" stores the work so far and
/// goes on; a failing statement undoes what followed the last one. With `cutOffOthers` the other users are
/// cut off first, and the shared session connected again.
void UpdateDatabaseThread(const QList<QByteArray>& statements, bool cutOffOthers);
