#pragma once

// A template as the editor holds it: the text with its formatting in a QTextDocument, and beside it what
// the editor shows but does not edit, carried from the file it was read from to the file it writes.
//
// Read: fonts, sizes, bold, italic, underline, strike, sub- and superscript, colours, highlight, language;
// alignment, indents, spacing, tab stops, bullets and numbering of every level, page breaks, styles;
// tables with cell widths, borders, shading and merged cells, and tables within their cells; pictures;
// code pages and Unicode; paper size and margins.
// Carried: sections with their headers and footers, the document information, the page background, the
// stylesheet and the list tables, embedded objects, footnotes and their marks, bookmarks, fields, and the
// data of every picture, metafiles among them.
//
// Written: Windows-1251 with "\'xx" escapes and "\uN?" for what it lacks; text typed in one format as one
// unbroken run, so that a marker "[290]" or a tag "\{90<>''\}" stays whole; each table row as a
// self-contained "\trowd … \row"; pictures as hexadecimal data, never "\bin".

#include "editor/rtf/rtf_carried.h"
#include "editor/rtf/rtf_model.h"

#include <QByteArray>
#include <QStringList>
#include <QTextDocument>

#include <memory>

class RtfDocument {
public:
    RtfDocument();
    ~RtfDocument();
    RtfDocument(const RtfDocument&) = delete;
    RtfDocument& operator=(const RtfDocument&) = delete;

    /// Replaces the document with the one in the bytes. Gives what was wrong with them, in words for the
    /// user; the document then holds what could be read. Bytes that are no RTF leave it empty. Tells the
    /// share read, when told.
    QStringList load(QByteArrayView bytes, const rtf::Progress& progress = {});
    /// The document as RTF in Windows-1251.
    QByteArray save() const;

    QTextDocument& text() { return *m_text; }
    const QTextDocument& text() const { return *m_text; }

    PageSetup page;
    rtf::Carried carried;

private:
    std::unique_ptr<QTextDocument> m_text;
};
