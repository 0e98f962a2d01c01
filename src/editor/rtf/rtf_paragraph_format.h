#pragma once

// What the reader gathered of a paragraph, as the text document's formatting of its block.

#include "editor/rtf/rtf_styles.h"

#include <QTextBlockFormat>

namespace rtf {

/// Alignment, indents, spacing, tab stops and the words kept as text of the paragraph, added to `format`;
/// `styled` when the stylesheet defines the paragraph's style, whose number the block then keeps.
QTextBlockFormat paragraphFormat(QTextBlockFormat format, const ParaState& para, bool styled);

} // namespace rtf
