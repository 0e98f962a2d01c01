#pragma once

#include <QByteArray>
#include <QString>

/// One value as RTF text that reads alike whatever font and character set the template has where it stands:
/// every letter beyond ASCII as "\uN" followed by its Windows-1251 byte (or "?") for readers that know no
/// Unicode, inside a group of its own that says "\uc1"; backslashes and braces as "\'xx"; line breaks as
/// "\line ". Nothing typed is read as RTF.
QByteArray EscapeRtfText(QStringView text);
/// The same, appended.
void appendEscapedRtfText(QByteArray& rtf, QStringView text);

/// The text that a piece of RTF shows, as a reader that knows Unicode reads it: "\uN" with its fallback
/// skipped, "\'xx" in Windows-1251, "\line" and "\par" as line breaks; other control words and the braces
/// of groups show nothing.
QString RtfToText(QByteArrayView rtf);
