#include "editor/rtf/rtf_sections.h"

#include "editor/rtf/rtf_words.h"

#include <tuple>

namespace rtf {

namespace {

QByteArray number(const char* word, qint64 value)
{
    return '\\' + QByteArray(word) + QByteArray::number(value);
}

/// The words of the page's lengths, of the document's page and of a section's, in the order of the bits of
/// `PageSetup::named`.
const std::tuple<const char*, const char*, int PageSetup::*> kLengths[] = {
    {"paperw", "pgwsxn", &PageSetup::width}, {"paperh", "pghsxn", &PageSetup::height},
    {"margl", "marglsxn", &PageSetup::left}, {"margr", "margrsxn", &PageSetup::right},
    {"margt", "margtsxn", &PageSetup::top},  {"margb", "margbsxn", &PageSetup::bottom},
};

/// The index in `kLengths` of a word of the document's page ("paperw") or of a section's ("pgwsxn"), or -1.
int pageLength(QByteArrayView name, bool& ofSection)
{
    for (int index = 0; const auto& [document, section, length] : kLengths) {
        if (name == document || name == section) {
            ofSection = name == section;
            return index;
        }
        ++index;
    }
    return -1;
}

/// The page's length of that index is named, and is `value`.
void setLength(PageSetup& page, int index, int value)
{
    page.*std::get<2>(kLengths[index]) = value;
    page.named |= 1u << index;
}

} // namespace

QByteArray& SectionReader::words()
{
    return m_carried.sections.isEmpty() ? m_carried.sectionWords : m_carried.sections.back().words;
}

bool SectionReader::word(QByteArrayView name, int value, bool hasValue)
{
    bool ofSection = false;
    const int length = pageLength(name, ofSection);
    const bool ofPage = name == "landscape" || name == "lndscpsxn" || length >= 0;
    if (ofPage && m_carried.sections.isEmpty())
        m_carried.pageGiven = true;
    if (length >= 0) {
        if (ofSection) {
            setLength(page(), length, value);
        } else {
            setLength(m_document, length, value);
            if (m_carried.sections
                    .isEmpty()) // the document's paper is the first section's until it says more
                setLength(m_first, length, value);
        }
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

QByteArray pageWords(const PageSetup& page, bool ofSection, bool whole)
{
    QByteArray out;
    for (unsigned bit = 0; const auto& [document, section, length] : kLengths) {
        if (whole || (page.named & (1u << bit)))
            out += number(ofSection ? section : document, page.*length);
        ++bit;
    }
    if (page.landscape)
        out += ofSection ? "\\lndscpsxn" : "\\landscape";
    return out;
}

} // namespace rtf
