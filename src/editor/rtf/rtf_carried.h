#pragma once

// What the editor carries unedited from the file it read to the file it writes, and the properties by
// which the text document refers to it. Control words kept as text ("\trkeep\trgaph70") give a colour
// as "#rrggbb" in place of its number in the colour table, since that table is written anew.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QTextFormat>

#include <set>

/// The page in twips, as the file gives it: of the document, or of a section.
struct PageSetup {
    int width = 12240; ///< what RTF takes when a file names no paper
    int height = 15840;
    int left = 1800;
    int right = 1800;
    int top = 1440;
    int bottom = 1440;
    bool landscape = false;
    /// The lengths that the file named, a bit each in the order above: one that it did not name has, where
    /// an office reads the file, the office's own value, which is not always RTF's.
    unsigned named = 0;

    /// The same paper and margins, whichever of them the file named.
    bool operator==(const PageSetup& other) const
    {
        return width == other.width && height == other.height && left == other.left && right == other.right &&
               top == other.top && bottom == other.bottom && landscape == other.landscape;
    }
};

namespace rtf {

/// Geometry of the text document is in pixels of 1/96 inch, as its fonts are laid out.
constexpr double kTwipsPerPixel = 15.0;
inline double pixels(int twips)
{
    return twips / kTwipsPerPixel;
}
inline int twips(double pixels)
{
    return qRound(pixels * kTwipsPerPixel);
}

/// The face that the office shows the text of a file without a font table in, and the editor too.
inline constexpr char kUnnamedFontFace[] = "Times New Roman";
/// RTF's size of text that names none, in points ("\fs24").
inline constexpr int kUnnamedFontPoints = 12;

struct Font {
    int number = 0;
    QString name;
    QByteArray family = "fnil"; ///< "froman", "fswiss", …
    int charset = -1;           ///< -1 when the file gave none: the document's code page
    int pitch = 0;              ///< "\fprqN"
    int codePage = 0;           ///< "\cpgN", 0 when not given
    /// The name's bytes as the file gave them, written back as they were; empty where the name had "\uN".
    QByteArray nameBytes;
};

/// A picture's data and how it is placed, in the units of RTF.
struct Picture {
    QByteArray kind = "pngblip"; ///< "pngblip", "jpegblip", "wmetafile", "dibitmap", "emfblip", …
    int kindParameter = -1;      ///< "\wmetafile8" has 8; -1 when none
    int width = 0, height = 0;   ///< "\picw", "\pich"
    int goalWidth = 0, goalHeight = 0;
    int scaleX = 100, scaleY = 100;
    int cropTop = 0, cropBottom = 0, cropLeft = 0, cropRight = 0;
    QByteArray words; ///< other control words of the picture, such as "\picbmp\picbpp24"
    QByteArray data;
};

struct Field {
    QByteArray instruction; ///< the whole "{\*\fldinst …}" group
    QByteArray words;       ///< "\fldlock", "\flddirty"
    bool result = true;     ///< false for a field written without "{\fldrslt …}"
};

/// A section after the first: its page, its other control words, with how it begins ("\sbknone" on the
/// same page), and its own headers and footers.
struct Section {
    PageSetup page;
    QByteArray words;
    QList<QByteArray> groups;

    /// A section that begins a new page, as all but "\sbknone" and "\sbkcol" do.
    bool breaksPage() const { return !words.contains("\\sbknone") && !words.contains("\\sbkcol"); }
};

/// The list tables of the file, whole: "{\*\listtable …}" and "{\*\listoverridetable …}".
struct CarriedLists {
    QByteArray table;
    QByteArray overrides;
    std::set<int> ids;             ///< every "\listidN"
    std::set<int> overrideNumbers; ///< every "\lsN" of the overrides
};

/// A style of the stylesheet as the text document shows it.
struct CarriedStyle {
    QTextBlockFormat paragraph;
    QTextCharFormat characters; ///< what the style sets, the font as `FontNumber` alone
    bool character = false;     ///< "\csN"
};

struct Carried {
    QList<Font> fonts;
    QList<QColor> colors; ///< the colour table; an invalid colour is "auto"
    int defaultFont = 0;
    int defaultLanguage = 1049;
    QByteArray documentWords; ///< "\deftab708\widowctrl"
    QByteArray sectionWords;  ///< of the first section: "\headery567\footery567\titlepg"
    bool pageGiven = false;   ///< the file named the paper or margins of the document or its first section
    PageSetup pageAsRead;     ///< the document's page as the file gave it, before the editor changed it
    /// Whole groups of the document's beginning in their order: "{\info …}", "{\*\background …}", and
    /// the headers and footers of the first section.
    QList<QByteArray> groups;
    QList<Section> sections; ///< those after the first
    /// Whole groups that stand in the text at a character of their own: objects, footnotes, shapes.
    QList<QByteArray> objects;
    QList<Field> fields;
    QList<Picture> pictures;
    CarriedLists lists;
    QByteArray styleSheet; ///< "{\stylesheet …}" as it stood
    QMap<int, CarriedStyle> styles;

    void clear() { *this = Carried(); }
};

/// Properties in the formats of the text document.
enum Property : int {
    FontNumber = QTextFormat::UserProperty + 1, ///< int: the font table entry of a run
    Language,                                   ///< int: the language code of a run
    Hidden,                                     ///< bool: "\v"
    Leading,         ///< bool: a run that stood before its paragraph's (or row's) definition
    FieldIndex,      ///< int: the run is the shown result of that field
    ObjectIndex,     ///< int: the character stands for that carried group
    PictureIndex,    ///< int: the image is that picture
    Phantom,         ///< bool: a block that the text document needs and the file did not have
    Unterminated,    ///< bool: the last paragraph, which the file did not end with "\par"
    ParagraphWords,  ///< QString: paragraph control words kept as text
    TabLeaders,      ///< QString: per tab stop its leader word or "-"
    TableBoundaries, ///< QVariantList of int: the column edges of a table in twips
    RowWords,        ///< QStringList: per row of a table its row control words
    CellWords,       ///< QString: a cell's own control words kept as text
    CellBorders,     ///< QStringList: top, left, bottom, right border words of a cell
    Absent,          ///< bool: a cell where the row has none, beside a narrower row
    JoinedEdges,     ///< QVariantList of int: of a cell that "\clmrg" cells joined, their edges but the last
    RunWords,        ///< QString: character control words kept as text ("\up6")
    SectionIndex,    ///< int: the block or table begins that section of `Carried::sections`
    ListOverride,    ///< int: of a list format, its "\lsN" in the carried list tables
    ListLevel,       ///< int: of a list format, its "\ilvlN"
    ListStart,       ///< int: of a list format, the number of its first item when not 1
    StyleNumber,     ///< int: of a block, its paragraph style "\sN"; of a run, its character style "\csN"
    FromStyle,       ///< int: what the block or run has of its style alone (`StyleOnly` in rtf_styles.h)
    CellBorderOrder, ///< QVariantList of int: the sides of `CellBorders` in the order the file named them
    ScriptWords,     ///< QString: of a run, the fonts of every script in their order (rtf_script_fonts.h)
    NamedIndents,    ///< int: of a block in a list, the indents (`StyleOnly` bits) that it names itself
};

/// Objects that the text document does not draw: the character of a carried group.
constexpr int kCarriedObjectType = QTextFormat::UserObject + 1;

} // namespace rtf
