#pragma once

// Every command of the editor's ribbon, File menu, quick access bar, mini toolbar and context menu, by its
// established number, with its caption and what it does here.

#include <QString>

#include <span>

namespace editor {

enum class EditorCommand : int {
    New = 57600,
    Open = 57601,
    Save = 57603,
    SaveAs = 57604,
    PrintSetup = 57606,
    Print = 57607,
    PrintPreview = 57609,
    CloseFile = 32879,
    RecentFiles = 32876,
    Exit = 57665,
    About = 57664,

    Paste = 57637,
    PasteSpecial = 57639,
    Cut = 57635,
    Copy = 57634,
    FormatPainter = 7616,
    ClipboardLauncher = 2790,

    FontFace = 7618,
    FontSize = 7619,
    GrowFont = 2792,
    ShrinkFont = 2793,
    ClearFormatting = 2794,
    Bold = 7608,
    Italic = 7610,
    Underline = 7611,
    Strikethrough = 7620,
    Subscript = 7621,
    Superscript = 7622,
    ChangeCase = 2795,
    Highlight = 2806,
    NoHighlight = 32844,
    FontColor = 7623,
    AutoColor = 9948,
    MoreColors = 9949,
    FontLauncher = 6025,

    Bullets = 32777,
    Numbering = 2796,
    Multilevel = 2797,
    DecreaseIndent = 2798,
    IncreaseIndent = 2799,
    Sort = 2800,
    ShowMarks = 2802,
    AlignLeft = 32803,
    AlignCenter = 32804,
    AlignRight = 32805,
    Justify = 2801,
    LineSpacing = 2803,
    Shading = 2804,
    Borders = 2805,
    ParagraphLauncher = 6027,

    Find = 57636,
    FindNext = 57640,
    GoTo = 7612,
    Replace = 57641,
    Select = 7614,
    SelectAll = 57642,
    SelectObjects = 7613,
    SelectSimilar = 7615,
    Undo = 57643,

    PageBreak = 2774,
    Table = 2775,
    Picture = 2776,
    Hyperlink = 2710,
    Bookmark = 2791,
    CrossReference = 2712,
    Header = 2780,
    Footer = 2781,
    PageNumber = 2782,
    WordArt = 2785,
    DropCap = 2786,
    SignatureLine = 2713,
    DateTime = 2714,
    InsertObject = 2715,
    ObjectProperties = 57860,
    Formula = 2787,
    Symbol = 2788,

    Margins = 32828,
    Orientation = 32812,
    PageSize = 32813,
    Columns = 32814,
    LeftIndent = 2817,
    RightIndent = 2818,
    SpacingBefore = 2820,
    SpacingAfter = 2821,

    Ruler = 2807,
    StatusBar = 59393,
    MinimizeRibbon = 32845,
    Customize = 35001,
    ChangeStyles = 2815,
    FontDialog = 32832,
    ParagraphDialog = 32833,
};

/// What a command does in the editor.
enum class CommandUse {
    Works,
    Idle,     ///< enabled, and a click changes nothing
    Disabled, ///< not offered here
};

struct EditorCommandSpec {
    EditorCommand command;
    const char* name; ///< of its action and buttons
    const char* caption;
    const char* icon; ///< a name for `namedIcon`; empty for none
    CommandUse use;
    const char* description = "";
};

std::span<const EditorCommandSpec> editorCommands();
const EditorCommandSpec& commandSpec(EditorCommand command);
/// "paste" for Paste.
QString commandObjectName(EditorCommand command);

} // namespace editor
