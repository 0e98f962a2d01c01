#pragma once

#include <QByteArray>
#include <QString>

/// One value as RTF text in Windows-1251: Cyrillic letters, backslashes and braces as "\'xx", line breaks as
/// "\line ", and a character that the code page lacks as "\uN?", so that nothing typed is read as RTF.
QByteArray EscapeRtfText(QStringView text);
/// The same, appended.
void appendEscapedRtfText(QByteArray& rtf, QStringView text);
