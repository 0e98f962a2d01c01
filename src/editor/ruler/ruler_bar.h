#pragma once

#include "editor/ruler/ruler_marks.h"

#include <QWidget>

namespace editor {

class CWorkspaceView;

/// The ruler over the page: the text width and the margins in centimetres, the indents of the paragraph
/// and its tab stops, or in a table row its cell borders, all of which can be dragged.
class CRulerBar final : public QWidget {
    Q_OBJECT

public:
    explicit CRulerBar(CWorkspaceView& workspace);

    const RulerMarks& marks() const { return m_marks; }
    /// Where a length from the left margin is on the ruler.
    int xOfTwips(int twips) const;
    int twipsOfX(int x) const;
    /// Follows the selection, unless a mark is being dragged.
    void updateFromView();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Mark { None, Block, Hanging, FirstLine, Right, Tab };

    int textWidth() const;
    int pageEnd() const; ///< the paper's right edge from the left margin
    QRect markRect(Mark mark, int tab = 0) const;
    void drag(int x, bool inside);
    void apply();

    CWorkspaceView& m_workspace;
    RulerMarks m_marks;
    Mark m_dragged = Mark::None;
    int m_draggedTab = -1;
    int m_pressedAt = 0; ///< the dragged mark's place at the press
    Range m_range{0, 0};
    int m_otherAtPress = 0; ///< the first line's place, which the block moves along
};

} // namespace editor
