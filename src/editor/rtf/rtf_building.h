#pragma once

// Builds the text document from what the reader gathered.

#include "editor/rtf/rtf_carried.h"
#include "editor/rtf/rtf_model.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <map>

namespace rtf {

class Builder {
public:
    Builder(QTextDocument& document, const Body& body, const Carried& carried);

    /// Tells the share of the paragraphs and rows put into the document, when told.
    void build(const Progress& progress = {});
    /// Puts paragraphs and tables at the cursor, the first into the cursor's block while it is `fresh`.
    void addBlocks(QTextCursor& cursor, const Blocks& blocks, bool& fresh);
    /// Puts the paragraph into a new block at the cursor, or into the cursor's block while it is `fresh`.
    void addParagraph(QTextCursor& cursor, const Paragraph& paragraph, bool& fresh);
    const Carried& carried() const { return m_carried; }

private:
    QTextDocument& m_document;
    const Body& m_body;
    const Carried& m_carried;
    std::map<int, QTextList*> m_lists;
    const Progress* m_progress = nullptr; ///< while the document's own blocks are put in
};

} // namespace rtf
