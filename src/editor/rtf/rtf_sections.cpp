#include "editor/rtf/rtf_sections.h"

#include "editor/rtf/rtf_words.h"

namespace rtf {

namespace {

QByteArray number(const char* word, qint64 value)
{
    return '\\' + QByteArray(word) + QByteArray::number(value);
}

/// The length that a word of the document's page ("paperw") or of a section's ("pgwsxn") sets.
int* pageLength(PageSetup& page, QByteArrayView name, bool& ofSection)
{
    static const std::tuple<QByteArrayView, QByteArrayView, int PageSetup::*> kLengths[] = {
        {"paperw", "pgwsxn", &PageSetup::width}, {"paperh", "pghsxn", &PageSetup::height},
        {"margl", "marglsxn", &PageSetup::left}, {"margr", "margrsxn", &PageSetup::right},
        {"margt", "margtsxn", &PageSetup::top},  {"margb", "margbsxn", &PageSetup::bottom},
    };
    for (const auto& [document, section, length] : kLengths) {
        if (name == document || name == section) {
            ofSection = name == section;
            return &(page.*length);
        }
    }
    return nullptr;
}

} // namespace

QByteArray& SectionReader::words()
{
    return m_carried.sections.isEmpty() ? m_carried.sectionWords : m_carried.sections.back().words;
}

bool SectionReader::word(QByteArrayView name, int value, bool hasValue)
{
    bool ofSection = false;
    const bool ofPage = name == "landscape" || name == "lndscpsxn" || pageLength(m_document, name, ofSection);
    if (ofPage && m_carried.sections.isEmpty())
        m_carried.pageGiven = true;
    if (int* length = pageLength(m_document, name, ofSection)) {
        if (ofSection)
            *pageLength(page(), name, ofSection) = value;
        else if (m_carried.sections
                     .isEmpty()) // the document's paper is the first section's until it says more
            *length = *pageLength(m_first, name, ofSection) = value;
        else
            *length = value;
    } else if (name == "landscape") {
        // Of the document, whose first section it turns; "\sectd" gives a later section its paper, not this.
        if (m_carried.sections.isEmpty())
            m_first.landscape = m_landscape = true;
    } else if (name == "lndscpsxn") {
        page().landscape = true;
    } else if (name == "sectd") {
        // What the section said before it is taken back, in the first section as in any other.
        words().clear();
        page() = m_document;
        if (m_carried.sections.isEmpty())
            m_first.landscape = m_landscape;
    } else if (isSectionWord(name)) {
        const QByteArray kept =
            hasValue ? number(name.toByteArray().constData(), value) : '\\' + name.toByteArray();
        if (!words().contains(kept))
            words() += kept;
    } else {
        return false;
    }
    return true;
}

int SectionReader::begin()
{
    Section next;
    next.page = page();
    next.words = words();
    m_carried.sections.push_back(next);
    return static_cast<int>(m_carried.sections.size() - 1);
}

QByteArray sectionPageWords(const PageSetup& page)
{
    QByteArray out = number("pgwsxn", page.width) + number("pghsxn", page.height) +
                     number("marglsxn", page.left) + number("margrsxn", page.right) +
                     number("margtsxn", page.top) + number("margbsxn", page.bottom);
    if (page.landscape)
        out += "\\lndscpsxn";
    return out;
}

} // namespace rtf
