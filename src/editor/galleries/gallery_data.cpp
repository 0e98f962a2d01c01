/*
 * Supplies the fixed choices of the ribbon's drop-downs and the captions computed from them. A
 * palette passes through themeColorGrid, which runs its ten colours through shaded by a table of
 * percentages and returns captioned swatches in row order. The palettes and font pairs are built
 * once and shared by reference, while the other lists are made anew at every call. The table and
 * undo helpers turn a hovered index, counted from 0, into a size or a caption, with a negative
 * index meaning that nothing is hovered.
 */
#include "editor/galleries/gallery_data.h"

namespace editor::galleries {

namespace {

// Indexed by palette column, in the same order as Palette::colors and the columns of kShades; a
// change of order here must be made in all of them.
constexpr std::array<const char*, kPaletteColors> kRoles{
    "Background 1", "Text 1",   "Background 2", "Text 2",   "Accent 1",
    "Accent 2",     "Accent 3", "Accent 4",     "Accent 5", "Accent 6"};

/// Percent per row and column of the theme grid.
constexpr int kShades[kShadeRows][kPaletteColors] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-5, 50, -10, 80, 80, 80, 80, 80, 80, 80},
    {-15, 35, -25, 60, 60, 60, 60, 60, 60, 60},
    {-25, 25, -50, 40, 40, 40, 40, 40, 40, 40},
    {-35, 15, -75, -25, -25, -25, -25, -25, -25, -25},
    {-50, 5, -90, -50, -50, -50, -50, -50, -50, -50},
};

// Keeps the name pointer without copying the text, so callers pass string literals, which live as
// long as the program.
Palette palette(const char* name, std::array<QColor, 8> own)
{
    Palette result{name, {}, {}};
    result.colors[0] = QColor(255, 255, 255);
    result.colors[1] = QColor(0, 0, 0);
    result.colorNames = {"White", "Black", "x", "x", "x", "x", "x", "x", "x", "x"};
    // The first two colours are the same for all palettes, so the eight given start at column 2:
    // the third of them, own[2], lands in colors[4] and becomes "Accent 1".
    for (int i = 0; i < 8; ++i)
        result.colors[i + 2] = own[i];
    return result;
}

} // namespace

const QList<Palette>& themePalettes()
{
    // Filled on the first call and kept until the program ends, so references to its palettes stay
    // valid.
    static const QList<Palette> palettes = [] {
        QList<Palette> all;
        Palette office = palette("Office", {QColor(238, 236, 225), QColor(31, 73, 125), QColor(79, 129, 189),
                                            QColor(192, 80, 77), QColor(155, 187, 89), QColor(128, 100, 162),
                                            QColor(75, 172, 198), QColor(247, 150, 70)});
        office.colorNames = {"White", "Black",       "Tan",    "Dark Blue", "Blue",
                             "Red",   "Olive Green", "Purple", "Aqua",      "Orange"};
        all << office;
        all << palette("Grayscale", {QColor(248, 248, 248), QColor(0, 0, 0), QColor(221, 221, 221),
                                     QColor(178, 178, 178), QColor(150, 150, 150), QColor(128, 128, 128),
                                     QColor(95, 95, 95), QColor(77, 77, 77)});
        all << palette("Apex", {QColor(201, 194, 209), QColor(105, 103, 109), QColor(206, 185, 102),
                                QColor(156, 176, 132), QColor(107, 177, 201), QColor(101, 133, 207),
                                QColor(126, 107, 201), QColor(163, 121, 187)});
        all << palette("Aspect",
                       {QColor(227, 222, 209), QColor(50, 50, 50), QColor(240, 127, 9), QColor(159, 41, 54),
                        QColor(27, 88, 124), QColor(78, 133, 66), QColor(96, 72, 120), QColor(193, 152, 89)});
        all << palette("Civic", {QColor(197, 209, 215), QColor(100, 107, 134), QColor(209, 99, 73),
                                 QColor(204, 180, 0), QColor(140, 173, 174), QColor(140, 123, 112),
                                 QColor(143, 176, 140), QColor(209, 144, 73)});
        all << palette("Concourse",
                       {QColor(222, 245, 250), QColor(70, 70, 70), QColor(45, 162, 191), QColor(218, 31, 40),
                        QColor(235, 100, 27), QColor(57, 99, 157), QColor(71, 75, 120), QColor(125, 60, 74)});
        all << palette("Currency", {QColor(209, 225, 227), QColor(60, 63, 68), QColor(232, 186, 80),
                                    QColor(102, 162, 155), QColor(136, 105, 155), QColor(154, 160, 100),
                                    QColor(70, 111, 140), QColor(190, 106, 80)});
        all << palette("Deluxe", {QColor(230, 213, 193), QColor(68, 52, 39), QColor(182, 126, 40),
                                  QColor(133, 160, 98), QColor(114, 109, 154), QColor(80, 128, 150),
                                  QColor(196, 103, 82), QColor(166, 150, 104)});
        return all;
    }();
    return palettes;
}

// A percentage moves the lightness that share of the way to white or to black, leaving hue and
// saturation alone. Black at 50 goes from 0 to 0.5, a middle grey; white at -5 goes from 1 to
// 0.95.
QColor shaded(const QColor& color, int percent)
{
    // The unshaded row keeps its exact colours, with no rounding on the way through HSL and back.
    if (percent == 0)
        return color;
    float hue = 0, saturation = 0, lightness = 0;
    color.getHslF(&hue, &saturation, &lightness);
    if (percent > 0)
        lightness += (1 - lightness) * static_cast<float>(percent) / 100;
    else
        lightness *= 1 + static_cast<float>(percent) / 100;
    // The clamp covers percentages beyond 100 either way: -150 would give a negative lightness and
    // ends as black. The return to RGB matters for comparisons, since QColor's equality also looks
    // at the colour model.
    return QColor::fromHslF(hue, saturation, std::clamp(lightness, 0.0F, 1.0F)).toRgb();
}

// An entry's index is row * 10 + column, so with the Office palette index 14 is row 1, column 4:
// "Blue, Accent 1, Lighter 80%".
QList<NamedColor> themeColorGrid(const Palette& palette)
{
    QList<NamedColor> grid;
    for (int row = 0; row < kShadeRows; ++row) {
        for (int column = 0; column < kPaletteColors; ++column) {
            const int percent = kShades[row][column];
            QString caption = QString("%1, %2").arg(palette.colorNames[column], kRoles[column]);
            // The sign is told by the word and the number is shown without it: -25 reads "Darker
            // 25%". The first row, all zeros, gets no suffix.
            if (percent != 0)
                caption += QString(", %1 %2%").arg(percent > 0 ? "Lighter" : "Darker").arg(std::abs(percent));
            grid.push_back({shaded(palette.colors[column], percent), caption});
        }
    }
    return grid;
}

QList<NamedColor> standardColors()
{
    return {{QColor(192, 0, 0), "Dark Red"},       {QColor(255, 0, 0), "Red"},
            {QColor(255, 192, 0), "Orange"},       {QColor(255, 255, 0), "Yellow"},
            {QColor(146, 208, 80), "Light Green"}, {QColor(0, 176, 80), "Green"},
            {QColor(0, 176, 240), "Light Blue"},   {QColor(0, 112, 192), "Blue"},
            {QColor(0, 32, 96), "Dark Blue"},      {QColor(112, 48, 160), "Purple"}};
}

// Fifteen entries, enough for three rows of five, so adding or removing one upsets that grid.
// QString reads these literals as UTF-8, and the source must stay in that encoding.
QList<NamedColor> highlightColors()
{
    return {{QColor(255, 255, 0), "Желтый"},      {QColor(0, 255, 0), "Ярко-зеленый"},
            {QColor(0, 255, 255), "Бирюзовый"},   {QColor(255, 0, 255), "Лиловый"},
            {QColor(0, 0, 255), "Синий"},         {QColor(255, 0, 0), "Красный"},
            {QColor(0, 0, 128), "Темно-синий"},   {QColor(0, 128, 128), "Сине-зеленый"},
            {QColor(0, 128, 0), "Зеленый"},       {QColor(128, 0, 128), "Фиолетовый"},
            {QColor(128, 0, 0), "Темно-красный"}, {QColor(128, 128, 0), "Коричнево-зеленый"},
            {QColor(128, 128, 128), "Серый 50%"}, {QColor(192, 192, 192), "Серый 25%"},
            {QColor(0, 0, 0), "Черный"}};
}

// Pairs do not line up with themePalettes by index: entry 1 is "Apex" here but "Grayscale" there.
// Match the two by name.
const QList<FontPair>& themeFonts()
{
    static const QList<FontPair> pairs{
        {"Office", "Cambria", "Calibri"},
        {"Apex", "Arial", "Times New Roman"},
        {"Aspect", "Verdana", "Verdana"},
        {"Civic", "Georgia", "Georgia"},
        {"Concourse", "Eras Medium ITC", "Eras Medium ITC"},
        {"Currency", "Constantia", "Constantia"},
        {"Deluxe", "Corbel", "Corbel"},
        {"Equity", "Franklin Gothic Book", "Perpetua"},
    };
    return pairs;
}

QStringList styleSets()
{
    return {"Classic", "Default",    "Distinctive", "Elegant", "Fancy",
            "Formal",  "Manuscript", "Modern",      "Simple",  "Traditional"};
}

QStringList columnChoices()
{
    return {"Одна", "Две", "Три", "Слева", "Справа"};
}

QStringList fontSizes()
{
    return {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
}

// Expects an index from 0 and a nonzero row length. Index 12 with ten cells a row gives 12 / 10 +
// 1 = 2 rows and 12 % 10 + 1 = 3 columns.
TableSize tableSizeOfCell(int index, int cellsPerRow)
{
    return {index / cellsPerRow + 1, index % cellsPerRow + 1};
}

// Takes the index of a cell, not of a gallery item: TableGallery counts its caption line as item
// 0, so its items are one higher.
QString tableCaption(int hoveredIndex, int cellsPerRow)
{
    if (hoveredIndex < 0)
        return "Вставить таблицу";
    const TableSize size = tableSizeOfCell(hoveredIndex, cellsPerRow);
    return QString("Таблица %1x%2").arg(size.rows).arg(size.columns);
}

QString undoCaption(int hoveredIndex)
{
    if (hoveredIndex < 0)
        return "Отмена";
    // Choosing an entry also undoes those before it, so index 2 stands for three steps.
    const int steps = hoveredIndex + 1;
    return QString("Отмена %1 %2").arg(steps).arg(steps % 10 == 1 ? "действия" : "действий");
}

} // namespace editor::galleries
