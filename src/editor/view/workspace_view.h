#pragma once

#include <QGraphicsView>

namespace editor {

class CEditorDoc;
class CEditorView;
class PageSheet;

/// The page on its workspace: a sheet as wide as the paper and as tall as the text, with the editing view
/// on it at the margins, centred while the window is wider, and scrolled as a whole.
class CWorkspaceView : public QGraphicsView {
    Q_OBJECT

public:
    /// Around the page, in pixels at 100%.
    static constexpr int kLeftGap = 30;
    static constexpr int kTopGap = 30;
    static constexpr int kRightGap = 30;
    static constexpr int kBottomGap = 10;
    static constexpr int kMinimumExtent = 1000;
    static constexpr int kWheelStep = 60; ///< pixels a notch
    static constexpr int kLineStep = 20;  ///< pixels an arrow of a scroll bar

    CWorkspaceView(CEditorDoc& document, QWidget* parent = nullptr);
    ~CWorkspaceView() override;

    CEditorView& editorView() { return *m_view; }

    /// Percent.
    int zoom() const { return m_zoom; }
    void setZoom(int percent);

    /// The sheet in the viewport's pixels.
    QRect pageRect() const;
    /// Where the text begins on the viewport, in pixels; the ruler counts from there.
    int textStart() const;

    /// A dotted line down the page at that x of the viewport, where a ruler mark is dragged; -1 for none.
    void setGuideLine(int x);

signals:
    void zoomChanged(int percent);
    /// The page was scrolled or resized, or its margins changed.
    void geometryChanged();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void layoutPage();

    CEditorDoc& m_document;
    QGraphicsScene m_scene;
    PageSheet* m_sheet;
    CEditorView* m_view;
    QMetaObject::Connection m_layoutWatch;
    int m_zoom = 100;
    int m_guide = -1;
};

} // namespace editor
