#pragma once

// Walking RTF text as the report engine needs it: control words are read whole, and the raw bytes of a
// picture after "\binN" are never mistaken for text.

#include <QByteArray>

#include <optional>

struct RtfControl {
    qsizetype begin = 0; ///< the backslash
    qsizetype end = 0;   ///< after the delimiter, and after the binary data of "\bin"
    QByteArrayView word; ///< "trowd", "cellx"; one character for a control symbol such as "\{"
    std::optional<qint64> parameter;
};

/// The control that begins with the backslash at `position`.
RtfControl readControl(QByteArrayView text, qsizetype position);

/// The next control with this word (and this symbol, for one character), from `position`.
std::optional<RtfControl> findControl(QByteArrayView text, QByteArrayView word, qsizetype position);

/// The next occurrence of `needle`, which begins with a backslash, outside binary data; -1 when none.
qsizetype findOutsideBinary(QByteArrayView text, QByteArrayView needle, qsizetype position);

/// Whether the text is one whole RTF document: it begins with "{\rtf", its groups close as they open, and the
/// first of them closes at the end, where only blanks may follow. A template cut short, or bytes of another
/// kind, are not.
bool isWholeRtf(QByteArrayView text);
