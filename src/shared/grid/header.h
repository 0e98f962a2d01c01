#pragma once

#include <QHeaderView>

class GridModel;

/// Draws a grid's captions and decides the widths of its columns.
class CReportHeader final : public QHeaderView {
    Q_OBJECT

public:
    CReportHeader(const GridModel& model, QWidget* grid);

    /// Spreads the columns over that many pixels, or more where they need it.
    void layOut(int available);
    /// Holds the column at that width, as dragging its edge does.
    void fixWidth(int column, int pixels) { m_fixedWidths[column] = pixels; }
    /// From the next `layOut` on the column has room for such a figure. False when that changes nothing.
    bool makeRoom(int column, int pixels);
    /// What the caption, the icon and the sort arrow need.
    int captionWidth(int column) const;
    /// From pixels at the font that `CReportColumn::width` is meant for.
    double fontScale() const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int leastWidth(int column) const;

    const GridModel& m_model;
    QHash<int, int> m_fixedWidths;
    QHash<int, int> m_figureWidths;
    bool m_layingOut = false;
};
