#pragma once

// Writes a document as RTF in Windows-1251. Fonts and colours of the file that was read keep their
// numbers, since carried groups name them; new ones are added after them.

#include "editor/rtf/rtf_carried.h"
#include "editor/rtf/rtf_lists.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <QTextBlock>
#include <QTextList>
#include <optional>

class RtfDocument;
class QTextFrame;

namespace rtf {

class Writer {
public:
    explicit Writer(const RtfDocument& document);

    QByteArray write();

    QByteArray& out() { return m_out; }
    /// "\pard …" and the runs; `end` is "\par", "\cell" or "\nestcell". `depth` is 0 in the text, 1 in
    /// a table, 2 in a table within a cell. Runs that stood before the paragraph's definition are written
    /// before it unless `withLeading` is false, when `writeLeading` wrote them.
    void writeParagraph(const QTextBlock& block, int depth, QByteArrayView end, bool withLeading);
    void writeLeading(const QTextBlock& block);
    /// "\sect" and the words, headers and footers of the section that begins here; once for each.
    void writeSectionBreak(int section);
    QByteArray sectionBreak(int section);
    /// Kept control words with their colours as numbers of the colour table.
    QByteArray resolved(const QString& words);
    int colorIndex(const QColor& color);
    /// Text in a cell of this shading that has it as its background is not highlighted: it took the
    /// cell's format as it was typed.
    void setCellShading(std::optional<QRgb> shading) { m_cellShading = shading; }
    std::optional<QRgb> cellShading() const { return m_cellShading; }

private:
    void writeFrame(const QTextFrame& frame);
    void writeRun(const QTextFragment& fragment);
    void openField(int field);
    void closeField();
    void writeWords(const QByteArray& words);
    QByteArray charWords(const QTextCharFormat& format);
    QByteArray paragraphWords(const QTextBlock& block, int depth);
    int fontNumber(const QTextCharFormat& format);
    void addFont(const Font& font);
    const Font* font(int number) const;
    QByteArray escaped(QStringView text, const Font* font) const;
    QByteArray header();
    /// Whether the pages are written with every length, the document's page being no longer as the file gave
    /// it; else with those that the file named.
    bool wholePage() const;

    const RtfDocument& m_document;
    const Carried& m_carried;
    QList<Font> m_fonts;
    QList<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;       ///< the first entry of each colour
    QMap<int, qsizetype> m_fontByNumber; ///< into `m_fonts`
    QHash<QString, int> m_fontByName;
    ListWriter m_lists;
    QByteArray m_out;
    QByteArray m_current;       ///< the character words in force; empty after "\pard"
    bool m_superscript = false; ///< in force, though "\pard" cleared `m_current`
    int m_field = -1;
    QSet<int> m_sectionsWritten;
    QTextBlockFormat m_paragraph;      ///< of the paragraph being written, whose style its runs have
    std::optional<QRgb> m_cellShading; ///< of the table cell being written
    QByteArray m_beforeField;
};

} // namespace rtf
