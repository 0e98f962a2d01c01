#pragma once

// What the reader gathers before the text document is built: paragraphs and table rows in the order of
// the file, and in the cells of rows the paragraphs and rows of tables within tables. A row is known only
// at its "\row", when its definition may have come after its cells.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextFormat>

#include <functional>
#include <variant>
#include <vector>

namespace rtf {

/// Told now and then of the share of a work done, from 0 to 1, on the thread that does it.
using Progress = std::function<void(double share)>;

struct Run {
    QString text; ///< U+FFFC for a picture or a carried group
    QTextCharFormat format;
};

struct Paragraph {
    QTextBlockFormat format;
    int list = -1; ///< index into `Body::lists`
    QList<Run> runs;
    QTextCharFormat mark; ///< the formatting at the paragraph's end, which sets an empty line's height
    bool terminated = true;
    int section = -1; ///< begins that section of `Carried::sections`
};

/// Cell edges farther than this many twips from the margin, some 17 metres, are taken to stand there.
constexpr int kFarthestEdge = 1'000'000;

struct CellDefinition {
    int right = 0;                                                   ///< "\cellxN", from the left margin
    QStringList borders{QString(), QString(), QString(), QString()}; ///< top, left, bottom, right
    /// The sides in the order the file named them: the office reads a border word that follows the cell's
    /// diagonal ("\cldgll\brdrnone") as one of the side named last.
    QList<int> borderOrder;
    QString words;
    QColor shading;
    Qt::Alignment verticalAlignment = Qt::AlignTop;
    bool mergeFirst = false, merged = false; ///< "\clmgf", "\clmrg"
    QList<int> joined; ///< the right edges of the cells that "\clmrg" joined to this one, its own among them
    bool verticalFirst = false, verticallyMerged = false; ///< "\clvmgf", "\clvmrg"
};

struct RowDefinition {
    int left = 0;
    int gap = 0; ///< "\trgaphN": half the space between cells
    QString words;
    QList<CellDefinition> cells;
};

struct Row;
/// A paragraph, or a table row: in the text, or in a cell of a table whose rows are themselves blocks.
using Block = std::variant<Paragraph, Row>;
using Blocks = std::vector<Block>;

struct Cell {
    Blocks blocks;
};

struct Row {
    RowDefinition definition;
    QList<Cell> cells;
    int section = -1; ///< begins that section of `Carried::sections`
};

struct ListDefinition {
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 0;
    int override = 0;     ///< "\lsN" of the carried list tables; 0 for the old numbering of "\pn"
    int start = 1;        ///< the number of its first paragraph
    bool affixed = false; ///< the text around the number is `prefix` and `suffix`, not Qt's "N."
    QString prefix, suffix;
};

struct Body {
    Blocks blocks;
    QList<ListDefinition> lists;
};

} // namespace rtf
