#pragma once

#include <QFont>
#include <QRect>

#include <memory>

class QPainter;

/// Formatted text: formulas, symbols with indices, small coloured tables. Write it with shared/formula.h.
///
/// | element    | what it does                                   | attributes of its own              |
/// |------------|------------------------------------------------|------------------------------------|
/// | TextBlock  | a line of text, runs and any other elements    | TextWrapping='Wrap'                |
/// | Run        | a stretch of a line                            | BaselineAlignment='Subscript' or   |
/// |            |                                                | 'Superscript'                      |
/// | StackPanel | a column, or a row on a common baseline        | Orientation='Horizontal'           |
/// | Grid       | a table as large as its cells need             | on its children Grid.Row and       |
/// |            |                                                | Grid.Column                        |
/// | Border     | holds another element                          |                                    |
/// | Polyline   | a line; in a column it is a fraction's bar     | Points, Stroke, Stretch='Fill'     |
///
/// Children inherit FontFamily, FontSize, FontStyle, FontWeight and Foreground, written with or without
/// "TextElement.". All but Run take Margin, HorizontalAlignment and VerticalAlignment. Lengths are in pixels.
class Markup {
public:
    struct Element;
    static constexpr int kUnlimitedWidth = std::numeric_limits<int>::max();

    /// The text counts as the content of a TextBlock. If it is not well-formed it is shown as it stands.
    explicit Markup(const QString& text = {});

    /// `font` is for what names none; `width` is where wrapping text wraps.
    QSize size(const QFont& font, int width = kUnlimitedWidth) const;
    /// The painter's font and pen and `alignment` hold where the markup names none.
    void paint(QPainter& painter, const QRect& rect,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) const;

    /// The characters alone, for searching and for screen readers.
    QString plainText() const;

private:
    std::shared_ptr<const Element> m_root;
};
