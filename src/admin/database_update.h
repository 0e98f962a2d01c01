#pragma once

#include <QByteArray>
#include <QList>

struct UpdateScript;

inline constexpr auto kPreparingUpdateText = "Подготовка обновления...";

/// Runs the statements of an update file on the shared session in one transaction, on the worker thread of
/// `WorkerRunner`, while the GUI thread keeps away from the database. "COMMIT" stores the work so far and
/// goes on; a failing statement undoes what followed the last one, and the user is told which section failed
/// and whether a part of the file has been stored. With `cutOffOthers` the other users are cut off first,
/// and the shared session connected again. Gives whether anything was stored, in full or in part.
bool UpdateDatabaseThread(const UpdateScript& script, bool cutOffOthers);
