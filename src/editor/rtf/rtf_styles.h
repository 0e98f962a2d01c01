#pragma once

// Styles. The formatting in force while a file is read, and the styles of its stylesheet, which are such
// formatting saved under a number. A paragraph of style "\sN" begins with the style's formatting, and
// "\plain" goes back to the characters of its style; a character style "\csN" adds what it sets. The
// stylesheet is written back as it stood, and the writer gives a paragraph of a style only what differs
// from the style, as a reader that knows the style expects.

#include "editor/rtf/rtf_carried.h"
#include "editor/rtf/rtf_old_lists.h"

#include <QByteArray>
#include <QList>
#include <QTextOption>

#include <map>
#include <optional>

namespace rtf {

/// "slN" with "slmult1" counts in 240ths of a single line; the text document's proportional height, in per
/// cent of one.
constexpr int kSingleLineTwips = 240;
constexpr int kSingleLinePercent = 100;

/// What a run or paragraph has of its style alone, no word of its own having set it: the writer leaves it
/// to the style, as the file did. Kept in the formats as `FromStyle`.
enum StyleOnly : unsigned {
    StyleFont = 1u << 0,
    StyleSize = 1u << 1,
    StyleBold = 1u << 2,
    StyleItalic = 1u << 3,
    StyleUnderline = 1u << 4,
    StyleStrike = 1u << 5,
    StyleVertical = 1u << 6,
    StyleColor = 1u << 7,
    StyleBackground = 1u << 8,
    StyleLanguage = 1u << 9,
    StyleHidden = 1u << 10,
    StyleCaps = 1u << 11,
    StyleSpacing = 1u << 12,
    StyleAlignment = 1u << 16,
    StyleLeft = 1u << 17,
    StyleRight = 1u << 18,
    StyleFirst = 1u << 19,
    StyleBefore = 1u << 20,
    StyleAfter = 1u << 21,
    StyleLine = 1u << 22,
    StyleBreak = 1u << 23,     ///< "\pagebb"
    StyleDirection = 1u << 24, ///< "\rtlpar", "\ltrpar"
    StyleTabs = 1u << 25,
    StyleWords = 1u << 26, ///< paragraph words kept as text
    StyleCharacters = 0xFFFFu,
    StyleParagraph = 0xFFFF0000u,
};

/// Where the formatting of a run or paragraph comes from: what its own control words set, in any order
/// around its style's word, and what it has of its style alone. A style applied later gives only the
/// second.
class Provenance {
public:
    void setOwn(unsigned properties) { m_own |= properties; }
    /// The properties are the style's again, as a character style's are.
    void setStyled(unsigned properties) { m_own &= ~properties; }
    bool own(unsigned property) const { return (m_own & property) != 0; }
    /// Of `properties`, those that the style alone gave: what the formats keep as `FromStyle`.
    unsigned styled(unsigned properties) const { return properties & ~m_own; }

    bool operator==(const Provenance&) const = default;

private:
    unsigned m_own = 0;
};

struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false, italic = false, strike = false, hidden = false;
    QByteArray underline; ///< "ul", "uldb", …; empty when none
    int vertical = 0;     ///< 1 superscript, 2 subscript
    int color = 0, background = 0;
    int language = -1;
    int caps = 0;    ///< 1 all capitals, 2 small capitals
    int spacing = 0; ///< twips
    QByteArray words;
    /// The words of the fonts of every script since "\plain" or the style, "\f", "\fs", "\b", "\i" and
    /// "\lang" among them, in their order (rtf_script_fonts.h); those of the style are the style's.
    QByteArray scripts;
    int characterStyle = -1; ///< "\csN"
    Provenance provenance;

    bool operator==(const CharState&) const = default;
};

struct Tab {
    int position = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
    QByteArray leader;
};

struct ParaState {
    int style = 0; ///< "\sN"
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0, right = 0, first = 0, before = 0, after = 0;
    int line = 0;
    bool lineMultiple = false;
    bool inTable = false; ///< "\intbl"
    int nesting = 0;      ///< "\itapN"
    bool breakBefore = false;
    bool rightToLeft = false;
    QList<Tab> tabs;
    Tab pendingTab;
    QByteArray words;    ///< the style's and the paragraph's own
    QByteArray ownWords; ///< the paragraph's own among `words`
    int listOverride = 0, listLevel = 0;
    std::optional<OldNumbering> oldNumbering; ///< of "{\*\pn …}"
    Provenance provenance;

    /// A tab stop of the paragraph's own, in place of one at the same position.
    void addTab(const Tab& tab);
};

/// A style of the stylesheet as the reader applies it.
struct StyleDefinition {
    CharState chars;
    ParaState para;
    bool character = false; ///< "\csN": only its characters count
};

class StyleSheet {
public:
    void define(int number, const StyleDefinition& style) { m_styles.insert_or_assign(number, style); }
    const StyleDefinition* find(int number) const;

    /// The paragraph takes the style's formatting; what says where it stands stays as it was.
    void applyParagraphStyle(int number, ParaState& para) const;
    /// "\plain" in a paragraph of the style.
    CharState plain(const ParaState& para) const;
    /// What the characters have of a style alone they take from the paragraph's style, which changed.
    void restyle(CharState& chars, const ParaState& para) const;
    /// What the character style sets is added to the characters.
    void applyCharacterStyle(int number, CharState& chars) const;

private:
    std::map<int, StyleDefinition> m_styles;
};

/// The formatting that a paragraph of the carried style has without words of its own: empty formats for a
/// paragraph of no style.
const CarriedStyle* carriedStyle(const Carried& carried, const QTextFormat& format);

/// Alignment, lengths and line spacing of the paragraph as control words, but what it has of its style
/// alone; where it has less than its style, the words that take it away.
QByteArray paragraphWords(const QTextBlockFormat& format, const QTextBlockFormat& style);

/// The characters' formatting that a run of the paragraph has without words of its own: what "\plain"
/// gives in a paragraph of its style, with its character style added.
QTextCharFormat styleBase(const Carried& carried, const QTextBlockFormat& paragraph,
                          const QTextCharFormat& run);
/// Whether the run leaves the formatting of `bit` to its style.
bool leftToStyle(const QTextFormat& format, unsigned bit, bool sameAsStyle);

} // namespace rtf
