#pragma once

#include <QByteArrayView>

/// How many more groups the RTF text opens than it closes, braces escaped as text aside; -1 as soon as it has
/// closed more than it opened.
int groupDepthChange(QByteArrayView rtf);
