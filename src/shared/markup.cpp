/*
 * Turns a small XAML-like markup into positioned pieces of text and lines, measures them and
 * paints them. The text is parsed once into a tree of elements. Each call for a size or a painting
 * lays that tree out again: layOut takes off the margin, contentBox picks the layout for the
 * element, and that calls layOut for the children. Every layout returns a Box with its origin at
 * the top left, and the enclosing one shifts its marks into place. Style travels down the tree by
 * value, while sizes and baselines travel up.
 */
#include "shared/markup.h"

#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtMath>

#include <numeric>

/// One without a name is a piece of text.
struct Markup::Element {
    QString name;
    QString text;
    QHash<QString, QString> attributes;
    std::vector<Element> children;

    // A missing attribute reads as an empty string, which the layout code takes as not set.
    QString operator[](const QString& attribute) const { return attributes.value(attribute); }
};

namespace {

using Element = Markup::Element;

// In sizes of the surrounding font.
constexpr qreal kIndexSize = 0.72;
constexpr qreal kSubscriptDrop = 0.22;
constexpr qreal kSuperscriptRise = 0.45;
constexpr qreal kMinusSignHeight = 0.33;

/// Reads up to the end of the element whose start has just been read.
Element readElement(QXmlStreamReader& xml)
{
    Element element{.name = xml.name().toString()};
    // Dropping the prefix makes "TextElement.FontSize" and "FontSize" one key. "Grid.Row" keeps
    // its dot.
    for (const QXmlStreamAttribute& attribute : xml.attributes())
        element.attributes[attribute.name().toString().remove("TextElement.")] = attribute.value().toString();

    const bool holdsText = element.name == "TextBlock" || element.name == "Run";
    // Each child is consumed up to its own end tag, so the end tag that stops this loop is the
    // element's own. An XML error also makes atEnd true, which unwinds the recursion. Characters
    // directly inside panels, such as the blanks between tags, are dropped.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::EndElement) {
        if (xml.isStartElement() && xml.name().contains('.')) // a grid's definitions: its cells tell as much
            xml.skipCurrentElement();
        else if (xml.isStartElement())
            element.children.push_back(readElement(xml));
        else if (xml.isCharacters() && holdsText)
            element.children.push_back({.text = xml.text().toString()});
    }
    return element;
}

Element parse(const QString& text)
{
    QXmlStreamReader xml("<TextBlock>" + text + "</TextBlock>");
    xml.readNextStartElement();
    const Element line = readElement(xml);
    // Reads past the closing tag of the wrapper, so that a stray end tag in the text, as in
    // "a</TextBlock><b>", shows up as an error too.
    xml.readNext();
    if (xml.hasError())
        return {.name = "TextBlock", .children = {{.text = text}}};
    // A lone block replaces the wrapper, so that it gets the real width and paint finds its
    // alignment at the root. Inside the wrapper it would be laid out with unlimited width and
    // could not wrap. A Run keeps the wrapper, because piecesOf shifts its baseline as a child.
    const bool oneBlock =
        line.children.size() == 1 && !line.children[0].name.isEmpty() && line.children[0].name != "Run";
    return oneBlock ? line.children[0] : line;
}

QString charactersOf(const Element& element)
{
    // The pieces are joined with nothing between them: table cells "a" and "b" give "ab".
    QString text = element.text;
    for (const Element& child : element.children)
        text += charactersOf(child);
    return text;
}

// Commas and spaces both separate, and what is not a number counts as 0.
QList<qreal> numbersIn(const QString& text)
{
    QList<qreal> numbers;
    for (const QString& number : QString(text).replace(',', ' ').split(' ', Qt::SkipEmptyParts))
        numbers += number.toDouble();
    return numbers;
}

/// One number for all sides, two for across and down, or left, top, right and bottom.
QMarginsF marginOf(const Element& element)
{
    const QList<qreal> sides = numbersIn(element["Margin"]);
    // The index wraps around: "2,1" gives left 2, top 1, right 2, bottom 1. No attribute gives 0
    // on all sides.
    const auto side = [&](int index) { return sides.isEmpty() ? 0 : sides[index % sides.size()]; };
    return {side(0), side(1), side(2), side(3)};
}

Qt::Alignment alignmentOf(const Element& element, Qt::Alignment usual)
{
    static const QHash<QString, Qt::Alignment> across = {
        {"Left", Qt::AlignLeft}, {"Center", Qt::AlignHCenter}, {"Right", Qt::AlignRight}};
    static const QHash<QString, Qt::Alignment> down = {
        {"Top", Qt::AlignTop}, {"Center", Qt::AlignVCenter}, {"Bottom", Qt::AlignBottom}};
    // A missing or unknown value falls back to the usual alignment. Columns and grids pass none,
    // which places the child at the left and top.
    return across.value(element["HorizontalAlignment"], usual & Qt::AlignHorizontal_Mask) |
           down.value(element["VerticalAlignment"], usual & Qt::AlignVertical_Mask);
}

struct Style {
    QFont font;
    QColor color;

    // Asks the font info because a font set in points has no pixel size of its own.
    qreal fontSize() const { return QFontInfo(font).pixelSize(); }

    Style inside(const Element& element) const
    {
        // Starts from the surrounding style and replaces only what the element names. An explicit
        // FontSize wins over the reduction for indices, which turns 16 pixels into 12 (11.52
        // rounded up).
        Style style = *this;
        if (const int size = qRound(element["FontSize"].toDouble()); size > 0)
            style.font.setPixelSize(size);
        else if (element["BaselineAlignment"].endsWith("script"))
            style.font.setPixelSize(qCeil(fontSize() * kIndexSize));
        if (const QString family = element["FontFamily"]; !family.isEmpty())
            style.font.setFamilies({family});
        if (const QString slant = element["FontStyle"]; !slant.isEmpty())
            style.font.setItalic(slant == "Italic");
        if (const QString weight = element["FontWeight"]; !weight.isEmpty())
            style.font.setBold(weight == "Bold");
        // A polyline looks at Stroke alone. A name that gives no valid colour leaves the inherited
        // one.
        if (const QColor named(element[element.name == "Polyline" ? "Stroke" : "Foreground"]);
            named.isValid())
            style.color = named;
        return style;
    }
};

/// A text that starts at its one point, or a line through its points.
struct Mark {
    Style style;
    QPolygonF points;
    QString text;
};

/// An element laid out, with its top left corner as the origin.
struct Box {
    qreal width = 0;
    qreal height = 0;
    qreal baseline = 0; ///< from the top
    std::vector<Mark> marks;

    /// Grows to hold it.
    void add(Box inner, QPointF corner)
    {
        width = std::max(width, corner.x() + inner.width);
        height = std::max(height, corner.y() + inner.height);
        for (Mark& mark : inner.marks) {
            mark.points.translate(corner);
            marks.push_back(std::move(mark));
        }
    }

    /// Aligned in the slot; one that is too large for it loses its end rather than its beginning.
    void add(Box inner, const QRectF& slot, Qt::Alignment alignment)
    {
        // In a slot of 100 a box of 40 shifts by 30 when centred and by 60 at the end. A box of
        // 120 has negative spare room, which becomes 0.
        const auto offset = [alignment](qreal spare, Qt::AlignmentFlag middle, Qt::AlignmentFlag end) {
            return std::max(0.0, alignment & middle ? spare / 2 : alignment & end ? spare : 0);
        };
        const QPointF shift(offset(slot.width() - inner.width, Qt::AlignHCenter, Qt::AlignRight),
                            offset(slot.height() - inner.height, Qt::AlignVCenter, Qt::AlignBottom));
        add(std::move(inner), slot.topLeft() + shift);
    }
};

Box layOut(const Element& element, const Style& outer, qreal width);

Box textBox(const QString& text, const Style& style)
{
    // The mark's point lies on the baseline, where QPainter::drawText expects it, not at the top
    // of the box.
    const QFontMetricsF metrics(style.font);
    return {metrics.horizontalAdvance(text),
            metrics.height(),
            metrics.ascent(),
            {{style, {QPointF(0, metrics.ascent())}, text}}};
}

/// What stands side by side in the element; when it is to wrap, each word is a box of its own.
std::vector<Box> piecesOf(const Element& element, const Style& style, bool wrapping)
{
    // Splits behind each space, so a word keeps the space after it and the widths still add up: "a
    // b" gives "a " and "b".
    static const QRegularExpression afterSpace("(?<= )");
    std::vector<Box> pieces;
    for (const Element& child : element.children) {
        if (child.name.isEmpty()) {
            for (const QString& word :
                 wrapping ? child.text.split(afterSpace, Qt::SkipEmptyParts) : QStringList(child.text))
                pieces.push_back(textBox(word, style));
        } else if (child.name == "Run") {
            const QString position = child["BaselineAlignment"];
            // Only the baseline is changed here; onOneBaseline turns it into a shift. In a 20
            // pixel font a subscript's baseline shrinks by 4.4, which puts the piece that much
            // lower, and a superscript's grows by 9, which lifts it. The surrounding font's size
            // counts, not the reduced one, and nested runs add up their shifts.
            for (Box& piece : piecesOf(child, style.inside(child), wrapping)) {
                if (position == "Subscript")
                    piece.baseline -= style.fontSize() * kSubscriptDrop;
                else if (position == "Superscript")
                    piece.baseline += style.fontSize() * kSuperscriptRise;
                pieces.push_back(std::move(piece));
            }
        } else {
            pieces.push_back(layOut(child, style, Markup::kUnlimitedWidth));
        }
    }
    return pieces;
}

Box onOneBaseline(std::span<Box> pieces)
{
    // Needs at least one piece, since the largest baseline is read without a check. Pieces with
    // baselines 12 and 15 get tops at 3 and 0.
    Box line{.baseline = std::ranges::max_element(pieces, {}, &Box::baseline)->baseline};
    for (Box& piece : pieces) {
        const QPointF corner(line.width, line.baseline - piece.baseline);
        line.add(std::move(piece), corner);
    }
    return line;
}

Box linesBox(const Element& element, const Style& style, qreal width)
{
    const bool wrapping = element["TextWrapping"] == "Wrap";
    std::vector<Box> pieces = piecesOf(element, style, wrapping);
    Box box;
    // Each line takes its first piece unconditionally, so a word wider than the limit gets a line
    // to itself and the loop moves on. Widths 30, 40 and 50 in a limit of 80 make two lines, as 70
    // fits and 120 does not. An element without pieces gives an empty box.
    for (auto first = pieces.begin(), end = first; first != pieces.end(); first = end) {
        qreal taken = end++->width;
        while (end != pieces.end() && (!wrapping || taken + end->width <= width))
            taken += end++->width;
        Box line = onOneBaseline({first, end});
        // Set before the line is added, while the height is still the line's top. After the loop
        // it is the last line's baseline that counts.
        box.baseline = box.height + line.baseline;
        box.add(std::move(line), QPointF(0, box.height));
    }
    return box;
}

Box polylineBox(const Element& element, const Style& style, qreal width)
{
    const QList<qreal> numbers = numbersIn(element["Points"]);
    QPolygonF points;
    // A last number without a partner is dropped.
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
        points += QPointF(numbers[i], numbers[i + 1]);
    // Stretching only widens and scales from x = 0: "0,0 10,0" in a width of 50 is scaled by 5 and
    // ends at 50.
    const qreal natural = points.boundingRect().right();
    if (element["Stretch"] == "Fill" && natural > 0 && width > natural)
        points = QTransform::fromScale(width / natural, 1).map(points);
    // The extra pixel leaves room for a stroke along the bottom, so a flat line at y = 0 has
    // height 1.
    const qreal height = points.boundingRect().bottom() + 1;
    return {points.boundingRect().right(), height, height, {{style, points}}};
}

Box columnBox(const Element& element, const Style& style, qreal width)
{
    // A line is laid out last, to the width that the others turn out to have.
    const auto isLine = [](const Element& child) { return child.name == "Polyline"; };
    Box column;
    std::vector<Box> rows;
    for (const Element& child : element.children) {
        // Width 0 keeps a line at its natural length, which still counts towards the column's
        // width.
        rows.push_back(layOut(child, style, isLine(child) ? 0 : width));
        column.width = std::max(column.width, rows.back().width);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const Element& child = element.children[i];
        if (isLine(child)) {
            rows[i] = layOut(child, style, column.width);
            // Puts the bar's middle at the height of a minus sign: in a 20 pixel font the baseline
            // lies 6.6 below it. This overrides the first row's baseline, and the last of several
            // lines decides.
            column.baseline = column.height + rows[i].height / 2 + style.fontSize() * kMinusSignHeight;
        } else if (i == 0) {
            column.baseline = rows[i].baseline;
        }
        // The column's width is final by now, so a centred numerator stands in the middle of the
        // widest row.
        const QRectF slot(0, column.height, column.width, rows[i].height);
        column.add(std::move(rows[i]), slot, alignmentOf(child, {}));
    }
    return column;
}

Box gridBox(const Element& element, const Style& style)
{
    using Sizes = std::map<int, qreal>;
    Sizes widths;
    Sizes heights;
    std::vector<Box> cells;
    for (const Element& child : element.children) {
        // All cells are measured before any is placed, as a later cell can widen an earlier
        // column. A cell without Grid.Row or Grid.Column counts as 0.
        const Box& cell = cells.emplace_back(layOut(child, style, Markup::kUnlimitedWidth));
        qreal& width = widths[child["Grid.Column"].toInt()];
        qreal& height = heights[child["Grid.Row"].toInt()];
        width = std::max(width, cell.width);
        height = std::max(height, cell.height);
    }

    // Adds up the sizes before the index. Numbers that no cell uses take no room: with widths 30
    // in column 0 and 20 in column 2, column 2 starts at 30. The index must be a key already,
    // which the loop above sees to.
    const auto start = [](const Sizes& sizes, int index) {
        return std::accumulate(sizes.begin(), sizes.find(index), 0.0,
                               [](qreal sum, const auto& size) { return sum + size.second; });
    };
    Box grid;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Element& child = element.children[i];
        const int column = child["Grid.Column"].toInt();
        const int row = child["Grid.Row"].toInt();
        const QRectF slot(start(widths, column), start(heights, row), widths[column], heights[row]);
        grid.add(std::move(cells[i]), slot, alignmentOf(child, {}));
    }
    // In a line of text the table stands with its bottom on the baseline.
    grid.baseline = grid.height;
    return grid;
}

Box contentBox(const Element& element, const Style& style, qreal width)
{
    if (element.name == "Polyline")
        return polylineBox(element, style, width);
    if (element.name == "Grid")
        return gridBox(element, style);
    if (element.name == "TextBlock" || element.name == "Run" || element["Orientation"] == "Horizontal")
        return linesBox(element, style, width);
    // What has no layout of its own, such as Border or a StackPanel that is not horizontal,
    // becomes a column.
    return columnBox(element, style, width);
}

Box layOut(const Element& element, const Style& outer, qreal width)
{
    // The margin comes off the width offered and is added again around the result: with 3 on each
    // side, 100 leaves 94 for the content. Only the top margin moves the baseline.
    const QMarginsF margin = marginOf(element);
    Box content = contentBox(element, outer.inside(element), width - margin.left() - margin.right());
    Box box{.baseline = margin.top() + content.baseline};
    box.add(std::move(content), QPointF(margin.left(), margin.top()));
    box.width += margin.right();
    box.height += margin.bottom();
    return box;
}

} // namespace

// Copies share this tree, which is not changed after parsing.
Markup::Markup(const QString& text) : m_root(std::make_shared<Element>(parse(text))) {}

QSize Markup::size(const QFont& font, int width) const
{
    const Box box = layOut(*m_root, {font}, width);
    // Rounded up, so that a fraction of a pixel is not cut off.
    return {qCeil(box.width), qCeil(box.height)};
}

void Markup::paint(QPainter& painter, const QRect& rect, Qt::Alignment alignment) const
{
    Box page;
    // Alignment named on the root element wins over the argument.
    page.add(layOut(*m_root, {painter.font(), painter.pen().color()}, rect.width()), rect,
             alignmentOf(*m_root, alignment));

    painter.save();
    // Intersecting keeps a clip that the caller has set.
    painter.setClipRect(rect, Qt::IntersectClip);
    for (const Mark& mark : page.marks) {
        painter.setPen(mark.style.color);
        painter.setFont(mark.style.font);
        // A mark without text is a line; its points are rounded to whole pixels.
        if (mark.text.isEmpty())
            painter.drawPolyline(mark.points.toPolygon());
        else
            painter.drawText(mark.points.first(), mark.text);
    }
    painter.restore();
}

QString Markup::plainText() const
{
    return charactersOf(*m_root);
}
