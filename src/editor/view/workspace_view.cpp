/*
 * Shows the document as a sheet of paper on a coloured, scrollable workspace, with the editing
 * view lying on the sheet as its child. Layout and page changes lead to layoutPage, which places
 * the text, sizes the sheet and sets the scene's extent. Scrolling, resizing, zooming and laying
 * out all end in geometryChanged, because positions given by pageRect and textStart are in
 * viewport pixels and go stale with each of them. The sheet takes mouse presses beside the text
 * and turns them into caret moves.
 */
#include "editor/view/workspace_view.h"

#include "editor/document/editor_doc.h"
#include "editor/view/editor_view.h"
#include "editor/view/zoom.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QWheelEvent>

namespace editor {

namespace {

constexpr QColor kWorkspace(171, 197, 230);
constexpr QColor kPageFrame(0, 0, 0);
constexpr QColor kCornerEdge(178, 208, 246);
constexpr QColor kCorner(119, 151, 193);

/// The box between the two scroll bars.
class WorkspaceCorner final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kCornerEdge);
        // Stops one pixel short, leaving the edge colour along the right and bottom.
        painter.fillRect(rect().adjusted(0, 0, -1, -1), kCorner);
    }
};

} // namespace

/// The paper under the text. A click on its margins or below the text puts the caret at the nearest place.
class PageSheet final : public QGraphicsRectItem {
public:
    PageSheet()
    {
        setBrush(Qt::white);
        setPen(QPen(kPageFrame, 0));
    }

    void setText(CEditorView* view) { m_view = view; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (!m_view)
            return QGraphicsRectItem::mousePressEvent(event);
        const QRectF text = m_view->boundingRect();
        QPointF at = m_view->mapFromScene(event->scenePos());
        // The point is in the text's own coordinates and is pulled inside its box, so a press left
        // of the text lands at the start of the line at that height, and one below it in the last
        // line.
        at.setX(std::clamp(at.x(), text.left(), text.right() - 1));
        at.setY(std::clamp(at.y(), text.top(), text.bottom() - 1));
        const int position = m_view->document()->documentLayout()->hitTest(at, Qt::FuzzyHit);
        QTextCursor cursor = m_view->textCursor();
        // hitTest gives -1 when it finds nothing, which becomes the start of the text. Setting the
        // position also drops any selection.
        cursor.setPosition(std::max(0, position));
        m_view->setTextCursor(cursor);
        m_view->setFocus(Qt::MouseFocusReason);
        m_view->noteSelection();
        event->accept();
    }

private:
    CEditorView* m_view = nullptr;
};

CWorkspaceView::CWorkspaceView(CEditorDoc& document, QWidget* parent)
    : QGraphicsView(parent), m_document(document), m_sheet(new PageSheet), m_view(new CEditorView(document))
{
    setObjectName("workspace");
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundBrush(kWorkspace);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene.addItem(m_sheet);
    m_view->setParentItem(m_sheet);
    m_sheet->setText(m_view);
    setScene(&m_scene);
    setCornerWidget(new WorkspaceCorner);
    // The view's own line step grows with the window.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // The signal comes after the slider position has moved but before the value follows, so
        // value() is still the old one and the position set here replaces Qt's own step.
        connect(bar, &QAbstractSlider::actionTriggered, this, [bar](int action) {
            if (action == QAbstractSlider::SliderSingleStepAdd)
                bar->setSliderPosition(bar->value() + kLineStep);
            else if (action == QAbstractSlider::SliderSingleStepSub)
                bar->setSliderPosition(bar->value() - kLineStep);
        });
    }

    const auto watchLayout = [this] {
        // The layout belongs to the text document, so when that is replaced the old connection is
        // dropped and the new document's layout is watched.
        disconnect(m_layoutWatch);
        m_layoutWatch = connect(m_view->document()->documentLayout(),
                                &QAbstractTextDocumentLayout::documentSizeChanged, this, &CWorkspaceView::layoutPage);
    };
    watchLayout();
    connect(m_view, &CEditorView::pageChanged, this, &CWorkspaceView::layoutPage);
    connect(&document, &CEditorDoc::replaced, this, [this, watchLayout] {
        watchLayout();
        // Comes before the scroll bars are reset, as it can change their range.
        layoutPage();
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    });
    layoutPage();
    m_view->setFocus();
}

CWorkspaceView::~CWorkspaceView()
{
    m_scene.removeItem(m_sheet);
    delete m_sheet; // owns the editing view; neither may outlive the document
}

// The paper grows with the text instead of breaking into pages. With 76 pixel margins and a 1123
// pixel page, 1200 pixels of text make the sheet 1352 high. The paper's corner stays at (0, 0),
// and the gaps around it reach into negative coordinates.
void CWorkspaceView::layoutPage()
{
    const PageSetup& page = m_document.rtf().page;
    m_view->setPos(rtf::pixels(page.left), rtf::pixels(page.top));
    const double contentHeight = m_view->boundingRect().height();
    const double width = rtf::pixels(page.width);
    const double height =
        std::max(rtf::pixels(page.height), rtf::pixels(page.top) + contentHeight + rtf::pixels(page.bottom));
    if (m_sheet->rect() != QRectF(0, 0, width, height))
        m_sheet->setRect(0, 0, width, height);
    const QRectF scene(-kLeftGap, -kTopGap, width + kLeftGap + kRightGap,
                       std::max<double>(kMinimumExtent, kTopGap + height + kBottomGap));
    if (sceneRect() != scene)
        setSceneRect(scene);
    emit geometryChanged();
}

void CWorkspaceView::setZoom(int percent)
{
    // Clamped before the comparison, so asking for more while already at the limit emits nothing.
    percent = zoom::clamped(percent);
    if (percent == m_zoom)
        return;
    m_zoom = percent;
    // Replaces the previous scale rather than multiplying it, and comes before the signals so that
    // listeners read the new positions.
    setTransform(QTransform::fromScale(percent / 100.0, percent / 100.0));
    emit zoomChanged(percent);
    emit geometryChanged();
}

QRect CWorkspaceView::pageRect() const
{
    return mapFromScene(m_sheet->sceneBoundingRect()).boundingRect();
}

int CWorkspaceView::textStart() const
{
    return mapFromScene(m_view->scenePos()).x();
}

// Takes x in viewport pixels; a negative value hides the line. The whole viewport is repainted so
// that the old line goes too.
void CWorkspaceView::setGuideLine(int x)
{
    if (x == m_guide)
        return;
    m_guide = x;
    viewport()->update();
}

void CWorkspaceView::drawForeground(QPainter* painter, const QRectF&)
{
    if (m_guide < 0)
        return;
    painter->save();
    // The painter arrives with zoom and scroll applied; without them the line is drawn at viewport
    // pixels and spans its full height.
    painter->resetTransform();
    painter->setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter->drawLine(m_guide, 0, m_guide, viewport()->height());
    painter->restore();
}

void CWorkspaceView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier)
        return QGraphicsView::wheelEvent(event);
    // Turning the wheel towards the user gives a negative delta: -240 is -2 notches, which moves
    // the view down by two wheel steps.
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * kWheelStep);
    event->accept();
}

void CWorkspaceView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    emit geometryChanged();
}

void CWorkspaceView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // The page is centred, so a new width can shift it without any scrolling.
    emit geometryChanged();
}

} // namespace editor
