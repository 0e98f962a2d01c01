/*
 * Shows the document's text as a scene item and carries out the editing commands on it. Nearly all
 * changes go through edit(), which groups them into one undo step, labels the step with a kind,
 * puts the cursor back and announces the selection; typing and dropping set the kind around the
 * base class's handler instead. The kinds are kept in a list beside the document's own undo stack,
 * and m_undoDepth tells how many of them are still applied. Lengths come in as twips and are
 * converted to pixels for Qt's formats, and back when they are read.
 */
#include "editor/view/editor_view.h"

#include "editor/document/background_work.h"
#include "editor/document/editor_doc.h"
#include "editor/document/sliced_layout.h"
#include "editor/rtf/rtf_carried.h"
#include "editor/rtf/rtf_tables.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <map>

namespace editor {

namespace {

constexpr int kRussian = 1049;
constexpr auto kNewFace = "Tahoma";
constexpr double kNewPoints = 10;
// Indents may be negative, which puts the text into the margin. The limits are about 19 cm to the
// left and 39 cm to the right.
constexpr int kMinimumIndent = -11000;
constexpr int kMaximumIndent = 22000;
constexpr int kMaxFaceLength = 31;
constexpr int kMaxSizeTwips = 32760; ///< 1638 points, the largest size that a file keeps
constexpr int kMaxSpacing = 31680;   ///< twips, 1584 points: more is a slip of the keyboard
constexpr int kCellMargin = 50;      ///< twips, of an inserted table
constexpr int kRowHeight = 300;      ///< twips
constexpr auto kCellBorder = "\\brdrs\\brdrw10\\brdrcf#000000";

int twipsOf(double pixels)
{
    return rtf::twips(pixels);
}

QString russianLanguageName(int code)
{
    static const std::map<int, const char*> kNames{
        {1049, "Русский"},
        {1033, "Английский (США)"},
        {2057, "Английский (Великобритания)"},
        {1058, "Украинский"},
        {1059, "Белорусский"},
        {1087, "Казахский"},
        {1031, "Немецкий (Германия)"},
        {1036, "Французский (Франция)"},
        {1040, "Итальянский (Италия)"},
        {3082, "Испанский (Испания)"},
        {1045, "Польский"},
        {1029, "Чешский"},
        {1024, "Нейтральный"},
    };
    // An unlisted code is shown by its number, so 1034 gives "Язык 1034".
    const auto found = kNames.find(code);
    return found != kNames.end() ? QString(found->second) : QString("Язык %1").arg(code);
}

} // namespace

QString undoKindName(UndoKind kind)
{
    switch (kind) {
    case UndoKind::Formatting:
        return "форматирование";
    case UndoKind::Typing:
        return "ввод";
    case UndoKind::Deletion:
        return "удаление";
    case UndoKind::Moving:
        return "перемещение";
    case UndoKind::CutFragment:
        return "удаление фрагмента";
    case UndoKind::PasteFragment:
        return "добавление фрагмента";
    case UndoKind::AutoCorrect:
        return "выполнение автозамены";
    case UndoKind::Other:
        break;
    }
    return "операция";
}

CEditorView::CEditorView(CEditorDoc& document) : m_document(document)
{
    setObjectName("editorView");
    setDocument(&document.text());
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setFlag(ItemUsesExtendedStyleOption); // paints what is exposed, not the whole document
    setFlag(ItemIsFocusable);
    setCursor(Qt::IBeamCursor);
    watchUndo();
    // The document may come with another text object or the same one refilled. Just the first case
    // needs setDocument and a new undo watch, but in both the recorded kinds no longer match the
    // text, so they are dropped. The selection is announced last, when the format and the page are
    // settled.
    connect(&document, &CEditorDoc::replaced, this, [this] {
        if (this->document() != &m_document.text()) {
            setDocument(&m_document.text());
            watchUndo();
        }
        m_undoKinds.clear();
        m_undoDepth = 0;
        setTextCursor(QTextCursor(this->document()));
        if (m_document.pathName().isEmpty() && this->document()->isEmpty())
            setNewDocumentFormat();
        updatePage();
        noteSelection();
    });
    updatePage();
}

void CEditorView::watchUndo()
{
    // The former connection goes first; otherwise commands of the same text would be recorded
    // twice.
    disconnect(m_undoWatch);
    m_undoWatch = connect(&m_document.text(), &QTextDocument::undoCommandAdded, this, [this] {
        // A new edit discards what could have been redone, so the kinds beyond the depth go too.
        // With five kinds and two steps undone the depth is 3: the list is cut to three, the new
        // kind becomes the fourth and the depth is 4.
        m_undoKinds.resize(m_undoDepth);
        m_undoKinds.append(m_pendingKind);
        ++m_undoDepth;
    });
}

int CEditorView::textWidthTwips() const
{
    const PageSetup& page = m_document.rtf().page;
    return page.width - page.left - page.right;
}

void CEditorView::updatePage()
{
    // Either lays the whole text out again: a document that was laid out at its width as it was read keeps
    // its layout.
    // Neither is an edit of the text.
    const bool modified = document()->isModified();
    // Setting a width costs a full layout, so it is skipped when the width is already right;
    // pageChanged is emitted either way.
    if (const double width = rtf::pixels(textWidthTwips()); document()->textWidth() != width)
        layOutAt(width);
    document()->setDocumentMargin(0);
    document()->setModified(modified);
    emit pageChanged();
}

void CEditorView::layOutAt(double width)
{
    // A large text in slices, between which the window answers and the wait window counts them. Unpainted
    // meanwhile: a paint would lay it out down to what it shows in the layout's own steps.
    LongWork work("Размещение текста на странице...");
    SlicedLayout layout(*document());
    m_layingOut = true;
    // The guard runs on every way out, an exception included. Without it paint() would go on
    // returning early and the text would stay blank. The update() asks for the painting that was
    // skipped meanwhile.
    const auto painted = qScopeGuard([this] {
        m_layingOut = false;
        update();
    });
    setTextWidth(width);
    work.inSteps([&] { return layout.step(); });
}

void CEditorView::setNewDocumentFormat()
{
    QTextCharFormat format;
    format.setFontFamilies({kNewFace});
    format.setFontPointSize(kNewPoints);
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(false);
    format.setFontUnderline(false);
    format.setFontStrikeOut(false);
    format.setVerticalAlignment(QTextCharFormat::AlignNormal);
    format.setProperty(rtf::Language, kRussian);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    // An empty document has no characters to carry the format. It is therefore put on the
    // paragraph's character format and on the cursor, which is handed back to the view below so
    // that the first typed letter uses it.
    cursor.mergeBlockCharFormat(format);
    cursor.setCharFormat(format);
    QFont font(kNewFace);
    font.setPointSizeF(kNewPoints);
    // Text without a font of its own falls back on this one, and so do fontFaceShown() and
    // fontSizeShown().
    document()->setDefaultFont(font);
    setTextCursor(cursor);
    // Setting the format is itself recorded for undo. The stack and the list of kinds are emptied
    // together, as they must agree, and the modified flag is lowered last because the steps above
    // can raise it.
    document()->clearUndoRedoStacks();
    m_undoKinds.clear();
    m_undoDepth = 0;
    document()->setModified(false);
}

// The selection

QTextCharFormat CEditorView::selectionCharFormat() const
{
    // Qt gives the format of the character before the cursor's position. In a selection that is
    // one end of it, so the toggles below judge a mixed selection by that single place.
    return textCursor().charFormat();
}

QTextBlockFormat CEditorView::paragraphFormat() const
{
    return textCursor().blockFormat();
}

namespace {

/// Calls `visit` with the format of each piece of text in the selection, or of the caret.
template <class Visit>
void forEachFormat(const QTextCursor& cursor, Visit visit)
{
    // Without a selection there is one visit, with the format that typed text would take.
    if (!cursor.hasSelection())
        return visit(cursor.charFormat());
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A piece that merely touches the selection is left out: with 5 to 9 selected, a piece
            // from 0 to 5 is skipped and one from 5 to 8 is visited. A selection of a bare
            // paragraph break gives no visit, which the callers must allow for.
            if (fragment.position() + fragment.length() > start && fragment.position() < end)
                visit(fragment.charFormat());
        }
    }
}

} // namespace

QString CEditorView::fontFaceShown() const
{
    std::optional<QString> face;
    bool mixed = false;
    forEachFormat(textCursor(), [&](const QTextCharFormat& format) {
        const QStringList families = format.fontFamilies().toStringList();
        const QString name = families.isEmpty() ? document()->defaultFont().family() : families.front();
        // Comparing with the previous piece is enough, since mixed is not reset once two
        // neighbours differ. A mixed selection gives an empty string.
        if (face && *face != name)
            mixed = true;
        face = name;
    });
    return mixed ? QString() : face.value_or(QString());
}

QString CEditorView::fontSizeShown() const
{
    std::optional<int> halfPoints;
    bool mixed = false;
    forEachFormat(textCursor(), [&](const QTextCharFormat& format) {
        const double points =
            format.fontPointSize() > 0 ? format.fontPointSize() : document()->defaultFont().pointSizeF();
        // Sizes are compared in whole half points, so tiny differences do not count as mixed. 10.5
        // points become 21 and are shown as "10,5"; 10.2 become 20 and are shown as "10".
        const int half = static_cast<int>(std::lround(points * 2));
        if (halfPoints && *halfPoints != half)
            mixed = true;
        halfPoints = half;
    });
    if (mixed || !halfPoints)
        return {};
    if (*halfPoints % 2 == 0)
        return QString::number(*halfPoints / 2);
    // The comma is the form that setFontSize() accepts back.
    return QString::number(*halfPoints / 2) + ",5";
}

QString CEditorView::languageName() const
{
    // Text that carries no language of its own shows the document's default one.
    const QTextCharFormat format = selectionCharFormat();
    return russianLanguageName(format.hasProperty(rtf::Language) ? format.intProperty(rtf::Language)
                                                                 : m_document.rtf().carried.defaultLanguage);
}

bool CEditorView::selectionIsPicture() const
{
    const QTextCursor cursor = textCursor();
    if (cursor.selectionEnd() - cursor.selectionStart() != 1)
        return false;
    QTextCursor one(document());
    // charFormat() describes the character before the cursor, so it is asked at the end of the
    // selection. For a selection from 7 to 8 the cursor at 8 describes character 7, whichever way
    // the selection was made.
    one.setPosition(cursor.selectionEnd());
    return one.charFormat().isImageFormat();
}

// Editing

void CEditorView::edit(UndoKind kind, const std::function<void(QTextCursor&)>& change)
{
    // This is a copy of the view's cursor. The change may move it or alter its format, and that
    // takes effect in the view when it is set back below.
    QTextCursor cursor = textCursor();
    // The document reports the new undo step while the block is open or as it closes, and
    // watchUndo() reads the kind at that moment. It must therefore be set before the change and
    // reset after endEditBlock().
    m_pendingKind = kind;
    cursor.beginEditBlock();
    change(cursor);
    cursor.endEditBlock();
    m_pendingKind = UndoKind::Other;
    setTextCursor(cursor);
    noteSelection();
}

void CEditorView::mergeFormat(const QTextCharFormat& format)
{
    edit(UndoKind::Formatting, [&](QTextCursor& cursor) { cursor.mergeCharFormat(format); });
}

void CEditorView::setFontFace(const QString& face)
{
    // A blank name leaves the text as it is, and a long one is cut to its first 31 characters.
    if (face.trimmed().isEmpty())
        return;
    QTextCharFormat format;
    format.setFontFamilies({face.trimmed().left(kMaxFaceLength)});
    mergeFormat(format);
}

bool CEditorView::setFontSize(const QString& text)
{
    QString number = text.trimmed();
    if (number.isEmpty())
        return false;
    number.replace(u',', u'.');
    bool ok = false;
    const double points = number.toDouble(&ok);
    if (!ok || number.contains(u'e', Qt::CaseInsensitive) || !std::isfinite(points))
        return false;
    // The limit is applied while the value is still a double, as a huge number would not fit an
    // int. The fraction of a twip is dropped: "10,53" gives 210.6, then 210, which is 10.5 points.
    // "2000" ends at 1638 points, and "0,04" comes to 0 and is refused.
    const int twips = points < 0 ? 0 : static_cast<int>(std::min<double>(points * 20, kMaxSizeTwips));
    if (twips <= 0)
        return false;
    QTextCharFormat format;
    format.setFontPointSize(twips / 20.0);
    mergeFormat(format);
    return true;
}

void CEditorView::toggleBold()
{
    QTextCharFormat format;
    // Weights above Bold count as bold too, so the toggle brings them down to Normal.
    format.setFontWeight(selectionCharFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    mergeFormat(format);
}

void CEditorView::toggleItalic()
{
    QTextCharFormat format;
    format.setFontItalic(!selectionCharFormat().fontItalic());
    mergeFormat(format);
}

void CEditorView::toggleUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(!selectionCharFormat().fontUnderline());
    mergeFormat(format);
}

void CEditorView::applyFontColor()
{
    QTextCharFormat format;
    format.setForeground(m_fontColor);
    mergeFormat(format);
}

void CEditorView::setFontColor(const QColor& color)
{
    // The colour is remembered so that applyFontColor() can give it to a later selection again.
    m_fontColor = color;
    applyFontColor();
}

void CEditorView::setAutoColor()
{
    edit(UndoKind::Formatting, [](QTextCursor& cursor) {
        // Merging can add or change a property but not take one away. The colour is therefore
        // cleared in a full format, which then replaces the old one.
        const auto clear = [](QTextCharFormat& format) { format.clearForeground(); };
        if (!cursor.hasSelection()) {
            QTextCharFormat format = cursor.charFormat();
            clear(format);
            cursor.setCharFormat(format);
            return;
        }
        // Each piece keeps the rest of its format.
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        for (int position = start; position < end;) {
            QTextCursor piece(cursor.document());
            piece.setPosition(position);
            piece.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            const QTextBlock block = piece.block();
            // One character is the least step, which keeps the loop moving over places outside the
            // block's fragments, such as a paragraph break. Otherwise the piece runs to the end of
            // its fragment or of the selection: with 3 to 12 selected and a fragment from 0 to 8,
            // the first piece is 3 to 8.
            int pieceEnd = position + 1;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.contains(position))
                    pieceEnd = std::min(end, fragment.position() + fragment.length());
            }
            // The cursor was moved by one character to find the block, so the piece is selected
            // anew from its start.
            piece.setPosition(position);
            piece.setPosition(pieceEnd, QTextCursor::KeepAnchor);
            QTextCharFormat format = piece.charFormat();
            clear(format);
            piece.setCharFormat(format);
            position = pieceEnd;
        }
    });
}

void CEditorView::applyHighlight()
{
    // An invalid colour stands for no highlight, and applying it clears the background.
    if (!m_highlight.isValid())
        return removeHighlight();
    QTextCharFormat format;
    format.setBackground(m_highlight);
    mergeFormat(format);
}

void CEditorView::setHighlight(const QColor& color)
{
    m_highlight = color;
    applyHighlight();
}

void CEditorView::removeHighlight()
{
    // Forgetting the colour makes a later applyHighlight() remove the highlight as well.
    m_highlight = QColor();
    QTextCharFormat format;
    // An explicit empty brush is merged, because a format that merely lacks a background would
    // leave the old one in place.
    format.setBackground(Qt::NoBrush);
    mergeFormat(format);
}

// Paragraphs

void CEditorView::mergeBlockFormat(const QTextBlockFormat& format)
{
    edit(UndoKind::Formatting, [&](QTextCursor& cursor) { cursor.mergeBlockFormat(format); });
}

void CEditorView::setAlignment(Qt::Alignment alignment)
{
    QTextBlockFormat format;
    format.setAlignment(alignment);
    mergeBlockFormat(format);
}

void CEditorView::toggleBullets()
{
    edit(UndoKind::Formatting, [](QTextCursor& cursor) {
        // The list at the cursor decides the direction for the whole selection: bullets go if
        // there is one, and a new list is made if not.
        if (QTextList* list = cursor.currentList()) {
            for (QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
                 block.isValid() && block.position() <= cursor.selectionEnd(); block = block.next()) {
                list->remove(block);
                // The format is read after the removal because it holds the link to the list. Read
                // earlier and set back, it would return the paragraph to the list.
                QTextBlockFormat plain = block.blockFormat();
                plain.setIndent(0);
                QTextCursor(block).setBlockFormat(plain);
            }
            return;
        }
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        bullets.setIndent(1);
        cursor.createList(bullets);
    });
}

int CEditorView::leftIndent() const
{
    const QTextBlockFormat format = paragraphFormat();
    // Qt measures the first line from the left margin. A margin of 720 twips with a text indent of
    // -360 gives 360, the place where the first line starts.
    return twipsOf(format.leftMargin() + format.textIndent());
}

int CEditorView::rightIndent() const
{
    return twipsOf(paragraphFormat().rightMargin());
}

void CEditorView::setLeftIndent(int twips)
{
    twips = std::clamp(twips, kMinimumIndent, kMaximumIndent);
    QTextBlockFormat format;
    // The first line moves; the others keep their distance to it.
    format.setLeftMargin(rtf::pixels(twips) - paragraphFormat().textIndent());
    mergeBlockFormat(format);
}

void CEditorView::setRightIndent(int twips)
{
    QTextBlockFormat format;
    format.setRightMargin(rtf::pixels(std::clamp(twips, kMinimumIndent, kMaximumIndent)));
    mergeBlockFormat(format);
}

int CEditorView::spacingBefore() const
{
    return twipsOf(paragraphFormat().topMargin());
}

int CEditorView::spacingAfter() const
{
    return twipsOf(paragraphFormat().bottomMargin());
}

void CEditorView::setSpacingBefore(int twips)
{
    QTextBlockFormat format;
    // A negative spacing becomes 0, and one above the limit is brought down to it.
    format.setTopMargin(rtf::pixels(std::clamp(twips, 0, kMaxSpacing)));
    mergeBlockFormat(format);
}

void CEditorView::setSpacingAfter(int twips)
{
    QTextBlockFormat format;
    format.setBottomMargin(rtf::pixels(std::clamp(twips, 0, kMaxSpacing)));
    mergeBlockFormat(format);
}

void CEditorView::setIndents(int firstLine, int left, int right, const std::optional<QList<int>>& tabs)
{
    const auto clamp = [](int twips) { return std::clamp(twips, kMinimumIndent, kMaximumIndent); };
    QTextBlockFormat format;
    format.setLeftMargin(rtf::pixels(clamp(left)));
    // The arguments give both lines from the page's left margin, while Qt wants the first relative
    // to the others: 0 and 720 give -720, a hanging indent. Both are clamped before the
    // subtraction.
    format.setTextIndent(rtf::pixels(clamp(firstLine) - clamp(left)));
    // This is the distance from the right edge of the text, unlike RulerMarks::right, which is
    // measured from the left margin.
    format.setRightMargin(rtf::pixels(clamp(right)));
    // Without a value the paragraphs keep their tab stops; an empty list removes them.
    if (tabs) {
        QList<QTextOption::Tab> stops;
        for (int position : *tabs)
            stops << QTextOption::Tab(rtf::pixels(position), QTextOption::LeftTab);
        format.setTabPositions(stops);
    }
    mergeBlockFormat(format);
}

// Insertion

void CEditorView::InsertFieldMarker(int number)
{
    edit(UndoKind::Typing, [&](QTextCursor& cursor) {
        QTextCharFormat format = cursor.charFormat();
        format.setProperty(rtf::Language, kRussian);
        // The marker takes the look of the text at the caret, but must not become part of a field
        // that this text belongs to.
        format.clearProperty(rtf::FieldIndex);
        cursor.insertText(QString("[%1]").arg(number), format);
    });
    takeFocus();
}

void CEditorView::insertPicture(const QImage& image)
{
    // The counter gives each inserted picture its own name; a shared name would make both show the
    // same image.
    const QString name = QString("editor-picture:%1").arg(++m_pictures);
    // The format refers to the image by name alone, so the resource is registered before the
    // picture is inserted.
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    // Shown at 96 dots an inch, and no wider than the text.
    const double dpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96;
    double width = image.width() * 96 / dpi;
    double height = image.height() * 96 / dpi;
    const double room = rtf::pixels(textWidthTwips());
    if (width > room) {
        // The height is scaled first, since the ratio needs the old width. In a room of 600, a
        // picture of 1000 by 500 becomes 600 by 300.
        height *= room / width;
        width = room;
    }
    format.setWidth(width);
    format.setHeight(height);
    edit(UndoKind::PasteFragment, [&](QTextCursor& cursor) { cursor.insertImage(format); });
}

void CEditorView::insertTable(int rows, int columns)
{
    if (rows <= 0 || columns <= 0)
        return;
    // Whole division can leave the table a few twips narrower than the text: 9638 in four columns
    // gives 2409 each and a right edge at 9636.
    const int cellWidth = textWidthTwips() / columns;
    QList<int> edges{0};
    for (int c = 1; c <= columns; ++c)
        edges << c * cellWidth;
    QTextTableFormat format = rtf::tableFormat(edges);
    // There is one string of words per row, in row order; appendRowLikeTheLast() extends the same
    // list.
    format.setProperty(rtf::RowWords,
                       QStringList(rows, QString("\\trgaph%1\\trrh%2").arg(kCellMargin).arg(kRowHeight)));
    // The table and the formats of its cells are made within one edit, so a single undo takes them
    // back together.
    edit(UndoKind::PasteFragment, [&](QTextCursor& cursor) {
        const QTextCharFormat around = cursor.charFormat();
        QTextTable* table = cursor.insertTable(rows, columns, format);
        QTextTableCellFormat cell;
        // What is typed into a cell takes the cell's format: the font of the text around the table.
        for (const int property : {int(QTextFormat::FontFamilies), int(QTextFormat::FontPointSize),
                                   int(rtf::FontNumber), int(rtf::Language)}) {
            if (around.hasProperty(property))
                cell.setProperty(property, around.property(property));
        }
        const QBrush black(Qt::black);
        cell.setBorder(1);
        cell.setBorderBrush(black);
        cell.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        cell.setLeftPadding(rtf::pixels(kCellMargin));
        cell.setRightPadding(rtf::pixels(kCellMargin));
        cell.setBackground(Qt::white);
        cell.setProperty(rtf::CellBorders, QStringList(4, kCellBorder));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                table->cellAt(r, c).setFormat(cell);
        }
        // Assigning to the cursor places the caret in the first cell, because edit() hands this
        // cursor to the view.
        cursor = table->cellAt(0, 0).firstCursorPosition();
    });
}

// Clipboard and undo

void CEditorView::cut()
{
    if (!textCursor().hasSelection())
        return;
    // The copy comes first, since it reads the selection that the next line removes.
    copy();
    edit(UndoKind::CutFragment, [](QTextCursor& cursor) { cursor.removeSelectedText(); });
}

void CEditorView::copy()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    const QTextDocumentFragment fragment = cursor.selection();
    // The clipboard takes ownership in setMimeData(), so the object is not deleted here.
    auto* data = new QMimeData;
    data->setHtml(fragment.toHtml());
    data->setText(fragment.toPlainText());
    QApplication::clipboard()->setMimeData(data);
}

void CEditorView::paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    // An image is taken when no text comes with it; content that offers both is pasted as text.
    if (data->hasImage() && !data->hasText()) {
        insertPicture(qvariant_cast<QImage>(data->imageData()));
        return;
    }
    edit(UndoKind::PasteFragment, [&](QTextCursor& cursor) {
        // HTML keeps the formatting and is preferred. Plain text takes the format at the caret.
        if (data->hasHtml())
            cursor.insertFragment(QTextDocumentFragment::fromHtml(data->html(), document()));
        else
            cursor.insertText(data->text());
    });
}

void CEditorView::pasteSpecial()
{
    const QString text = QApplication::clipboard()->text();
    // The text is inserted without its source's formatting. With no text on the clipboard nothing
    // is edited.
    if (!text.isEmpty())
        edit(UndoKind::PasteFragment, [&](QTextCursor& cursor) { cursor.insertText(text); });
}

void CEditorView::selectAll()
{
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::Document);
    setTextCursor(cursor);
    noteSelection();
}

bool CEditorView::canUndo() const
{
    return document()->isUndoAvailable();
}

QString CEditorView::nextUndoName() const
{
    if (!canUndo())
        return {};
    // The last applied step stands just below the depth. If no kind is recorded there, the general
    // name is used.
    return undoKindName(m_undoKinds.value(m_undoDepth - 1, UndoKind::Other));
}

void CEditorView::undo(int steps)
{
    QTextCursor cursor = textCursor();
    // Asking for more steps than there are undoes what is left. The kinds stay in the list and
    // only the depth drops, so redo() can bring the names back.
    for (int i = 0; i < steps && document()->isUndoAvailable(); ++i) {
        document()->undo(&cursor);
        m_undoDepth = std::max(0, m_undoDepth - 1);
    }
    setTextCursor(cursor);
    noteSelection();
}

void CEditorView::redo()
{
    QTextCursor cursor = textCursor();
    if (!document()->isRedoAvailable())
        return;
    document()->redo(&cursor);
    // The depth cannot pass the number of recorded kinds.
    m_undoDepth = std::min<int>(static_cast<int>(m_undoKinds.size()), m_undoDepth + 1);
    setTextCursor(cursor);
    noteSelection();
}

bool CEditorView::find(const QString& text, QTextDocument::FindFlags flags)
{
    if (text.isEmpty())
        return false;
    // The search starts at the cursor and does not wrap round. When nothing is found the selection
    // stays as it was.
    const QTextCursor found = document()->find(text, textCursor(), flags);
    if (found.isNull())
        return false;
    setTextCursor(found);
    // The whole paragraph of the match is brought into view, not just the matched word.
    ensureVisible(QRectF(document()->documentLayout()->blockBoundingRect(found.block())));
    noteSelection();
    return true;
}

bool CEditorView::replace(const QString& text, const QString& replacement, QTextDocument::FindFlags flags)
{
    const QTextCursor cursor = textCursor();
    const Qt::CaseSensitivity sensitivity =
        flags & QTextDocument::FindCaseSensitively ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The selection is replaced if it already is the text sought, so a first call usually just
    // finds a match and the next one replaces it. The result tells whether another match was
    // found, not whether something was replaced.
    if (cursor.hasSelection() && cursor.selectedText().compare(text, sensitivity) == 0)
        edit(UndoKind::Typing, [&](QTextCursor& at) { at.insertText(replacement); });
    return find(text, flags);
}

int CEditorView::replaceAll(const QString& text, const QString& replacement, QTextDocument::FindFlags flags)
{
    if (text.isEmpty())
        return 0;
    int count = 0;
    edit(UndoKind::Typing, [&](QTextCursor& cursor) {
        // The search uses its own cursor from the start of the document, wherever the caret is.
        // After an insertion it stands behind the new text, so replacing "a" with "aa" does not
        // find its own result again. The replacements form one undo step.
        QTextCursor at(document());
        for (;;) {
            at = document()->find(text, at, flags);
            if (at.isNull())
                break;
            at.insertText(replacement);
            ++count;
        }
        cursor.clearSelection();
    });
    return count;
}

// Input

void CEditorView::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (m_layingOut)
        return;
    // Without the dashed frame that the item draws round itself while it has the focus.
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QGraphicsTextItem::paint(painter, &plain, widget);
}

void CEditorView::noteSelection()
{
    // Listeners are told without a comparison with the former selection, so the signal can come
    // when nothing has changed.
    emit selectionChanged();
}

void CEditorView::takeFocus()
{
    setFocus(Qt::OtherFocusReason);
    // Focus within the scene is not enough: keys reach the item when a view of the scene has the
    // keyboard focus. An item outside a scene has no views to ask.
    if (QGraphicsScene* shown = scene()) {
        for (QGraphicsView* window : shown->views())
            window->setFocus(Qt::OtherFocusReason);
    }
}

namespace {

/// The cells of the table in the order of reading; a cell that spans rows or columns once.
QList<QTextTableCell> cellsInOrder(const QTextTable& table)
{
    QList<QTextTableCell> cells;
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            // cellAt() returns a spanning cell for each grid place it covers. A cell over columns
            // 1 and 2 is met twice but taken at column 1, where the loop stands on its own corner.
            if (cell.row() == r && cell.column() == c && !cell.format().boolProperty(rtf::Absent))
                cells << cell;
        }
    }
    return cells;
}

/// Of a format, what belongs to the letters: the font, the colour and the words kept for them; not a cell's
/// borders or shading, nor what ties a run to a field or a picture.
QTextCharFormat letterFormat(const QTextCharFormat& format)
{
    QTextCharFormat letters;
    const QMap<int, QVariant> properties = format.properties();
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        const int key = it.key();
        const bool font =
            key >= QTextFormat::FirstFontProperty && key < QTextFormat::IsAnchor; // not a bookmark
        if (font || key == QTextFormat::ForegroundBrush || key == rtf::FontNumber || key == rtf::Language ||
            key == rtf::Hidden || key == rtf::RunWords)
            letters.setProperty(key, it.value());
    }
    return letters;
}

/// A row after the last, with the cells, their spans, borders and paragraphs of the last, and its row words.
void appendRowLikeTheLast(QTextTable& table)
{
    // The index is taken before the row is added, and the new row is then last + 1.
    const int last = table.rows() - 1;
    table.appendRows(1);
    QTextTableFormat format = table.format();
    QStringList rowWords = format.property(rtf::RowWords).toStringList();
    if (!rowWords.isEmpty()) {
        // The list may be shorter or longer than the table. Bringing it to the old number of rows
        // puts the words added next at the new row's index.
        rowWords.resize(last + 1);
        rowWords << rowWords.back();
        format.setProperty(rtf::RowWords, rowWords);
        table.setFormat(format);
    }
    for (int c = 0; c < table.columns();) {
        const QTextTableCell above = table.cellAt(last, c);
        // The span is counted from c to the cell's right edge, with 1 as the least so that the
        // loop advances.
        const int span = std::max(1, above.column() + above.columnSpan() - c);
        if (span > 1)
            table.mergeCells(last + 1, c, 1, span);
        QTextTableCell cell = table.cellAt(last + 1, c);
        QTextCharFormat cellFormat = above.format();
        // The copied format carries the spans of the cell above. The new cell lies in one row,
        // even if that one covers several.
        cellFormat.setTableCellRowSpan(1);
        cellFormat.setTableCellColumnSpan(span);
        cell.setFormat(cellFormat);
        // The text typed into it looks as that of the cell above. The first paragraph's character format is
        // the cell's own, so the letters' properties are merged into it.
        const QTextCursor end = above.lastCursorPosition();
        QTextBlockFormat paragraph = end.blockFormat();
        // These two marks belong to the paragraph above and are not carried into the new row.
        paragraph.clearProperty(rtf::Phantom);
        paragraph.clearProperty(rtf::Unterminated);
        QTextCursor inside = cell.firstCursorPosition();
        inside.setBlockFormat(paragraph);
        inside.mergeBlockCharFormat(letterFormat(end.charFormat()));
        c += span;
    }
}

} // namespace

// Returns true when the key has been dealt with, even if the caret stays; false leaves the key to
// the text item.
bool CEditorView::moveToCell(bool forward)
{
    QTextCursor cursor = textCursor();
    QTextTable* table = cursor.currentTable();
    if (!table)
        return false;
    const QTextTableCell current = table->cellAt(cursor.position());
    const QList<QTextTableCell> cells = cellsInOrder(*table);
    const qsizetype index = cells.indexOf(current);
    // A cell that is not in the reading order has no neighbours to go to.
    if (index < 0)
        return false;
    QTextTableCell target;
    if (!forward) {
        if (index == 0)
            return true; // nothing before the first cell; the key does nothing else
        target = cells[index - 1];
    } else if (index + 1 < cells.size()) {
        target = cells[index + 1];
    } else {
        // Tab in the last cell adds a row: in a table of 2 by 3, going on from index 5 makes row 2
        // and enters its first cell. The edit is finished before the cursor is placed, because
        // edit() sets the view's cursor itself.
        edit(UndoKind::Other, [&](QTextCursor&) { appendRowLikeTheLast(*table); });
        target = table->cellAt(table->rows() - 1, 0);
    }
    // The contents of the target cell are selected whole, so typing replaces them; in an empty
    // cell this is just the caret.
    cursor.setPosition(target.firstCursorPosition().position());
    cursor.setPosition(target.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    noteSelection();
    return true;
}

bool CEditorView::sceneEvent(QEvent* event)
{
    // The text item hands Tab to its text before any key handler would see it.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plainTab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
        // Shift+Tab can come as Backtab or as Tab with Shift, and both go back. With Ctrl or Alt
        // held the key is left to the base class.
        const bool backTab = (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab) &&
                             (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier && !plainTab;
        // Outside a table moveToCell() returns false and the key goes on to the text.
        if ((plainTab || backTab) && moveToCell(plainTab)) {
            event->accept();
            return true;
        }
    }
    return QGraphicsTextItem::sceneEvent(event);
}

void CEditorView::keyPressEvent(QKeyEvent* event)
{
    // Undo and redo must not reach the base class, whose own handling would change the document
    // without moving m_undoDepth. The names of the steps would then be wrong.
    if (event->matches(QKeySequence::Undo)) {
        undo();
        return event->accept();
    }
    // Ctrl+Y as in the office, whatever the desktop's own key for it.
    if (event->matches(QKeySequence::Redo) ||
        (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
        redo();
        return event->accept();
    }
    if (event->matches(QKeySequence::Copy))
        return copy();
    if (event->matches(QKeySequence::Cut))
        return cut();
    // Copy, cut and paste likewise go to the methods above, which choose the formats and name the
    // undo step.
    if (event->matches(QKeySequence::Paste))
        return paste();
    // The base class edits the text inside its handler, so the kind is set before the call and
    // reset after it. Keys without a printable character, such as Enter, leave the kind at Other.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        m_pendingKind = UndoKind::Deletion;
    else if (!event->text().isEmpty() && event->text().front().isPrint())
        m_pendingKind = UndoKind::Typing;
    QGraphicsTextItem::keyPressEvent(event);
    m_pendingKind = UndoKind::Other;
    // Arrow keys move the caret without an edit, so the selection is announced after every key
    // that gets here.
    noteSelection();
}

void CEditorView::inputMethodEvent(QInputMethodEvent* event)
{
    // Text composed through an input method does not come as key presses, so it is named as typing
    // here.
    m_pendingKind = UndoKind::Typing;
    QGraphicsTextItem::inputMethodEvent(event);
    m_pendingKind = UndoKind::Other;
    noteSelection();
}

void CEditorView::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const QTextCursor cursor = textCursor();
    // The selection is noted before the base class changes it, for the comparison when the button
    // is released.
    m_pressedSelection = {cursor.selectionStart(), cursor.selectionEnd()};
    QGraphicsTextItem::mousePressEvent(event);
    noteSelection();
}

void CEditorView::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseMoveEvent(event);
    noteSelection();
}

void CEditorView::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseReleaseEvent(event);
    noteSelection();
    if (event->button() != Qt::LeftButton)
        return;
    const QTextCursor cursor = textCursor();
    const std::pair selection{cursor.selectionStart(), cursor.selectionEnd()};
    // The toolbar is asked for when the mouse made a new selection; a click that leaves the old
    // one as it was does not bring it up. It is requested 15 pixels above the pointer.
    if (cursor.hasSelection() && selection != m_pressedSelection)
        emit miniToolbarRequested(event->screenPos() - QPoint(0, 15), false);
}

void CEditorView::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The base class is not called, so its own context menu does not open.
    emit miniToolbarRequested(event->screenPos(), true);
    event->accept();
}

void CEditorView::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    // Files are for the window to open, not text to insert.
    if (event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QGraphicsTextItem::dragEnterEvent(event);
}

void CEditorView::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // The base class inserts the dropped text within its handler, so the step is named around that
    // call, for text from elsewhere too.
    m_pendingKind = UndoKind::Moving;
    QGraphicsTextItem::dropEvent(event);
    m_pendingKind = UndoKind::Other;
    noteSelection();
}

} // namespace editor
