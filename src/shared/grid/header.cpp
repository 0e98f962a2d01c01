/*
 * Computes the column widths of a grid and paints its header. `layOut` serves fixed and ordinary
 * columns first, then divides what is left among the auto-size ones. `leastWidth` sets the floor
 * from the nominal width, the caption and the figures reported through `makeRoom`. A width dragged
 * by the user is kept in `m_fixedWidths` and overrides all of these on later layouts.
 */
#include "shared/grid/header.h"

#include "shared/grid/model.h"
#include "shared/grid/paint_manager.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScopedValueRollback>

namespace {

constexpr double kNominalDigitWidth = 6;
constexpr int kSortArrowWidth = 27;
constexpr int kExtraHeight = 10;
/// Nominal pixels. A wider auto-size column gives way down to this, and no figure claims more.
constexpr int kNarrowText = 130;

} // namespace

CReportHeader::CReportHeader(const GridModel& model, QWidget* grid)
    : QHeaderView(Qt::Horizontal, grid), m_model(model)
{
    // Qt would otherwise raise narrow sections to the style's own minimum.
    setMinimumSectionSize(1);
    connect(this, &QHeaderView::sectionResized, this, [this](int column, int before, int pixels) {
        // Widths set by `layOut` are not the user's and must not be fixed. A size of 0 before or
        // after means that the column is being shown or hidden, not dragged.
        if (!m_layingOut && before > 0 && pixels > 0)
            fixWidth(column, std::max(pixels, captionWidth(column)));
    });
}

void CReportHeader::layOut(int available)
{
    // Restored on leaving, so later drags are noticed again.
    const QScopedValueRollback layingOut(m_layingOut, true);
    QList<int> sharing;
    int shares = 0;
    // At least 1, so that a column of width 0 still has a share and the division below never meets
    // a zero sum.
    const auto shareOf = [this](int column) { return std::max(m_model.column(column).width, 1); };
    const auto give = [&](int column, int pixels) {
        resizeSection(column, pixels);
        available -= pixels;
    };
    for (int column = 0; column < count(); ++column) {
        const CReportColumn& options = m_model.column(column);
        setSectionHidden(column, !options.visible);
        if (!options.visible)
            continue;
        if (options.autoSize && !m_fixedWidths.contains(column)) {
            sharing << column;
            shares += shareOf(column);
        } else {
            give(column, leastWidth(column));
        }
    }
    // Those that need the most for their share go first, so that the others make up for them.
    std::ranges::stable_sort(sharing, std::greater(),
                             [&](int column) { return double(leastWidth(column)) / shareOf(column); });
    // Example at scale 1 with 300 pixels: A has width 100 and a caption needing 150, B has width
    // 200 and a floor of 130. A goes first and gets 150, not 100; B gets the other 150. In the
    // reverse order B would take 200, and the total would be 350.
    for (const int column : sharing) {
        give(column, std::max(leastWidth(column), available * shareOf(column) / shares));
        // Shares shrink along with the room, so the last column takes the whole remainder and no
        // pixel is lost to rounding.
        shares -= shareOf(column);
    }
}

int CReportHeader::leastWidth(int column) const
{
    if (m_fixedWidths.contains(column))
        return m_fixedWidths[column];
    const CReportColumn& options = m_model.column(column);
    // An auto-size column of width 300 has a nominal floor of 130, an ordinary one keeps 300.
    const int nominal = options.autoSize ? std::min(options.width, kNarrowText) : options.width;
    return std::max({qRound(nominal * fontScale()), captionWidth(column), m_figureWidths.value(column)});
}

bool CReportHeader::makeRoom(int column, int pixels)
{
    // A longer figure is capped: at scale 1, one of 400 pixels claims 130.
    pixels = std::min(pixels, qRound(kNarrowText * fontScale()));
    if (pixels <= m_figureWidths.value(column))
        return false;
    // Claims only grow. One is recorded even if the column is wide enough today, since a later
    // layout may want to narrow it.
    m_figureWidths[column] = pixels;
    return pixels > sectionSize(column);
}

int CReportHeader::captionWidth(int column) const
{
    const CReportColumn& options = m_model.column(column);
    int width =
        2 * kCellPadding + (options.markup.isEmpty() ? fontMetrics().horizontalAdvance(options.caption)
                                                     : Markup(options.markup).size(font()).width());
    if (options.icon != GridIcon::None)
        width += kGridIconSize + kCellPadding;
    // Grouped columns get the arrow's room too.
    if (column == m_model.sortColumn() || m_model.isGroupedBy(column))
        width += kSortArrowWidth;
    return width;
}

double CReportHeader::fontScale() const
{
    // Digits 9 pixels wide give 1.5, so a nominal 100 becomes 150. Fonts with narrower digits than
    // nominal do not shrink the columns.
    return std::max(1.0, QFontMetricsF(font()).horizontalAdvance('0') / kNominalDigitWidth);
}

QSize CReportHeader::sizeHint() const
{
    return {length(), std::max(fontMetrics().height(), kGridIconSize) + kExtraHeight};
}

void CReportHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    // Fills the strip right of the last section: with a length of 400 scrolled by 50 it starts at
    // 350.
    paintHeaderFace(painter, viewport()->rect().adjusted(length() - offset(), 0, 1, 0), palette());
}

void CReportHeader::paintSection(QPainter* painter, const QRect& rect, int column) const
{
    const CReportColumn& options = m_model.column(column);
    painter->setClipRect(rect, Qt::IntersectClip);
    paintHeaderFace(*painter, rect, palette());
    painter->setPen(palette().color(QPalette::WindowText));
    painter->setFont(font());

    QRect room = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    // Cuts a piece off the right end of `room`. The order of calls is thus the order from the
    // right edge: arrow, then icon, and the caption gets the rest.
    const auto take = [&room](int width) {
        room.setRight(room.right() - width);
        return QRect(room.right() + 1, room.top(), width, room.height());
    };
    if (column == m_model.sortColumn()) {
        const bool ascending = m_model.sortOrder() == Qt::AscendingOrder;
        paintArrow(*painter, take(kGridIconSize), ascending ? Qt::UpArrow : Qt::DownArrow);
    }
    if (options.icon != GridIcon::None) {
        // Without a caption the icon has all the remaining room to itself.
        const QRect place = options.caption.isEmpty() ? room : take(kGridIconSize);
        gridIcon(options.icon).paint(painter, iconSquare(place));
    }
    const Qt::Alignment alignment = (options.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    if (!options.markup.isEmpty())
        return Markup(options.markup).paint(*painter, room, alignment);
    // Widths are rounded, so a caption that just fits may be a fraction wider.
    const QString caption = fontMetrics().elidedText(options.caption, Qt::ElideRight, room.width() + 1);
    painter->drawText(room, static_cast<int>(alignment) | Qt::TextDontClip, caption);
}

bool CReportHeader::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QHeaderView::viewportEvent(event);
    const auto& help = static_cast<QHelpEvent&>(*event);
    // Negative to the right of the last column, where there is no tip to look up.
    const int column = logicalIndexAt(help.pos());
    showPlainToolTip(help.globalPos(), column < 0 ? QString() : m_model.column(column).toolTip, this);
    return true;
}
