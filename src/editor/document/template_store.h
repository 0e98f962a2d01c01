#pragma once

#include "platform/firebird/database.h"

#include <QByteArray>

namespace editor {

enum class TemplateWrite {
    Stored,
    Missing, ///< no row of that identifier: the template was deleted
    Changed, ///< the row holds another body than the one expected, or another workstation is writing it
};

/// Stores `body` as the body of the template `id` on a connection of its own, which is closed again, provided
/// that the row still holds `expected`, the body as this editor last knew it. The row is locked first, so that
/// two workstations never both store over the same body. The server's copy is measured before the commit; a
/// body that did not arrive whole is not committed. Throws the exceptions of the database layer.
TemplateWrite writeTemplateBody(const fb::Login& login, qint64 id, const QByteArray& expected,
                                const QByteArray& body);

/// Whether the bytes are one whole RTF group: "{\rtf" at the start, every group closed, the last at the end.
bool isWholeRtf(const QByteArray& bytes);

} // namespace editor
