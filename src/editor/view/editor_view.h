#pragma once

#include <QGraphicsTextItem>
#include <QTextCharFormat>
#include <QTextCursor>

#include <functional>
#include <optional>

namespace editor {

class CEditorDoc;

/// What the next undo step would undo, as the undo list names it.
enum class UndoKind { Formatting, Typing, Deletion, Moving, CutFragment, PasteFragment, AutoCorrect, Other };
QString undoKindName(UndoKind kind);

/// The text of the template on its page, and the editing commands of the ribbon. Lengths that the
/// commands take and give are in twips, as the ruler and the boxes show them.
class CEditorView : public QGraphicsTextItem {
    Q_OBJECT

public:
    explicit CEditorView(CEditorDoc& document);

    CEditorDoc& doc() { return m_document; }
    /// The paper's text width.
    int textWidthTwips() const;

    // The selection, for the ribbon and the ruler.
    QTextCharFormat selectionCharFormat() const;
    QTextBlockFormat paragraphFormat() const;
    /// The face when the whole selection has one, else empty.
    QString fontFaceShown() const;
    /// "12" or "10,5" points; empty when the selection has several.
    QString fontSizeShown() const;
    /// Of the selection's language, in Russian: "Русский".
    QString languageName() const;
    bool selectionIsPicture() const;

    // Characters.
    void mergeFormat(const QTextCharFormat& format);
    void setFontFace(const QString& face);
    /// Applies a typed size: a number of points with a decimal comma. False when it was ignored.
    bool setFontSize(const QString& text);
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    QColor fontColor() const { return m_fontColor; }
    void applyFontColor();
    void setFontColor(const QColor& color);
    void setAutoColor();
    /// Invalid when none.
    QColor highlight() const { return m_highlight; }
    void applyHighlight();
    void setHighlight(const QColor& color);
    void removeHighlight();

    // Paragraphs.
    void setAlignment(Qt::Alignment alignment);
    void toggleBullets();
    int leftIndent() const;
    int rightIndent() const;
    /// Every indent is kept within -11000 and 22000 twips.
    void setLeftIndent(int twips);
    void setRightIndent(int twips);
    int spacingBefore() const;
    int spacingAfter() const;
    /// Spacing is kept within 0 and 1584 points.
    void setSpacingBefore(int twips);
    void setSpacingAfter(int twips);
    /// From the ruler: the first line and the other lines from the left margin, the right indent from the
    /// right margin; and the tab stops, unless none are given.
    void setIndents(int firstLine, int left, int right, const std::optional<QList<int>>& tabs);

    // Insertion.
    /// "[N]" in the format of the text before it, in Russian, with the caret after it.
    void InsertFieldMarker(int number);
    void insertPicture(const QImage& image);
    /// Cells of equal width over the text width, with black borders.
    void insertTable(int rows, int columns);

    // Clipboard and undo.
    void cut();
    void copy();
    void paste();
    /// The clipboard's text without its formatting.
    void pasteSpecial();
    void selectAll();
    bool canUndo() const;
    /// Empty when there is nothing to undo.
    QString nextUndoName() const;
    void undo(int steps = 1);
    void redo();

    /// From the caret on; selects what was found. False when there is no more.
    bool find(const QString& text, QTextDocument::FindFlags flags);
    /// Replaces the selection when it is the text, then finds the next.
    bool replace(const QString& text, const QString& replacement, QTextDocument::FindFlags flags);
    int replaceAll(const QString& text, const QString& replacement, QTextDocument::FindFlags flags);

    /// A new page takes Tahoma 10 pt in Russian.
    void setNewDocumentFormat();
    /// The page's paper or margins changed.
    void updatePage();
    /// Tells that the caret or the selection may have moved.
    void noteSelection();
    /// Gives the keyboard to the page: to the text and to the window that shows it.
    void takeFocus();

signals:
    void selectionChanged();
    void pageChanged();
    /// At `screenPoint`; with the context menu under it after a right click.
    void miniToolbarRequested(QPoint screenPoint, bool withMenu);

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool sceneEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    /// Runs the edit as one undo step of that kind.
    void edit(UndoKind kind, const std::function<void(QTextCursor&)>& change);
    void mergeBlockFormat(const QTextBlockFormat& format);
    /// Tab and Shift+Tab in a table: to the next or the previous cell, selecting its text; Tab in the last
    /// cell adds a row like the last one first. False outside a table.
    bool moveToCell(bool forward);
    /// Lays the whole text out again at the width, in pixels.
    void layOutAt(double width);
    /// Counts the undo steps of the document that `text()` holds now.
    void watchUndo();

    CEditorDoc& m_document;
    QMetaObject::Connection m_undoWatch;
    QList<UndoKind> m_undoKinds; ///< one for each undo step of the document, and those to redo
    int m_undoDepth = 0;         ///< how many of them can be undone
    UndoKind m_pendingKind = UndoKind::Other;
    bool m_layingOut = false; ///< by `layOutAt`
    std::pair<int, int> m_pressedSelection{-1, -1};
    QColor m_fontColor = Qt::red;
    QColor m_highlight;
    int m_pictures = 0;
};

} // namespace editor
