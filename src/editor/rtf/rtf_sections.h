#pragma once

// Sections. The first section's page is the document's `PageSetup`, which the editor shows and edits; each
// later section keeps a page of its own, since after "\sectd" a section takes the document's paper and
// margins ("\paperw", "\margl"), not the section's before it. The writer gives every later section its page
// whole, so that it does not depend on what the document's words say, but for the lengths that the file did
// not name, to which the office gives its own values: they stay unnamed until the document's page is changed.

#include "editor/rtf/rtf_carried.h"

#include <QByteArray>

namespace rtf {

class SectionReader {
public:
    SectionReader(Carried& carried, PageSetup& first) : m_carried(carried), m_first(first) {}

    /// A word of the document's page or of a section: false when it is neither.
    bool word(QByteArrayView name, int value, bool hasValue);
    /// "\sect": a section begins, with what the one before had until its "\sectd". Gives its index.
    int begin();

private:
    PageSetup& page() { return m_carried.sections.isEmpty() ? m_first : m_carried.sections.back().page; }
    QByteArray& words();

    Carried& m_carried;
    PageSetup& m_first;
    PageSetup m_document;     ///< what "\sectd" gives a section
    bool m_landscape = false; ///< "\landscape", which turns the first section
};

/// "\paperw…\paperh…\margl…\margr…\margt…\margb…" of the document's page, or of a section's
/// "\pgwsxn…\pghsxn…\marglsxn…\margrsxn…\margtsxn…\margbsxn…" and "\lndscpsxn" for a landscape page:
/// every length where `whole`, else those that the file named, so that the office gives those that it did
/// not its own as it does to the file.
QByteArray pageWords(const PageSetup& page, bool ofSection, bool whole);

} // namespace rtf
