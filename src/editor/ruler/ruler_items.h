#pragma once

// The draggable marks of the ruler. Each stands at a length in twips from the left margin and knows its
// picture, its place on the ruler and the range it may be dragged in.

#include "editor/ruler/ruler_marks.h"

#include <QRect>

class QPainter;

namespace editor {

class CRulerBar;

class CRulerItem {
public:
    enum class Picture { FirstLine, Indent, Block, Tab };
    /// Of the picture to the position: centred on it, or its left edge there.
    enum class Alignment { Centred, Left };

    explicit CRulerItem(Picture picture, Alignment alignment = Alignment::Centred);
    virtual ~CRulerItem() = default;
    CRulerItem(const CRulerItem&) = delete;
    CRulerItem& operator=(const CRulerItem&) = delete;

    /// `point` in the ruler's pixels.
    virtual bool hitTest(QPoint point);
    virtual void draw(QPainter& painter) const;
    virtual void setPosition(int twips) { m_position = twips; }
    /// While dragged, within the range; `inside` tells whether the mouse is over the ruler.
    virtual void track(int twips, bool inside);
    void setVerticalPosition(int y) { m_top = y; }
    void setRuler(const CRulerBar* ruler) { m_ruler = ruler; }
    virtual void setRange(int minimum, int maximum) { m_range = {minimum, maximum}; }

    int position() const { return m_position; }
    const Range& range() const { return m_range; }
    /// Remembers where a drag begins.
    void startTracking() { m_startPosition = m_position; }
    int startPosition() const { return m_startPosition; }

protected:
    /// The picture's box at the position.
    QRect rect() const;
    void drawPicture(QPainter& painter, Picture picture, const QRect& box) const;

    const CRulerBar* m_ruler = nullptr;
    Picture m_picture;
    Alignment m_alignment;
    QSize m_size;
    int m_top = 0;
    int m_position = 0;
    int m_startPosition = 0;
    Range m_range{0, 0};
};

/// The left indent: a block with the mark of the lines after the first on it. The block drags the first
/// line's mark along; the mark alone gives a hanging indent.
class CComboRulerItem final : public CRulerItem {
public:
    explicit CComboRulerItem(CRulerItem& firstLine);

    bool hitTest(QPoint point) override;
    void draw(QPainter& painter) const override;
    void track(int twips, bool inside) override;
    /// With the block hit, narrowed so that neither mark leaves it.
    void setRange(int minimum, int maximum) override;
    bool blockHit() const { return m_blockHit; }

private:
    QRect blockRect() const;

    CRulerItem& m_firstLine;
    bool m_blockHit = false;
};

/// A tab stop, or in a table row a cell's right border; at 0 it is free, neither drawn nor hit. A stop
/// dragged off the ruler is removed; a cell border is not, as the row cannot lose its cell.
class CTabRulerItem final : public CRulerItem {
public:
    CTabRulerItem();

    bool hitTest(QPoint point) override;
    void draw(QPainter& painter) const override;
    void track(int twips, bool inside) override;
    void setCellBorder(bool cellBorder) { m_cellBorder = cellBorder; }

private:
    bool m_cellBorder = false;
};

} // namespace editor
