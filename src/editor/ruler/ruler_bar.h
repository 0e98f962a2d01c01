#pragma once

#include "editor/ruler/ruler_items.h"

#include <QWidget>

namespace editor {

class CWorkspaceView;

/// The ruler over the page: the text width and the margins in centimetres, the indents of the paragraph
/// and its tab stops, or in a table row its cell borders, all of which can be dragged.
class CRulerBar final : public QWidget {
    Q_OBJECT

public:
    explicit CRulerBar(CWorkspaceView& workspace);

    /// Where the marks stand now.
    RulerMarks marks() const;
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
    int textWidth() const;
    int pageEnd() const; ///< the paper's right edge from the left margin
    void setMarks(const RulerMarks& marks);
    void drag(int x, bool inside);
    void apply();
    bool isTab(const CRulerItem* item) const;

    CWorkspaceView& m_workspace;
    CRulerItem m_firstLine{CRulerItem::Picture::FirstLine};
    CComboRulerItem m_left{m_firstLine};
    CRulerItem m_right{CRulerItem::Picture::Indent};
    std::array<CTabRulerItem, kTabMarks> m_tabs;
    bool m_tableMode = false; ///< the tab marks are the cell borders of the selection's rows
    CRulerItem* m_dragged = nullptr;
};

} // namespace editor
