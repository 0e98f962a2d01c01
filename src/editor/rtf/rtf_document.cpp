#include "editor/rtf/rtf_document.h"

#include "editor/rtf/rtf_building.h"
#include "editor/rtf/rtf_reader.h"
#include "editor/rtf/rtf_writer.h"

RtfDocument::RtfDocument() : m_text(std::make_unique<QTextDocument>()) {}

RtfDocument::~RtfDocument() = default;

QStringList RtfDocument::load(QByteArrayView bytes)
{
    m_text->clear();
    carried.clear();
    page = PageSetup();
    rtf::ReadResult read = rtf::read(bytes, carried, page);
    carried.pageAsRead = page;
    // Text of a file without a font table names no font: it is shown, and written, in the office's.
    m_text->setDefaultFont(carried.fonts.isEmpty() ? QFont(rtf::kUnnamedFontFace, rtf::kUnnamedFontPoints)
                                                   : QFont());
    rtf::Builder(*m_text, read.body, carried).build();
    m_text->clearUndoRedoStacks(); // undoing the reading would empty the document
    m_text->setModified(false);
    return read.problems;
}

QByteArray RtfDocument::save() const
{
    return rtf::Writer(*this).write();
}
