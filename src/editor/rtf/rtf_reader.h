#pragma once

#include "editor/rtf/rtf_carried.h"
#include "editor/rtf/rtf_model.h"

#include <QStringList>

struct PageSetup;

namespace rtf {

/// A file that nests groups deeper than this, ignorable ones aside, is not read; no writer nests so deep.
constexpr int kMaxGroupDepth = 400;

struct ReadResult {
    Body body;
    QStringList problems;
};

/// Reads the paragraphs and rows of RTF bytes, and fills `carried` and `page` from them.
ReadResult read(QByteArrayView bytes, Carried& carried, PageSetup& page, const Progress& progress = {});

} // namespace rtf
