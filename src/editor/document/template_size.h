#pragma once

#include "common/messages.h"

#include <QByteArrayView>

#include <optional>

namespace editor {

/// What the editor can hold of a file: its bytes, pictures among them, and its paragraphs, table cells and
/// rows, each of which takes about two kilobytes of memory once it is laid out.
inline constexpr qint64 kLargestTemplateBytes = 256 * 1024 * 1024;
inline constexpr qint64 kMostTemplateParagraphs = 600'000;

/// The paragraphs, table cells and rows that RTF bytes end: their "\par", "\cell" and "\row".
qint64 countParagraphs(QByteArrayView rtf);

/// Why a file of these bytes is not opened, with the limits; none when it can be.
std::optional<Message> tooLargeToOpen(QByteArrayView rtf);

} // namespace editor
