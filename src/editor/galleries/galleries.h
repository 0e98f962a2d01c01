#pragma once

// The drawn galleries of the ribbon's drop-downs. Each is a grid of items; the one under the mouse is
// highlighted and a click chooses it.

#include "editor/galleries/gallery_data.h"

#include <QWidget>

class QMenu;

namespace editor {

class Gallery : public QWidget {
    Q_OBJECT

public:
    explicit Gallery(QWidget* parent = nullptr);

    int hovered() const { return m_hovered; }
    /// Shown as chosen; -1 for none.
    void setSelected(int index);
    int selected() const { return m_selected; }
    int count() const { return static_cast<int>(m_items.size()); }
    QRect itemRect(int index) const { return m_items.value(index).rect; }
    /// As a click would.
    void choose(int index);

    QSize sizeHint() const override { return m_size; }

signals:
    void chosen(int index);
    void hoveredChanged(int index);

protected:
    struct Item {
        QRect rect;
        QString caption;
        bool label = false; ///< a heading, which cannot be chosen
    };
    void setItems(QList<Item> items, QSize size);
    const Item& item(int index) const { return m_items[index]; }
    virtual void paintItem(QPainter& painter, int index, bool highlighted) const = 0;
    /// Whether the item is drawn highlighted while `hovered` is under the mouse.
    virtual bool highlights(int index, int hovered) const { return index == hovered; }

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    int itemAt(QPoint point) const;
    void setHovered(int index);

    QList<Item> m_items;
    QSize m_size;
    int m_hovered = -1;
    int m_selected = -1;
};

/// Font colours: the theme's grid under "Theme Colors", then "Standard Colors".
class FontColorGallery final : public Gallery {
    Q_OBJECT

public:
    FontColorGallery();
    void setPalette(const galleries::Palette& palette);
    QColor colorAt(int index) const { return m_colors.value(index); }
    /// Shows the colour as chosen where it has a swatch.
    void setCurrentColor(const QColor& color);

private:
    void paintItem(QPainter& painter, int index, bool highlighted) const override;
    QList<QColor> m_colors;
    QColor m_current;
};

/// Highlight colours in three rows of five.
class HighlightGallery final : public Gallery {
    Q_OBJECT

public:
    HighlightGallery();
    QColor colorAt(int index) const;

private:
    void paintItem(QPainter& painter, int index, bool highlighted) const override;
};

/// The grid of the table's rows and columns, under its caption line.
class TableGallery final : public Gallery {
    Q_OBJECT

public:
    TableGallery();
    /// Of the cell with that index; the caption line is item 0.
    galleries::TableSize sizeOf(int index) const { return galleries::tableSizeOfCell(index - 1); }

private:
    void paintItem(QPainter& painter, int index, bool highlighted) const override;
    bool highlights(int index, int hovered) const override;
};

/// Lines of text, each drawn by `paint` if given.
class ListGallery final : public Gallery {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter&, QRect, int index)>;
    ListGallery(const QStringList& entries, QSize itemSize, Painter paint = {}, int columns = 1);
    /// A heading before the entries; indexes still count the entries from 1.
    void setHeading(const QString& heading);

private:
    void paintItem(QPainter& painter, int index, bool highlighted) const override;
    Painter m_paint;
};

/// The undo button's list: the next step, and the caption line above.
class UndoGallery final : public QWidget {
    Q_OBJECT

public:
    UndoGallery();
    void setEntries(const QStringList& entries);
    QString caption() const;
    Gallery& list();

signals:
    /// Undo that many steps.
    void chosen(int steps);

private:
    class Entries;
    Entries* m_list;
    class QLabel* m_caption;
};

/// Puts the gallery into the menu; a choice closes the menu.
void addGallery(QMenu& menu, QWidget* gallery, Gallery* closer);

} // namespace editor
