#pragma once

// What the ribbon's galleries offer: colours, palettes, font pairs, the table grid and the undo list.

#include <QColor>
#include <QList>
#include <QString>

#include <array>

namespace editor::galleries {

struct NamedColor {
    QColor color;
    QString caption;
};

inline constexpr int kPaletteColors = 10;
inline constexpr int kShadeRows = 6;

struct Palette {
    const char* name;
    std::array<QColor, kPaletteColors> colors;
    std::array<const char*, kPaletteColors> colorNames;
};

/// "Office" first.
const QList<Palette>& themePalettes();
/// The colour p percent lighter (p > 0) or darker (p < 0), by its lightness.
QColor shaded(const QColor& color, int percent);
/// Six rows of ten: the palette's colours, then lightened and darkened; captions such as
/// "Blue, Accent 1, Lighter 80%".
QList<NamedColor> themeColorGrid(const Palette& palette);
QList<NamedColor> standardColors();
QList<NamedColor> highlightColors();

struct FontPair {
    const char* name;
    const char* heading;
    const char* body;
};
const QList<FontPair>& themeFonts();
QStringList styleSets();
QStringList columnChoices();
QStringList fontSizes();

/// The table grid: ten cells a row, eight rows.
inline constexpr int kTableColumns = 10;
inline constexpr int kTableRows = 8;
struct TableSize {
    int rows;
    int columns;
};
/// Of the cell with that index, counted row by row.
TableSize tableSizeOfCell(int index, int cellsPerRow = kTableColumns);
/// "Вставить таблицу" while no cell is hovered, else "Таблица 2x3".
QString tableCaption(int hoveredIndex, int cellsPerRow = kTableColumns);
/// "Отмена" while no entry is hovered, else "Отмена 1 действия", "Отмена 2 действий".
QString undoCaption(int hoveredIndex);

} // namespace editor::galleries
