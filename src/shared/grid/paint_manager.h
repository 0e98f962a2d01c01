#pragma once

#include "shared/grid/record.h"

#include <QHash>
#include <QPalette>

class CReportControl;
class GridModel;

inline constexpr int kCellPadding = 4;
inline constexpr int kGridIconSize = 16;

/// Where the parts of a cell are; those that it lacks are empty.
struct CellLayout {
    QRect expander;
    QRect checkBox;
    QRect icon;
    QRect text;
    QRect button;
    QRect link; ///< the text of a link, or the picture
    QRect editor;
};

/// The look of a grid's rows: their heights, the places of a cell's parts, and the drawing.
class CReportPaintManager {
public:
    static constexpr int kRowHeight = 16;
    static constexpr QColor kSelectionColor{179, 200, 232};

    CReportPaintManager(const CReportControl& grid, const GridModel& model) : m_grid(grid), m_model(model) {}

    /// The font may ask for more.
    void setRowHeight(int pixels) { m_rowHeight = pixels; }
    /// What the cell needs; a row is as high as its highest cell.
    int cellHeight(int row, int column) const;
    /// A group row is one cell, whichever column is named.
    CellLayout layOut(const GridCell& cell, const QRect& rect) const;
    /// The width at which the cell would show its whole text in one line.
    int fullWidth(const GridCell& cell) const;
    /// A figure is of no use when cut short.
    bool isFigure(const GridCell& cell) const;

    void paintRow(QPainter& painter, int row, const QRect& rect) const;

private:
    QFont font(bool bold) const;
    Qt::Alignment alignment(const GridCell& cell) const;
    int indentLevels(const GridCell& cell) const;
    QColor textColor(const GridCell& cell, const CellStyle& style, bool selected) const;
    void paintGroup(QPainter& painter, int row, const QRect& rect, bool selected) const;
    void paintCell(QPainter& painter, const GridCell& cell, const QRect& rect, bool selected) const;
    void paintTree(QPainter& painter, int row, const QRect& expander) const;
    void paintControls(QPainter& painter, const GridCell& cell, const CellLayout& layout) const;
    void paintFocus(QPainter& painter, int row, const QRect& rect) const;

    const CReportControl& m_grid;
    const GridModel& m_model;
    int m_rowHeight = kRowHeight;
    mutable QHash<GridIcon, QIcon> m_icons;
};

// Shared with the header.
void paintHeaderFace(QPainter& painter, const QRect& rect, const QPalette& palette);
/// In the colour of the painter's pen.
void paintArrow(QPainter& painter, const QRect& rect, Qt::ArrowType direction);
/// An icon's place in the middle of the rectangle.
QRect iconSquare(const QRect& rect);
/// Never read as markup. An empty text hides the tooltip.
void showPlainToolTip(QPoint globalPosition, const QString& text, QWidget* owner);
