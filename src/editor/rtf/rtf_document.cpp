#include "editor/rtf/rtf_document.h"

#include "editor/rtf/rtf_building.h"
#include "editor/rtf/rtf_reader.h"
#include "editor/rtf/rtf_writer.h"

RtfDocument::RtfDocument() : m_text(std::make_unique<QTextDocument>()) {}

RtfDocument::~RtfDocument() = default;

QStringList RtfDocument::load(QByteArrayView bytes, const rtf::Progress& progress)
{
    m_text->clear();
    carried.clear();
    page = PageSetup();
    // The bytes read, then the blocks put into the text, each about half of the time.
    const auto half = [&](double offset) {
        return progress ? rtf::Progress([&progress, offset](double share) { progress(offset + share / 2); })
                        : rtf::Progress();
    };
    rtf::ReadResult read = rtf::read(bytes, carried, page, half(0));
    carried.pageAsRead = page;
    // Text of a file without a font table names no font: it is shown, and written, in the office's.
    m_text->setDefaultFont(carried.fonts.isEmpty() ? QFont(rtf::kUnnamedFontFace, rtf::kUnnamedFontPoints)
                                                   : QFont());
    rtf::Builder(*m_text, read.body, carried).build(half(0.5));
    m_text->clearUndoRedoStacks(); // undoing the reading would empty the document
    m_text->setModified(false);
    return read.problems;
}

QByteArray RtfDocument::save() const
{
    return rtf::Writer(*this).write();
}
