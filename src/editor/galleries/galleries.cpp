/*
 * Draws the grids and lists of choices that menus show, and reports the choice made. Gallery holds
 * a flat list of rectangles with captions and handles hit testing, hover, tooltips and the paint
 * loop, while its subclasses fill the list through setItems and draw single items in paintItem.
 * Mouse moves end in hoveredChanged and a left release ends in chosen, both carrying an index into
 * that list. Labels take up indexes too, so code that maps an index to a colour, cell or entry has
 * to allow for them. UndoGallery wraps such a list with a caption, and addGallery places a gallery
 * in a menu and closes the open menus after a choice.
 */
#include "editor/galleries/galleries.h"

#include <QBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidgetAction>

namespace editor {

namespace {

constexpr QColor kSwatchFrame(197, 197, 197);
constexpr QColor kHoverOuter(239, 72, 16);
constexpr QColor kHoverInner(255, 227, 148);
constexpr QColor kLabelBackground(221, 231, 238);
constexpr int kLabelHeight = 20;
constexpr int kSwatch = 17;

// Draws two nested frames one pixel wide. drawRect with such a pen covers one pixel more than the
// given width and height, hence the -1: for a 17 by 17 rectangle at 0 the outer frame runs from
// pixel 0 to 16 and the inner one from 1 to 15.
void paintHighlightFrame(QPainter& painter, QRect rect)
{
    painter.setPen(kHoverOuter);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(kHoverInner);
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
}

void paintLabel(QPainter& painter, QRect rect, const QString& text)
{
    painter.fillRect(rect, kLabelBackground);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    // The paint loop shares one painter among all items, so the bold font must not stay set for
    // those drawn after the label.
    painter.setFont(QFont());
}

} // namespace

// Gallery

Gallery::Gallery(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events arrive only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
}

// Replaces the whole list but leaves m_selected and m_hovered as they are, and emits nothing.
// TableGallery counts on this when it swaps its caption during a hover.
void Gallery::setItems(QList<Item> items, QSize size)
{
    m_items = std::move(items);
    m_size = size;
    setFixedSize(size);
    update();
}

// The index is not checked; -1, or one that matches no item, simply highlights nothing.
void Gallery::setSelected(int index)
{
    m_selected = index;
    update();
}

// Labels and indexes out of range are ignored, so the -1 that itemAt returns for a miss can be
// passed straight in.
void Gallery::choose(int index)
{
    if (index < 0 || index >= count() || m_items[index].label)
        return;
    emit chosen(index);
}

int Gallery::itemAt(QPoint point) const
{
    for (int i = 0; i < count(); ++i) {
        if (!m_items[i].label && m_items[i].rect.contains(point))
            return i;
    }
    return -1;
}

void Gallery::setHovered(int index)
{
    // Mouse moves within one item stop here. Otherwise each of them would repaint the widget and
    // make listeners rebuild their captions.
    if (index == m_hovered)
        return;
    m_hovered = index;
    update();
    emit hoveredChanged(index);
}

void Gallery::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    for (int i = 0; i < count(); ++i) {
        if (m_items[i].label) {
            paintLabel(painter, m_items[i].rect, m_items[i].caption);
            continue;
        }
        // Hovering takes over from the selection: the selected item is highlighted by that rule
        // only while m_hovered is -1. What a hover lights up is left to highlights, so one hovered
        // item can light several.
        paintItem(painter, i,
                  (m_hovered >= 0 && highlights(i, m_hovered)) || (m_hovered < 0 && i == m_selected));
    }
}

void Gallery::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(itemAt(event->position().toPoint()));
}

// The place of the release decides, not that of the press. Pressing on one item and letting go
// over another chooses the second.
void Gallery::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        choose(itemAt(event->position().toPoint()));
}

// Clearing the hover brings the selection's highlight back and lets listeners return to their
// resting caption.
void Gallery::leaveEvent(QEvent*)
{
    setHovered(-1);
}

bool Gallery::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = itemAt(help->pos());
        // Tooltips come from the item captions. Labels are never hit, and items without a caption,
        // such as the table cells, hide any tip still showing.
        if (index >= 0 && !m_items[index].caption.isEmpty())
            QToolTip::showText(help->globalPos(), m_items[index].caption, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// Colours

FontColorGallery::FontColorGallery()
{
    setObjectName("fontColorGallery");
    setPalette(galleries::themePalettes().front());
}

// Rebuilds items and m_colors side by side, one colour per item, because paintItem uses the same
// index for both.
void FontColorGallery::setPalette(const galleries::Palette& palette)
{
    QList<Item> items;
    m_colors.clear();
    const int width = galleries::kPaletteColors * kSwatch + 1;
    items.push_back({QRect(0, 0, width, kLabelHeight), "Theme Colors", true});
    // An invalid colour stands in for the label so that the swatches after it keep matching
    // indexes.
    m_colors << QColor();
    int y = kLabelHeight + 2;
    const QList<galleries::NamedColor> grid = galleries::themeColorGrid(palette);
    for (qsizetype i = 0; i < grid.size(); ++i) {
        const int row = static_cast<int>(i) / galleries::kPaletteColors;
        const int column = static_cast<int>(i) % galleries::kPaletteColors;
        // The first row stands apart from the shades under it.
        const int top = y + row * (kSwatch - 2) + (row > 0 ? 4 : 0);
        // Swatches are 15 pixels high here. With y at 22, row 0 starts at 22, row 1 at 22 + 15 + 4
        // = 41 and row 2 at 56.
        items.push_back({QRect(column * kSwatch, top, kSwatch, kSwatch - 2), grid[i].caption});
        m_colors << grid[i].color;
    }
    y += galleries::kShadeRows * (kSwatch - 2) + 8;
    items.push_back({QRect(0, y, width, kLabelHeight), "Standard Colors", true});
    m_colors << QColor();
    y += kLabelHeight + 2;
    const QList<galleries::NamedColor> standard = galleries::standardColors();
    for (qsizetype i = 0; i < standard.size(); ++i) {
        items.push_back({QRect(static_cast<int>(i) * kSwatch, y, kSwatch, kSwatch), standard[i].caption});
        m_colors << standard[i].color;
    }
    setItems(std::move(items), QSize(width, y + kSwatch + 2));
    // The same colour may sit at another index in the new palette, or be gone from it, so the
    // selection is looked up again.
    setCurrentColor(m_current);
}

void FontColorGallery::setCurrentColor(const QColor& color)
{
    m_current = color;
    // The first swatch of that colour; the labels have none.
    setSelected(color.isValid() ? static_cast<int>(m_colors.indexOf(color)) : -1);
}

void FontColorGallery::paintItem(QPainter& painter, int index, bool highlighted) const
{
    // The inset turns a 17 by 15 theme swatch into a 13 by 13 patch and leaves room for the
    // highlight frame, which is drawn one pixel further out.
    const QRect rect = item(index).rect.adjusted(2, 1, -2, -1);
    painter.fillRect(rect, m_colors[index]);
    if (highlighted) {
        paintHighlightFrame(painter, rect.adjusted(-1, -1, 1, 1));
        return;
    }
    painter.setPen(kSwatchFrame);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

HighlightGallery::HighlightGallery()
{
    setObjectName("highlightGallery");
    constexpr int kCell = 30;
    constexpr int kPerRow = 5;
    QList<Item> items;
    const QList<galleries::NamedColor> colors = galleries::highlightColors();
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const int row = static_cast<int>(i) / kPerRow;
        const int column = static_cast<int>(i) % kPerRow;
        items.push_back({QRect(column * kCell, row * kCell, kCell, kCell), colors[i].caption});
    }
    // The height is fixed at three rows of five. A sixteenth colour would start at y = 90 in a
    // widget 92 pixels high and be almost wholly cut off.
    setItems(std::move(items), QSize(kPerRow * kCell, 3 * kCell + 2));
}

QColor HighlightGallery::colorAt(int index) const
{
    // value returns a default entry for an index out of range instead of reading past the list. No
    // offset is needed, as this gallery has no label.
    return galleries::highlightColors().value(index).color;
}

void HighlightGallery::paintItem(QPainter& painter, int index, bool highlighted) const
{
    const QRect rect = item(index).rect.adjusted(4, 4, -4, -4);
    painter.fillRect(rect, colorAt(index));
    if (highlighted)
        paintHighlightFrame(painter, rect.adjusted(-2, -2, 2, 2));
    else {
        painter.setPen(kSwatchFrame);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

// Tables

TableGallery::TableGallery()
{
    setObjectName("tableGallery");
    constexpr int kCell = 19;
    const int width = galleries::kTableColumns * kCell;
    QList<Item> items;
    // The caption is item 0, so the cell numbered i in the loop below becomes item i + 1.
    items.push_back({QRect(0, 0, width, kLabelHeight), galleries::tableCaption(-1), true});
    for (int i = 0; i < galleries::kTableColumns * galleries::kTableRows; ++i) {
        const int row = i / galleries::kTableColumns;
        const int column = i % galleries::kTableColumns;
        items.push_back({QRect(column * kCell, kLabelHeight + 2 + row * kCell, kCell, kCell)});
    }
    setItems(std::move(items), QSize(width, kLabelHeight + 4 + galleries::kTableRows * kCell));
    connect(this, &Gallery::hoveredChanged, this, [this](int index) {
        setToolTip({});
        Item caption = item(0);
        // Takes the caption's own place out of the index: item 1 asks for the caption of cell 0.
        // Leaving the gallery, or -1, asks for the resting caption.
        caption.caption = galleries::tableCaption(index < 0 ? -1 : index - 1);
        QList<Item> all;
        for (int i = 0; i < count(); ++i)
            all << (i == 0 ? caption : item(i));
        // setItems does not emit hoveredChanged, so this handler does not call itself again.
        setItems(std::move(all), sizeHint());
    });
}

// Lights the block from the top left corner to the hovered cell. For a block of 2 rows by 3
// columns, the cell at row 1, column 3 is lit and the one at row 1, column 4 is not.
bool TableGallery::highlights(int index, int hovered) const
{
    const galleries::TableSize cell = sizeOf(index);
    const galleries::TableSize block = sizeOf(hovered);
    return cell.rows <= block.rows && cell.columns <= block.columns;
}

void TableGallery::paintItem(QPainter& painter, int index, bool highlighted) const
{
    const QRect rect = item(index).rect.adjusted(2, 2, -2, -2);
    painter.fillRect(rect, palette().base());
    if (highlighted) {
        paintHighlightFrame(painter, rect);
        return;
    }
    painter.setPen(Qt::black);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// Lists

ListGallery::ListGallery(const QStringList& entries, QSize itemSize, Painter paint, int columns)
    : m_paint(std::move(paint))
{
    QList<Item> items;
    // The empty rectangle takes no space, but it makes entries start at index 1 from the outset,
    // so setHeading can fill the place without shifting any index.
    items.push_back({QRect(), {}, true}); // room for a heading
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        items.push_back(
            {QRect(QPoint(column * itemSize.width(), row * itemSize.height()), itemSize), entries[i]});
    }
    // Rounds up so that a part-filled last row gets its full height: 7 entries in 3 columns give
    // (7 + 2) / 3 = 3 rows. The column count must be above zero.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    setItems(std::move(items), QSize(columns * itemSize.width(), rows * itemSize.height()));
}

// Moves the entries down by the label's height and grows the widget to match. The shift adds to
// their present positions, so a gallery is expected to get its heading once.
void ListGallery::setHeading(const QString& heading)
{
    QList<Item> items;
    items.push_back({QRect(0, 0, sizeHint().width(), kLabelHeight), heading, true});
    for (int i = 1; i < count(); ++i) {
        Item moved = item(i);
        moved.rect.translate(0, kLabelHeight);
        items << moved;
    }
    setItems(std::move(items), sizeHint() + QSize(0, kLabelHeight));
}

void ListGallery::paintItem(QPainter& painter, int index, bool highlighted) const
{
    const QRect rect = item(index).rect;
    if (highlighted) {
        painter.fillRect(rect, kHoverInner);
        painter.setPen(QColor(242, 148, 54));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    // Set after the highlight frame, so a custom painter also starts with the text colour and not
    // the frame's.
    painter.setPen(palette().text().color());
    // The custom painter gets the entry's number counted from 0, without the heading's place.
    if (m_paint)
        m_paint(painter, rect, index - 1);
    else
        painter.drawText(rect.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, item(index).caption);
}

// Undo

class UndoGallery::Entries final : public Gallery {
public:
    void setEntries(const QStringList& entries)
    {
        constexpr int kEntryHeight = 21;
        constexpr int kWidth = 120;
        QList<Item> items;
        for (qsizetype i = 0; i < entries.size(); ++i)
            items.push_back({QRect(0, static_cast<int>(i) * kEntryHeight, kWidth, kEntryHeight), entries[i]});
        // At least one row is kept, so an empty list still has a height of 21 pixels.
        setItems(std::move(items),
                 QSize(kWidth, std::max<int>(1, static_cast<int>(entries.size())) * kEntryHeight));
    }

private:
    void paintItem(QPainter& painter, int index, bool highlighted) const override
    {
        const QRect rect = item(index).rect;
        if (highlighted)
            painter.fillRect(rect, kHoverInner);
        painter.setPen(palette().text().color());
        painter.drawText(rect.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, item(index).caption);
    }
    /// Every step up to the hovered one would be undone.
    bool highlights(int index, int hovered) const override { return index <= hovered; }
};

// The list and the caption start without a parent. Adding them to the layout of this widget makes
// it their owner.
UndoGallery::UndoGallery() : m_list(new Entries), m_caption(new QLabel)
{
    setObjectName("undoGallery");
    m_list->setObjectName("undoList");
    m_caption->setObjectName("undoCaption");
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setText(galleries::undoCaption(-1));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    column->addWidget(m_list);
    column->addWidget(m_caption);
    connect(m_list, &Gallery::hoveredChanged, this,
            [this](int index) { m_caption->setText(galleries::undoCaption(index)); });
    // Passes on a count of steps, not an index: clicking the top entry, index 0, sends 1.
    connect(m_list, &Gallery::chosen, this, [this](int index) { emit chosen(index + 1); });
}

void UndoGallery::setEntries(const QStringList& entries)
{
    m_list->setEntries(entries);
    m_caption->setText(galleries::undoCaption(-1));
}

Gallery& UndoGallery::list()
{
    return *m_list;
}

QString UndoGallery::caption() const
{
    return m_caption->text();
}

// The widget shown and the gallery whose choice closes the menu are separate arguments, so a
// wrapper such as UndoGallery can be shown while its inner list does the closing.
void addGallery(QMenu& menu, QWidget* gallery, Gallery* closer)
{
    auto* action = new QWidgetAction(&menu);
    // The action takes ownership of the widget, and the menu owns the action, so the gallery is
    // destroyed along with the menu.
    action->setDefaultWidget(gallery);
    menu.addAction(action);
    // The menu is also the connection's context object. The connection ends when the menu is
    // destroyed, which keeps the captured reference valid whenever the handler runs.
    QObject::connect(closer, &Gallery::chosen, &menu, [&menu] {
        // Walks up from a submenu through the menus that are its parents and closes each, stopping
        // at the first parent that is not a QMenu.
        for (QWidget* open = &menu; open; open = qobject_cast<QMenu*>(open->parentWidget()))
            open->close();
    });
}

} // namespace editor
