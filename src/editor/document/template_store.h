#pragma once

#include "platform/firebird/database.h"

#include <QByteArray>

namespace editor {

/// Stores the body of the template `id` on a connection of its own, which is closed again. Waits while
/// another workstation holds the row. Gives how many rows took it: 0 when the template is not in the
/// database. Throws the exceptions of the database layer.
int writeTemplateBody(const fb::Login& login, qint64 id, const QByteArray& body);

} // namespace editor
