/*
 * Draws the ruler above the page and lets its indent marks, tab stops and table cell borders be
 * dragged. Positions are kept in twips from the left edge of the text and turned into pixels only
 * for drawing and hit tests. updateFromView() copies the formatting at the cursor into the marks;
 * a press picks a mark as m_dragged, moves shift it, and the release hands the result to the view
 * or the table through apply(). While m_dragged is set the marks belong to the mouse, and updates
 * from the view are ignored.
 */
#include "editor/ruler/ruler_bar.h"

#include "editor/app/measurements.h"
#include "editor/document/editor_doc.h"
#include "editor/rtf/rtf_carried.h"
#include "editor/view/editor_view.h"
#include "editor/view/workspace_view.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTextTable>

namespace editor {

namespace {

constexpr int kHeight = 24;
constexpr int kBandTop = 4;
constexpr int kBandBottom = 18;
constexpr int kTickCentre = 11;
// The top of each mark's picture.
constexpr int kFirstLineTop = 0;
constexpr int kIndentTop = 11;
constexpr int kTabTop = 9;
// Half an inch in twips.
constexpr int kDefaultTab = 720;
constexpr QColor kText(60, 60, 60);
constexpr QColor kMargin(164, 195, 235);
constexpr QColor kTop(221, 233, 248);
constexpr QColor kBottom(196, 214, 238);

const UnitInfo& unit()
{
    return kUnits[kCurrentUnit];
}

} // namespace

CRulerBar::CRulerBar(CWorkspaceView& workspace) : m_workspace(workspace)
{
    setObjectName("ruler");
    setCursor(Qt::ArrowCursor);
    setFixedHeight(kHeight);
    m_firstLine.setVerticalPosition(kFirstLineTop);
    m_left.setVerticalPosition(kIndentTop);
    m_right.setVerticalPosition(kIndentTop);
    for (CRulerItem* item : std::initializer_list<CRulerItem*>{&m_firstLine, &m_left, &m_right})
        item->setRuler(this);
    for (CTabRulerItem& tab : m_tabs) {
        tab.setRuler(this);
        tab.setVerticalPosition(kTabTop);
        // Only a starting range; a press sets the real one before a mark is dragged.
        tab.setRange(0, 100);
    }
    // Marks keep twips, so a change of zoom or scroll position needs no new positions, only a
    // repaint. qOverload picks the update() that takes no arguments.
    connect(&workspace, &CWorkspaceView::geometryChanged, this, qOverload<>(&QWidget::update));
}

QSize CRulerBar::sizeHint() const
{
    return {400, kHeight};
}

int CRulerBar::textWidth() const
{
    return m_workspace.editorView().textWidthTwips();
}

int CRulerBar::pageEnd() const
{
    const PageSetup& page = m_workspace.editorView().doc().rtf().page;
    // The paper's right edge as measured from the left margin, so the right margin is included: a
    // page 12240 wide with a left margin of 1800 gives 10440.
    return page.width - page.left;
}

int CRulerBar::xOfTwips(int twips) const
{
    const double scale = m_workspace.zoom() / 100.0;
    // Only the distance is scaled; the start of the text is added as it is. twipsOfX() takes the
    // same steps backwards, but rounding to whole pixels means that a round trip can be off by a
    // few twips.
    return m_workspace.textStart() + qRound(rtf::pixels(twips) * scale);
}

int CRulerBar::twipsOfX(int x) const
{
    const double scale = m_workspace.zoom() / 100.0;
    return rtf::twips((x - m_workspace.textStart()) / scale);
}

RulerMarks CRulerBar::marks() const
{
    RulerMarks marks;
    marks.firstLine = m_firstLine.position();
    marks.left = m_left.position();
    marks.right = m_right.position();
    for (int i = 0; i < kTabMarks; ++i)
        marks.tabs[i] = m_tabs[i].position();
    marks.tableMode = m_tableMode;
    return marks;
}

void CRulerBar::setMarks(const RulerMarks& marks)
{
    m_firstLine.setPosition(marks.firstLine);
    m_left.setPosition(marks.left);
    m_right.setPosition(marks.right);
    m_tableMode = marks.tableMode;
    for (int i = 0; i < kTabMarks; ++i) {
        // The same marks serve as tab stops in text and as cell borders in a table. Position 0
        // means that a mark is not in use.
        m_tabs[i].setPosition(marks.tabs[i]);
        m_tabs[i].setCellBorder(marks.tableMode);
    }
}

void CRulerBar::updateFromView()
{
    // Otherwise a change in the view during a drag would pull the mark from under the mouse.
    if (m_dragged)
        return;
    CEditorView& view = m_workspace.editorView();
    const QTextBlockFormat format = view.paragraphFormat();
    RulerMarks marks;
    marks.left = rtf::twips(format.leftMargin());
    // The indent is relative to the left margin, while the mark is absolute: a margin of 720 with
    // an indent of -360 puts it at 360.
    marks.firstLine = rtf::twips(format.leftMargin() + format.textIndent());
    marks.right = textWidth() - rtf::twips(format.rightMargin());
    const QTextCursor cursor = view.textCursor();
    if (QTextTable* table = cursor.currentTable()) {
        marks.tableMode = true;
        // The borders of the rows that the selection takes in, each once.
        const int lastRow = table->rows() - 1;
        const QTextTableCell first = table->cellAt(cursor.selectionStart());
        const QTextTableCell last = table->cellAt(cursor.selectionEnd());
        // A selection end that lies in no cell of this table widens the range to the table's first
        // or last row.
        const QList<int> borders =
            cellBorders(*table, first.isValid() ? first.row() : 0, last.isValid() ? last.row() : lastRow);
        for (qsizetype i = 0; i < borders.size() && i < kTabMarks; ++i)
            marks.tabs[i] = borders[i];
    } else {
        const QList<QTextOption::Tab> stops = format.tabPositions();
        for (qsizetype i = 0; i < stops.size() && i < kTabMarks; ++i)
            marks.tabs[i] = rtf::twips(stops[i].position);
    }
    // Repaints only when something has moved.
    if (marks != this->marks()) {
        setMarks(marks);
        update();
    }
}

void CRulerBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, kTop);
    background.setColorAt(1, kBottom);
    painter.fillRect(rect(), background);

    const PageSetup& page = m_workspace.editorView().doc().rtf().page;
    const int zero = xOfTwips(0);
    const int textEnd = xOfTwips(textWidth());
    // The paper begins left of zero, by the width of the left margin.
    const int paperStart = xOfTwips(-page.left);
    const int paperEnd = xOfTwips(pageEnd());
    painter.fillRect(QRect(QPoint(paperStart, kBandTop), QPoint(zero, kBandBottom)), kMargin);
    painter.fillRect(QRect(QPoint(textEnd, kBandTop), QPoint(paperEnd, kBandBottom)), kMargin);
    painter.fillRect(QRect(QPoint(zero, kBandTop), QPoint(textEnd, kBandBottom)), Qt::white);

    // Ticks and numbers, both ways from the left margin.
    QFont small = font();
    small.setPixelSize(8);
    painter.setFont(small);
    painter.setPen(kText);
    const UnitInfo& units = unit();
    const auto tick = [&](int twips) {
        // No tick where the text ends, nor a number at zero, as the edges of the white band
        // already mark both.
        if (twips == textWidth())
            return;
        const int x = xOfTwips(twips);
        if (twips % units.largeDivision == 0) {
            if (twips == 0)
                return;
            const QString number = QString::number(std::abs(twips) / units.twipsPerUnit);
            painter.drawText(QRect(x - 10, kTickCentre - 6, 20, 12), Qt::AlignCenter, number);
        } else if (twips % units.mediumDivision == 0) {
            painter.drawLine(x, kTickCentre - 2, x, kTickCentre + 2);
        } else {
            painter.drawLine(x, kTickCentre, x, kTickCentre + 1);
        }
    };
    for (int twips = 0; twips <= pageEnd(); twips += units.smallDivision)
        tick(twips);
    // Starts one step left of zero, which the loop above has already covered. Both count from
    // zero, so the divisions line up with the margin whatever its width.
    for (int twips = -units.smallDivision; twips >= -page.left; twips -= units.smallDivision)
        tick(twips);

    // The stops that the paragraph has without setting any.
    if (!m_tableMode) {
        int last = 0;
        for (const CTabRulerItem& tab : m_tabs)
            last = std::max(last, tab.position());
        painter.setPen(QColor(130, 130, 130));
        // The first multiple of 720 beyond the last stop set: a last stop at 1000 gives 1440, one
        // at exactly 1440 gives 2160.
        for (int twips = (last / kDefaultTab + 1) * kDefaultTab; twips < textWidth(); twips += kDefaultTab)
            painter.drawLine(xOfTwips(twips), kBandBottom + 1, xOfTwips(twips), kBandBottom + 3);
    }

    m_left.draw(painter);
    m_firstLine.draw(painter);
    m_right.draw(painter);
    for (const CTabRulerItem& tab : m_tabs)
        tab.draw(painter);
}

void CRulerBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The hit tests and ranges below need the marks where the cursor's paragraph has them now.
    updateFromView();
    const QPoint at = event->position().toPoint();
    const int right = m_right.position();
    CRulerItem* hit = nullptr;
    // Where marks overlap, the first one tested takes the press: left indent, first line, right
    // indent, then the tabs.
    if (m_left.hitTest(at)) {
        hit = &m_left;
        hit->setRange(0, right);
    } else if (m_firstLine.hitTest(at)) {
        hit = &m_firstLine;
        hit->setRange(0, right);
    } else if (m_right.hitTest(at)) {
        hit = &m_right;
        // The right mark may not pass either of the left ones, but it can go beyond the text as
        // far as the paper's edge.
        hit->setRange(std::max(m_left.position(), m_firstLine.position()), pageEnd());
    } else {
        for (CTabRulerItem& tab : m_tabs) {
            if (tab.hitTest(at)) {
                hit = &tab;
                break;
            }
        }
        // A click on an empty place sets a new stop, outside a table; with all marks in use, nothing.
        if (!hit && !m_tableMode) {
            const auto free =
                std::ranges::find_if(m_tabs, [](const CTabRulerItem& tab) { return tab.position() == 0; });
            if (free != m_tabs.end())
                hit = &*free;
        }
        if (!hit)
            return;
        hit->setRange(0, pageEnd());
    }
    m_dragged = hit;
    m_dragged->startTracking();
    // Applied at once, so that a click without any movement already places a new stop.
    drag(at.x(), true);
}

void CRulerBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragged)
        return;
    const QPoint at = event->position().toPoint();
    // Only leaving the ruler upwards or downwards counts as outside; sideways, x is passed on as
    // it is.
    drag(at.x(), at.y() >= 0 && at.y() < height());
}

void CRulerBar::drag(int x, bool inside)
{
    m_dragged->track(snapped(twipsOfX(x), unit().minimumMove), inside);
    // A stop dragged off the ruler has no line down the page.
    const bool removed = isTab(m_dragged) && m_dragged->position() == 0;
    // -1 stands for no line.
    m_workspace.setGuideLine(removed ? -1 : xOfTwips(m_dragged->position()));
    update();
}

void CRulerBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragged)
        return;
    // The order matters: the last mouse position is taken first, apply() still needs m_dragged,
    // and updateFromView() would return at once if it were not cleared before.
    mouseMoveEvent(event);
    m_workspace.setGuideLine(-1);
    apply();
    m_dragged = nullptr;
    updateFromView();
}

bool CRulerBar::isTab(const CRulerItem* item) const
{
    // The tabs lie side by side in one array, so an address within it tells a tab from the three
    // indent marks.
    return item >= m_tabs.data() && item < m_tabs.data() + m_tabs.size();
}

void CRulerBar::apply()
{
    CEditorView& view = m_workspace.editorView();
    const RulerMarks marks = this->marks();
    if (m_tableMode && isTab(m_dragged)) {
        if (QTextTable* table = view.textCursor().currentTable())
            moveCellBorder(*table, m_dragged->startPosition(), m_dragged->position());
        return;
    }
    // Stays empty in a table, where the marks are cell borders and must not be handed over as tab
    // stops.
    std::optional<QList<int>> tabs;
    if (!m_tableMode)
        tabs = marks.tabStops();
    // Turns the right mark back into a margin, the reverse of updateFromView(). A mark dragged
    // past the end of the text gives a negative one.
    view.setIndents(marks.firstLine, marks.left, textWidth() - marks.right, tabs);
}

} // namespace editor
