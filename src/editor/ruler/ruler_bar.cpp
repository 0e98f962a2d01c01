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
constexpr int kBand = 17; ///< a tab dragged further than this below or above is removed
constexpr int kTickCentre = 11;
constexpr int kMarkHalf = 5;
constexpr int kDefaultTab = 720;
constexpr QColor kText(60, 60, 60);
constexpr QColor kMargin(164, 195, 235);
constexpr QColor kTop(221, 233, 248);
constexpr QColor kBottom(196, 214, 238);
constexpr QColor kMarkFill(240, 244, 250);
constexpr QColor kMarkLine(80, 80, 80);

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
    return page.width - page.left;
}

int CRulerBar::xOfTwips(int twips) const
{
    const double scale = m_workspace.zoom() / 100.0;
    return m_workspace.textStart() + qRound(rtf::pixels(twips) * scale);
}

int CRulerBar::twipsOfX(int x) const
{
    const double scale = m_workspace.zoom() / 100.0;
    return rtf::twips((x - m_workspace.textStart()) / scale);
}

void CRulerBar::updateFromView()
{
    if (m_dragged != Mark::None)
        return;
    CEditorView& view = m_workspace.editorView();
    const QTextBlockFormat format = view.paragraphFormat();
    RulerMarks marks;
    marks.left = rtf::twips(format.leftMargin());
    marks.firstLine = rtf::twips(format.leftMargin() + format.textIndent());
    marks.right = textWidth() - rtf::twips(format.rightMargin());
    if (QTextTable* table = view.textCursor().currentTable()) {
        marks.tableMode = true;
        const QList<int> borders = cellBorders(*table);
        for (qsizetype i = 0; i < borders.size() && i < kTabMarks; ++i)
            marks.tabs[i] = borders[i];
    } else {
        const QList<QTextOption::Tab> stops = format.tabPositions();
        for (qsizetype i = 0; i < stops.size() && i < kTabMarks; ++i)
            marks.tabs[i] = rtf::twips(stops[i].position);
    }
    if (marks.left != m_marks.left || marks.firstLine != m_marks.firstLine || marks.right != m_marks.right ||
        marks.tabs != m_marks.tabs || marks.tableMode != m_marks.tableMode) {
        m_marks = marks;
        update();
    }
}

QRect CRulerBar::markRect(Mark mark, int tab) const
{
    switch (mark) {
    case Mark::FirstLine: return {xOfTwips(m_marks.firstLine) - kMarkHalf, 0, 2 * kMarkHalf + 1, 7};
    case Mark::Hanging: return {xOfTwips(m_marks.left) - kMarkHalf, 11, 2 * kMarkHalf + 1, 7};
    case Mark::Block: return {xOfTwips(m_marks.left) - kMarkHalf, 18, 2 * kMarkHalf + 1, 6};
    case Mark::Right: return {xOfTwips(m_marks.right) - kMarkHalf, 11, 2 * kMarkHalf + 1, 7};
    case Mark::Tab: return {xOfTwips(m_marks.tabs[tab]) - 1, 9, 7, 8};
    case Mark::None: break;
    }
    return {};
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
    for (int twips = -units.smallDivision; twips >= -page.left; twips -= units.smallDivision)
        tick(twips);

    // The stops that the paragraph has without setting any.
    if (!m_marks.tableMode) {
        const int last = std::max(0, *std::max_element(m_marks.tabs.begin(), m_marks.tabs.end()));
        painter.setPen(QColor(130, 130, 130));
        for (int twips = (last / kDefaultTab + 1) * kDefaultTab; twips < textWidth(); twips += kDefaultTab)
            painter.drawLine(xOfTwips(twips), kBandBottom + 1, xOfTwips(twips), kBandBottom + 3);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kMarkLine);
    painter.setBrush(kMarkFill);
    const auto triangle = [&](QRect box, bool down) {
        const QPolygon shape = down ? QPolygon({box.topLeft(), box.topRight(), QPoint(box.center().x(), box.bottom())})
                                    : QPolygon({box.bottomLeft(), box.bottomRight(), QPoint(box.center().x(), box.top())});
        painter.drawPolygon(shape);
    };
    triangle(markRect(Mark::FirstLine), true);
    triangle(markRect(Mark::Hanging), false);
    painter.drawRect(markRect(Mark::Block).adjusted(0, 0, -1, -1));
    triangle(markRect(Mark::Right), false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < kTabMarks; ++i) {
        if (m_marks.tabs[i] == 0)
            continue;
        const QRect box = markRect(Mark::Tab, i);
        QPen pen(m_marks.tableMode ? QColor(90, 90, 90) : Qt::black, 2);
        painter.setPen(pen);
        if (m_marks.tableMode) {
            painter.fillRect(box.adjusted(-2, 0, -2, 0), QColor(150, 150, 150));
        } else {
            painter.drawLine(box.left() + 1, box.top(), box.left() + 1, box.bottom());
            painter.drawLine(box.left() + 1, box.bottom(), box.right(), box.bottom());
        }
    }
}

void CRulerBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    updateFromView();
    const QPoint at = event->position().toPoint();
    const int right = m_marks.right;
    m_draggedTab = -1;
    if (markRect(Mark::Block).contains(at)) {
        m_dragged = Mark::Block;
        m_pressedAt = m_marks.left;
        m_otherAtPress = m_marks.firstLine;
        const int down = std::min(m_marks.left, m_marks.firstLine);
        const int up = std::min(right - m_marks.left, right - m_marks.firstLine);
        m_range = {m_marks.left - down, m_marks.left + up};
    } else if (markRect(Mark::Hanging).contains(at)) {
        m_dragged = Mark::Hanging;
        m_pressedAt = m_marks.left;
        m_range = {0, right};
    } else if (markRect(Mark::FirstLine).contains(at)) {
        m_dragged = Mark::FirstLine;
        m_pressedAt = m_marks.firstLine;
        m_range = {0, right};
    } else if (markRect(Mark::Right).contains(at)) {
        m_dragged = Mark::Right;
        m_pressedAt = right;
        m_range = {std::max(m_marks.left, m_marks.firstLine), pageEnd()};
    } else {
        for (int i = 0; i < kTabMarks && m_draggedTab < 0; ++i) {
            if (m_marks.tabs[i] != 0 && markRect(Mark::Tab, i).adjusted(-2, 0, 2, 0).contains(at))
                m_draggedTab = i;
        }
        // A click on an empty place sets a new stop, outside a table.
        if (m_draggedTab < 0 && !m_marks.tableMode) {
            const auto* free = std::find(m_marks.tabs.begin(), m_marks.tabs.end(), 0);
            if (free == m_marks.tabs.end())
                return;
            m_draggedTab = static_cast<int>(free - m_marks.tabs.begin());
        }
        if (m_draggedTab < 0)
            return;
        m_dragged = Mark::Tab;
        m_pressedAt = m_marks.tabs[m_draggedTab];
        m_range = {0, pageEnd()};
    }
    drag(at.x(), true);
}

void CRulerBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragged == Mark::None)
        return;
    const QPoint at = event->position().toPoint();
    drag(at.x(), at.y() >= -kBand + height() / 2 && at.y() <= kBand + height() / 2);
}

void CRulerBar::drag(int x, bool inside)
{
    const int twips = m_range.clamp(snapped(twipsOfX(x), unit().minimumMove));
    switch (m_dragged) {
    case Mark::Block:
        m_marks.firstLine = m_otherAtPress + (twips - m_pressedAt);
        m_marks.left = twips;
        break;
    case Mark::Hanging: m_marks.left = twips; break;
    case Mark::FirstLine: m_marks.firstLine = twips; break;
    case Mark::Right: m_marks.right = twips; break;
    case Mark::Tab:
        // Out of the ruler a stop is removed; a cell border stays.
        m_marks.tabs[m_draggedTab] = inside || m_marks.tableMode ? std::max(twips, 1) : 0;
        break;
    case Mark::None: return;
    }
    const int guide = m_dragged == Mark::Tab && m_marks.tabs[m_draggedTab] == 0 ? -1 : xOfTwips(twips);
    m_workspace.setGuideLine(guide);
    update();
}

void CRulerBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragged == Mark::None)
        return;
    mouseMoveEvent(event);
    m_workspace.setGuideLine(-1);
    apply();
    m_dragged = Mark::None;
    m_draggedTab = -1;
    updateFromView();
}

void CRulerBar::apply()
{
    CEditorView& view = m_workspace.editorView();
    if (m_marks.tableMode && m_dragged == Mark::Tab) {
        if (QTextTable* table = view.textCursor().currentTable())
            moveCellBorder(*table, m_pressedAt, m_marks.tabs[m_draggedTab]);
        return;
    }
    std::optional<QList<int>> tabs;
    if (!m_marks.tableMode)
        tabs = m_marks.tabStops();
    view.setIndents(m_marks.firstLine, m_marks.left, textWidth() - m_marks.right, tabs);
}

} // namespace editor
