/*
 * Applies numbered styles while a document is read, and works out which paragraph words differ
 * from the style when it is written. `StyleSheet` copies a style's values into the paragraph and
 * character states, and the own bits of each state's `Provenance` decide which values outlast a
 * style applied later. `restyle` and `plain` look up the number that `applyParagraphStyle` stores,
 * so the paragraph takes its style before its characters do. The free functions work on the
 * finished text formats instead, where the `FromStyle` bits tell what was left to the style.
 */
#include "editor/rtf/rtf_styles.h"

#include <algorithm>

namespace rtf {

namespace {

/// 'l', 'c', 'r' or 'j'.
char alignmentOf(const QTextBlockFormat& format)
{
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        return 'c';
    if (alignment & Qt::AlignRight)
        return 'r';
    if (alignment & Qt::AlignJustify)
        return 'j';
    // No horizontal flag at all also counts as left.
    return 'l';
}

QByteArray number(const char* word, qint64 value)
{
    return '\\' + QByteArray(word) + QByteArray::number(value);
}

} // namespace

const StyleDefinition* StyleSheet::find(int number) const
{
    // The pointer given is into the map, whose nodes stay put while other styles are defined;
    // defining the same number again changes what it points to.
    const auto found = m_styles.find(number);
    return found == m_styles.end() ? nullptr : &found->second;
}

void ParaState::addTab(const Tab& tab)
{
    // At most one tab stands at a position. A replaced tab keeps its place in the list, which is
    // in order of adding, not of position.
    const auto same = std::ranges::find(tabs, tab.position, &Tab::position);
    if (same != tabs.end())
        *same = tab;
    else
        tabs << tab;
}

void StyleSheet::applyParagraphStyle(int number, ParaState& para) const
{
    const StyleDefinition* style = find(number);
    // An unknown number or a character style is only recorded: the formatting stays, and `plain`
    // then gives the defaults.
    if (!style || style->character) {
        para.style = number;
        return;
    }
    // The copy starts as the style, and what belongs to the paragraph is put back below. A field
    // added to `ParaState` therefore comes from the style unless it is restored here.
    ParaState styled = style->para;
    styled.style = number;
    // What the paragraph's own words set before the style's word stays over the style's.
    styled.provenance = para.provenance;
    const auto keep = [&](auto member, unsigned bit) {
        if (para.provenance.own(bit))
            styled.*member = para.*member;
    };
    keep(&ParaState::alignment, StyleAlignment);
    keep(&ParaState::left, StyleLeft);
    keep(&ParaState::right, StyleRight);
    keep(&ParaState::first, StyleFirst);
    keep(&ParaState::before, StyleBefore);
    keep(&ParaState::after, StyleAfter);
    keep(&ParaState::line, StyleLine);
    // Shares the bit of `line`, since the number means nothing without its unit.
    keep(&ParaState::lineMultiple, StyleLine);
    keep(&ParaState::breakBefore, StyleBreak);
    keep(&ParaState::rightToLeft, StyleDirection);
    // Tabs are merged, not replaced: with both at 720, the paragraph's tab wins, and the style's
    // other tabs remain.
    if (para.provenance.own(StyleTabs)) {
        for (const Tab& tab : para.tabs)
            styled.addTab(tab);
    }
    styled.ownWords = para.ownWords;
    if (!styled.words.contains(para.ownWords))
        styled.words += para.ownWords;
    styled.pendingTab = para.pendingTab;
    styled.inTable = para.inTable;
    styled.nesting = para.nesting;
    styled.oldNumbering = para.oldNumbering;
    // Override and level move as a pair, since a level belongs to its list.
    if (styled.listOverride <= 0) {
        styled.listOverride = para.listOverride;
        styled.listLevel = para.listLevel;
    }
    para = styled;
}

CharState StyleSheet::plain(const ParaState& para) const
{
    const StyleDefinition* style = find(para.style);
    if (!style || style->character)
        return CharState();
    CharState chars = style->chars;
    // Nothing counts as the run's own after this, so a later `restyle` may replace every styled
    // property.
    chars.provenance = Provenance();
    chars.scripts.clear(); // the style's own, which its word gives
    return chars;
}

namespace {

/// Calls `take` with each character property that a style may give, and the bit that marks it as the style's.
template <class Take>
void forEachStyledProperty(const Take& take)
{
    // `restyle` and `applyCharacterStyle` both go through this list, so a property missing here is
    // taken from no style by either. The members differ in type, so `take` must be generic.
    take(&CharState::font, StyleFont);
    take(&CharState::halfPoints, StyleSize);
    take(&CharState::bold, StyleBold);
    take(&CharState::italic, StyleItalic);
    take(&CharState::strike, StyleStrike);
    take(&CharState::hidden, StyleHidden);
    take(&CharState::underline, StyleUnderline);
    take(&CharState::vertical, StyleVertical);
    take(&CharState::color, StyleColor);
    take(&CharState::background, StyleBackground);
    take(&CharState::language, StyleLanguage);
    take(&CharState::caps, StyleCaps);
    take(&CharState::spacing, StyleSpacing);
}

} // namespace

void StyleSheet::restyle(CharState& chars, const ParaState& para) const
{
    const CharState base = plain(para);
    const auto take = [&](auto member, unsigned bit) {
        if (!chars.provenance.own(bit))
            chars.*member = base.*member;
    };
    forEachStyledProperty(take);
}

void StyleSheet::applyCharacterStyle(int number, CharState& chars) const
{
    // Unlike a paragraph style, an unknown number is not even recorded.
    const StyleDefinition* style = find(number);
    if (!style)
        return;
    const CharState none;
    const CharState& set = style->chars;
    const auto take = [&](auto member, unsigned bit) {
        // A value equal to the default counts as not set: a style whose `bold` is false leaves a
        // bold run bold.
        if (set.*member != none.*member) {
            chars.*member = set.*member;
            chars.provenance.setStyled(bit);
        }
    };
    forEachStyledProperty(take);
    if (!set.words.isEmpty() && !chars.words.contains(set.words))
        chars.words += set.words;
    chars.characterStyle = number;
}

const CarriedStyle* carriedStyle(const Carried& carried, const QTextFormat& format)
{
    if (!format.hasProperty(StyleNumber))
        return nullptr;
    const auto found = carried.styles.constFind(format.intProperty(StyleNumber));
    return found == carried.styles.cend() ? nullptr : &*found;
}

bool leftToStyle(const QTextFormat& format, unsigned bit, bool sameAsStyle)
{
    // The bit alone is not enough: it can remain after an edit changes the value, and then the
    // word must be written. A format without the property reads as 0, so nothing is left to the
    // style.
    return sameAsStyle && (static_cast<unsigned>(format.intProperty(FromStyle)) & bit);
}

QByteArray paragraphWords(const QTextBlockFormat& format, const QTextBlockFormat& style)
{
    QByteArray out;
    const char alignment = alignmentOf(format);
    const char styled = alignmentOf(style);
    // "\ql" is written only to undo a style that is not left-aligned.
    if (!leftToStyle(format, StyleAlignment, alignment == styled) && (alignment != 'l' || styled != 'l'))
        out += QByteArray("\\q") + alignment;
    const std::tuple<const char*, double, double, unsigned> lengths[] = {
        {"li", format.leftMargin(), style.leftMargin(), StyleLeft},
        {"ri", format.rightMargin(), style.rightMargin(), StyleRight},
        {"fi", format.textIndent(), style.textIndent(), StyleFirst},
        {"sb", format.topMargin(), style.topMargin(), StyleBefore},
        {"sa", format.bottomMargin(), style.bottomMargin(), StyleAfter},
    };
    const unsigned named = static_cast<unsigned>(format.intProperty(NamedIndents));
    for (const auto& [word, value, ofStyle, bit] : lengths) {
        const int own = twips(value);
        // A zero is written where it cancels the style's length, as "\li0", or where
        // `NamedIndents` has its bit; otherwise zero over zero writes nothing.
        if (!leftToStyle(format, bit, own == twips(ofStyle)) &&
            (own != 0 || twips(ofStyle) != 0 || (named & bit) != 0))
            out += number(word, own);
    }
    // The parameters of "\sl" and "\slmult": 150 per cent gives 150 * 240 / 100 = 360 with 1, and
    // single spacing gives 0 with 0.
    const auto line = [](const QTextBlockFormat& of) -> std::pair<int, int> {
        switch (of.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (qRound(of.lineHeight()) != kSingleLinePercent)
                return {qRound(of.lineHeight() * kSingleLineTwips / kSingleLinePercent), 1};
            return {0, 0};
        case QTextBlockFormat::MinimumHeight:
            return {twips(of.lineHeight()), 0};
        case QTextBlockFormat::FixedHeight:
            // The minus sign is what tells an exact height from a minimum one in "\sl".
            return {-twips(of.lineHeight()), 0};
        default:
            return {0, 0};
        }
    };
    const auto spacing = line(format);
    const auto styledSpacing = line(style);
    const std::pair<int, int> single{0, 0};
    if (!leftToStyle(format, StyleLine, spacing == styledSpacing) &&
        (spacing != single || styledSpacing != single))
        out += number("sl", spacing.first) + number("slmult", spacing.second);
    return out;
}

QTextCharFormat styleBase(const Carried& carried, const QTextBlockFormat& paragraph,
                          const QTextCharFormat& run)
{
    QTextCharFormat base;
    if (const CarriedStyle* style = carriedStyle(carried, paragraph); style && !style->character)
        base = style->characters;
    // Merged second, so that the character style's properties win over the paragraph style's. A
    // number that names the wrong kind of style adds nothing.
    if (const CarriedStyle* style = carriedStyle(carried, run); style && style->character)
        base.merge(style->characters);
    return base;
}

} // namespace rtf
