#include "editor/rtf/rtf_building.h"

#include "editor/rtf/rtf_pictures.h"
#include "editor/rtf/rtf_tables.h"

#include <QTextBlock>
#include <QUrl>

#include <set>

namespace rtf {

namespace {

/// More columns than any page holds; past them, rows make a table of their own.
constexpr size_t kMaxSharedEdges = 64;

/// Line ends of "\u10" and kin would split the block: they are line breaks within it.
QString blockText(QString text)
{
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == u'\v')
            c = QChar::LineSeparator;
        else if (c.unicode() < 0x20 && c != u'\t')
            c = QChar(0xFFFD);
    }
    return text;
}

} // namespace

Builder::Builder(QTextDocument& document, const Body& body, const Carried& carried)
    : m_document(document), m_body(body), m_carried(carried)
{
}

void Builder::build(const Progress& progress)
{
    if (progress)
        m_progress = &progress;
    for (qsizetype i = 0; i < m_carried.pictures.size(); ++i) {
        m_document.addResource(QTextDocument::ImageResource, QUrl(QString("rtf-picture:%1").arg(i)),
                               pictureImage(m_carried.pictures[i]));
    }
    QTextCursor cursor(&m_document);
    cursor.beginEditBlock();
    bool fresh = true;
    addBlocks(cursor, m_body.blocks, fresh);
    m_progress = nullptr;
    if (fresh) {
        QTextBlockFormat phantom = cursor.blockFormat();
        phantom.setProperty(Phantom, true);
        cursor.setBlockFormat(phantom);
    }
    cursor.endEditBlock();
}

void Builder::addBlocks(QTextCursor& cursor, const Blocks& blocks, bool& fresh)
{
    // The blocks of cells come here too: only the document's own are counted.
    const Progress* const counted = &blocks == &m_body.blocks ? m_progress : nullptr;
    constexpr size_t kBlocksTold = 1024; // the share is told at every so many
    for (size_t i = 0, told = 0; i < blocks.size();) {
        if (counted && i >= told) {
            (*counted)(static_cast<double>(i) / static_cast<double>(blocks.size()));
            told = i + kBlocksTold;
        }
        if (const auto* paragraph = std::get_if<Paragraph>(&blocks[i])) {
            addParagraph(cursor, *paragraph, fresh);
            ++i;
            continue;
        }
        // Rows that follow one another form one table, unless their cell edges are too many to share.
        QList<const Row*> rows;
        std::set<int> edges;
        for (; i < blocks.size() && std::holds_alternative<Row>(blocks[i]); ++i) {
            const Row& row = std::get<Row>(blocks[i]);
            std::set<int> more = edges;
            more.insert(row.definition.left);
            for (const CellDefinition& cell : row.definition.cells)
                more.insert(cell.right);
            if (!rows.isEmpty() && (more.size() > kMaxSharedEdges || row.section >= 0))
                break; // a section begins with a table of its own
            edges = std::move(more);
            rows << &row;
        }
        insertTable(*this, cursor, rows, fresh);
    }
}

void Builder::addParagraph(QTextCursor& cursor, const Paragraph& paragraph, bool& fresh)
{
    QTextBlockFormat format = paragraph.format;
    if (!paragraph.terminated)
        format.setProperty(Unterminated, true);
    if (paragraph.section >= 0 && paragraph.section < m_carried.sections.size()) {
        format.setProperty(SectionIndex, paragraph.section);
        if (m_carried.sections[paragraph.section].breaksPage())
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    const QTextCharFormat first = paragraph.mark;
    if (fresh) {
        cursor.setBlockFormat(format);
        cursor.mergeBlockCharFormat(first); // in a cell, this format also holds the cell's spans
    } else {
        cursor.insertBlock(format, first);
    }
    fresh = false;
    if (paragraph.list >= 0 && paragraph.list < m_body.lists.size()) {
        const ListDefinition& definition = m_body.lists[paragraph.list];
        // A paragraph of a higher level begins the deeper levels of its list anew.
        for (auto& [index, shown] : m_lists) {
            const ListDefinition& other = m_body.lists[index];
            if (other.override == definition.override && other.level > definition.level)
                shown = nullptr;
        }
        QTextList*& list = m_lists[paragraph.list];
        if (list) {
            list->add(cursor.block());
        } else {
            QTextListFormat listFormat;
            listFormat.setStyle(definition.style);
            listFormat.setIndent(definition.level + 1);
            if (definition.override > 0) {
                listFormat.setProperty(ListOverride, definition.override);
                listFormat.setProperty(ListLevel, definition.level);
            }
            if (definition.affixed) {
                listFormat.setNumberPrefix(definition.prefix);
                listFormat.setNumberSuffix(definition.suffix);
            }
            if (definition.start != 1)
                listFormat.setProperty(ListStart, definition.start);
            list = cursor.createList(listFormat);
        }
    }
    for (const Run& run : paragraph.runs)
        cursor.insertText(run.format.isImageFormat() || run.format.objectType() == kCarriedObjectType
                              ? run.text
                              : blockText(run.text),
                          run.format);
}

} // namespace rtf
