/*
 * Turns the text document back into RTF bytes, mixing the formatting that the document holds now
 * with words and groups carried over from the file it was read from. write() walks the frames
 * first and builds the header last, because the walk can add fonts and colours, and the header
 * holds their tables. Each run goes through writeRun(), which opens or closes its field, writes
 * its character words if they differ from those in force, and then its text, picture or object.
 * m_current, m_superscript and m_field follow the state that a reader would be in at the end of
 * m_out, so whatever writes a group or a paragraph definition has to keep them true.
 */
#include "editor/rtf/rtf_writer.h"

#include "editor/rtf/rtf_code_pages.h"
#include "editor/rtf/rtf_document.h"
#include "editor/rtf/rtf_lists.h"
#include "editor/rtf/rtf_pictures.h"
#include "editor/rtf/rtf_script_fonts.h"
#include "editor/rtf/rtf_sections.h"
#include "editor/rtf/rtf_styles.h"
#include "editor/rtf/rtf_tables.h"
#include "editor/rtf/rtf_words.h"
#include "platform/code_page.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace rtf {

namespace {

// A control word with its number, such as "\fs24" or "\li-360". Nothing ends the word here, so the
// caller must follow it with another control word, a space or a delimiter; a digit straight after
// it would be read as part of the number.
QByteArray number(const char* word, qint64 value)
{
    return '\\' + QByteArray(word) + QByteArray::number(value);
}

/// The font's letters are written as Windows-1251 bytes: the document's code page is that, and so is the
/// font's, or the font names none.
bool writesCyrillic(const Font& font)
{
    return fontCodePage(font, kCyrillicCodePage) == kCyrillicCodePage;
}

QByteArray hexEscape(unsigned char byte)
{
    // The high half of the byte comes first: 0xE9 gives "\'e9".
    static constexpr char kDigits[] = "0123456789abcdef";
    return QByteArray("\\'") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

/// Bytes of a font's name as the file had them, in a code page of their own.
QByteArray bytesEscaped(QByteArrayView bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // A semicolon is escaped along with the braces and the backslash because it ends the
        // font's entry in the table.
        out += byte < 0x20 || byte >= 0x80 || c == '\\' || c == '{' || c == '}' || c == ';'
                   ? hexEscape(byte)
                   : QByteArray(1, c);
    }
    return out;
}

/// "\uN?" takes a signed 16-bit number, and a reader without Unicode shows the "?".
QByteArray unicodeEscape(char16_t unit)
{
    return "\\u" + QByteArray::number(static_cast<qint16>(unit)) + '?';
}

const QRegularExpression& keptWordPattern()
{
    // Group 1 is the word's name, the rest its optional signed number. A space between kept words
    // is not part of the match, so it is dropped when they are copied one by one.
    static const QRegularExpression pattern(R"(\\([a-z]+)(-?\d+)?)");
    return pattern;
}

} // namespace

Writer::Writer(const RtfDocument& document)
    : m_document(document), m_carried(document.carried), m_colors(document.carried.colors),
      m_lists(document.carried.lists)
{
    // Through addFont() rather than by copying the list, so that the lookups by number and by name
    // are filled as well.
    for (const Font& font : m_carried.fonts)
        addFont(font);
    // The header names a default font in any case, so a document without fonts gets one under just
    // that number.
    if (m_fonts.isEmpty())
        addFont({m_carried.defaultFont, kUnnamedFontFace, "froman", kCyrillicCharset, 2, 0, {}});
    // Backwards, so that the lowest index is stored last and wins: a colour at 2 and at 5 is found
    // as 2. Entry 0 stays out of the lookup, being the one for "auto".
    for (qsizetype i = m_colors.size() - 1; i >= 1; --i) {
        if (m_colors[i].isValid())
            m_colorIndex[m_colors[i].rgb()] = static_cast<int>(i);
    }
}

QByteArray Writer::write()
{
    // Sections are marked as written during this walk and the marks are not cleared afterwards, so
    // a Writer serves for one call.
    writeFrame(*m_document.text().rootFrame());
    QByteArray body = std::exchange(m_out, QByteArray());
    // The brace closes the "{\rtf1" group that header() opens.
    return header() + body + "}";
}

QByteArray Writer::header()
{
    // Must run after the body has been written: m_fonts, m_colors and the list tables are taken as
    // they stand now, and a font or colour added later would be named in the text but missing
    // here.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1251" + number("deff", m_carried.defaultFont) +
                     number("deflang", m_carried.defaultLanguage) + m_carried.documentWords + "\n{\\fonttbl";
    for (const Font& font : m_fonts) {
        out += "{" + number("f", font.number) + '\\' + font.family;
        if (font.pitch)
            out += number("fprq", font.pitch);
        // The charset has to agree with the bytes that escaped() produces: a font whose letters go
        // out as Windows-1251 is declared Cyrillic whatever charset it carried. A negative charset
        // is left unwritten.
        if (font.charset >= 0)
            out += number("fcharset", writesCyrillic(font) ? kCyrillicCharset : font.charset);
        if (font.codePage)
            out += number("cpg", font.codePage);
        // The name's original bytes are preferred to the decoded name. The space ends the last
        // control word, so that a name beginning with a letter or digit is not joined to it.
        out += ' ' + (font.nameBytes.isEmpty() ? escaped(font.name, &font) : bytesEscaped(font.nameBytes)) +
               ";}";
    }
    out += "}\n";
    if (!m_colors.isEmpty()) {
        out += "{\\colortbl";
        for (const QColor& color : m_colors) {
            // An entry's number is its place in the table, so a colour that is not valid still
            // takes its semicolon. Leaving it out would shift the number of each colour after it.
            if (color.isValid())
                out += number("red", color.red()) + number("green", color.green()) +
                       number("blue", color.blue());
            out += ';';
        }
        out += "}\n";
    }
    if (!m_carried.styleSheet.isEmpty())
        out += m_carried.styleSheet + '\n';
    out += m_lists.tables();
    QList<QByteArray> sectionGroups;
    // The information and background groups stand before the first section's definition; the other
    // carried groups are held back until after "\sectd".
    for (const QByteArray& group : m_carried.groups) {
        if (group.startsWith("{\\info") || group.startsWith("{\\*\\background"))
            out += group + '\n';
        else
            sectionGroups << group;
    }
    // A file that named no paper, or no margin, is laid out on the office's own, which is not quite what RTF
    // takes: what it did not name stays unnamed until the page is changed, which is then written whole.
    const PageSetup& page = m_document.page;
    // Any one of these is enough: the file gave a page, some length of it was named, or the page
    // now differs from a default PageSetup.
    const bool pageWritten = m_carried.pageGiven || page.named != 0 || !(page == PageSetup());
    // The page goes out twice, here in its document form and again after "\sectd" in its section
    // form.
    if (pageWritten)
        out += pageWords(page, false, wholePage()) + '\n';
    out += "\\sectd" + (pageWritten ? pageWords(page, true, wholePage()) : QByteArray()) +
           m_carried.sectionWords + '\n';
    for (const QByteArray& group : sectionGroups)
        out += group + '\n';
    return out;
}

namespace {

/// The section that the block or table begins, or -1.
int sectionBegun(const QTextFrame::iterator& it)
{
    // A table or other frame keeps the mark in its frame format, a paragraph in its block format.
    const QTextFormat format = it.currentFrame() ? QTextFormat(it.currentFrame()->format())
                                                 : QTextFormat(it.currentBlock().blockFormat());
    return format.hasProperty(SectionIndex) ? format.intProperty(SectionIndex) : -1;
}

} // namespace

void Writer::writeFrame(const QTextFrame& frame)
{
    for (QTextFrame::iterator it = frame.begin(); !it.atEnd(); ++it) {
        // Tables are tested first because a QTextTable is a QTextFrame too, and would otherwise be
        // walked below as a plain frame.
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame())) {
            writeTable(*this, *table);
            continue;
        }
        if (it.currentFrame()) {
            writeFrame(*it.currentFrame());
            continue;
        }
        const QTextBlock block = it.currentBlock();
        // A block's length counts its separator, so 1 means empty. A phantom paragraph that has
        // been given text is written like any other.
        if (block.blockFormat().boolProperty(Phantom) && block.length() <= 1)
            continue;
        // Mostly this writes nothing, as the paragraph before has already ended with the break. It
        // is needed where no such paragraph came before, as at the start of a frame.
        writeSectionBreak(sectionBegun(it));
        // The last paragraph of a section ends with its "\sect".
        QTextFrame::iterator next = it;
        ++next;
        QByteArray end = next.atEnd() ? QByteArray() : sectionBreak(sectionBegun(next));
        // Only the document's very last block can go without "\par", and only if it is marked as
        // unterminated.
        if (end.isEmpty())
            end = !block.next().isValid() && block.blockFormat().boolProperty(Unterminated) ? "" : "\\par";
        writeParagraph(block, 0, end, true);
    }
}

QByteArray Writer::sectionBreak(int section)
{
    // An index that is out of range or already written gives an empty result, which callers take
    // to mean that there is no break.
    if (section < 0 || section >= m_carried.sections.size() || m_sectionsWritten.contains(section))
        return {};
    // Asking for the break marks it as written, so a caller that gets words back must put them in
    // the output; a second call will not return them.
    m_sectionsWritten.insert(section);
    const Section& carried = m_carried.sections[section];
    QByteArray out = "\\sect\\sectd" + pageWords(carried.page, true, wholePage()) + carried.words;
    for (const QByteArray& group : carried.groups)
        out += '\n' + group;
    return out;
}

void Writer::writeSectionBreak(int section)
{
    const QByteArray words = sectionBreak(section);
    if (!words.isEmpty())
        m_out += words + '\n';
}

void Writer::writeLeading(const QTextBlock& block)
{
    // charWords() measures runs against this paragraph's style. It is set here too because this
    // method can be called on its own, before writeParagraph().
    m_paragraph = block.blockFormat();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        if (!it.fragment().charFormat().boolProperty(Leading))
            break;
        writeRun(it.fragment());
    }
    // A field opened by a leading run must be closed before the "\pard" that follows, or the
    // paragraph's definition would end up inside its group.
    closeField();
}

void Writer::writeParagraph(const QTextBlock& block, int depth, QByteArrayView end, bool withLeading)
{
    m_paragraph = block.blockFormat();
    if (withLeading)
        writeLeading(block);
    m_out += paragraphWords(block, depth);
    // With nothing in force, the first run after the definition writes its words in full, even if
    // they equal those of the run before.
    m_current.clear();
    bool leading = true;
    bool written = false;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // Skips just the runs that writeLeading() wrote. Once an ordinary run has been met this
        // stays false, so a later run marked as leading is written in its place.
        leading = leading && fragment.charFormat().boolProperty(Leading);
        if (leading)
            continue;
        writeRun(fragment);
        written = true;
    }
    closeField();
    // With no run to carry them, the paragraph's own character words are written, so that an empty
    // line keeps its font and size.
    if (!written) {
        writeWords(charWords(block.charFormat()));
        m_current.clear();
    }
    // The office loses a superscript that the paragraph's mark has, and the mark with it.
    if (!end.isEmpty() && (m_superscript || m_current.contains("\\super"))) {
        m_out += "\\nosupersub";
        m_superscript = false;
        // The words in force are no longer those last written: what follows the mark, a tag before the next
        // row's definition say, writes its own, and reads the same when the copy is read again.
        m_current.clear();
    }
    m_out += end;
    // The line break also ends the control word before it and is not read as text.
    if (!end.isEmpty())
        m_out += '\n';
}

void Writer::writeRun(const QTextFragment& fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    const int field = format.hasProperty(FieldIndex) ? format.intProperty(FieldIndex) : -1;
    // Neighbouring runs with the same index share one field group. An index outside the carried
    // fields closes the open field and opens none, so its text is written plainly.
    if (field != m_field) {
        closeField();
        if (field >= 0 && field < m_carried.fields.size())
            openField(field);
    }
    if (m_field >= 0 && !m_carried.fields[m_field].result && !format.hasProperty(ObjectIndex))
        return; // the character of a field without a result: the field's group is all there is of it
    const QByteArray words = charWords(format);
    // Compared as whole strings: since each set begins with "\plain", a changed set can replace
    // the old one without undoing it word by word.
    if (words != m_current)
        writeWords(words);
    const QString text = fragment.text();
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        const int index = image.hasProperty(PictureIndex) ? image.intProperty(PictureIndex) : -1;
        // Equal images side by side come as one fragment with a character for each, so a picture
        // is written for each character.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (index >= 0 && index < m_carried.pictures.size()) {
                Picture picture = m_carried.pictures[index];
                if (image.width() > 0 && image.height() > 0) {
                    // The size shown is the size written; a picture is not scaled twice.
                    picture.goalWidth = twips(image.width());
                    picture.goalHeight = twips(image.height());
                    picture.scaleX = picture.scaleY = 100;
                }
                m_out += pictureGroup(picture);
                continue;
            }
            // A picture that the file did not have: stored as PNG.
            const QImage shown =
                m_document.text().resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            // An image without a resource cannot be stored, so nothing is written for it.
            if (shown.isNull())
                continue;
            Picture picture;
            QBuffer buffer(&picture.data);
            shown.save(&buffer, "PNG");
            picture.width = shown.width();
            picture.height = shown.height();
            // A width or height that the format does not give falls back to the image's own size
            // in pixels.
            picture.goalWidth = twips(image.width() > 0 ? image.width() : shown.width());
            picture.goalHeight = twips(image.height() > 0 ? image.height() : shown.height());
            m_out += pictureGroup(picture);
        }
        return;
    }
    if (format.objectType() == kCarriedObjectType) {
        const int index = format.hasProperty(ObjectIndex) ? format.intProperty(ObjectIndex) : -1;
        // A carried object goes out as it was read; an index outside the list writes nothing.
        if (index >= 0 && index < m_carried.objects.size())
            m_out += m_carried.objects[index];
        return;
    }
    // The lookup is the one that charWords() used for this format, so the letters are encoded for
    // the same font that "\f" names.
    const int fontIndex = fontNumber(format);
    m_out += escaped(text, font(fontIndex));
}

void Writer::openField(int field)
{
    const Field& carried = m_carried.fields[field];
    // The closing brace will restore this formatting for a reader, so closeField() needs it to
    // know what is in force again. The index must be valid; writeRun() checks it.
    m_beforeField = m_current;
    m_out += "{\\field" + carried.words + carried.instruction;
    if (carried.result)
        m_out += "{\\fldrslt ";
    m_field = field;
}

void Writer::closeField()
{
    if (m_field < 0)
        return;
    // Two braces where openField() also opened the "\fldrslt" group, one where the field has no
    // result.
    m_out += m_carried.fields[m_field].result ? "}}" : "}";
    m_field = -1;
    m_current = m_beforeField; // the group took its formatting with it
    m_superscript = m_current.contains("\\super");
}

void Writer::writeWords(const QByteArray& words)
{
    // The office would break the line where "\plain" ends a superscript.
    if (m_current.contains("\\super") || (m_current.isEmpty() && m_superscript))
        m_out += "\\nosupersub";
    m_out += words;
    m_current = words;
    m_superscript = words.contains("\\super");
}

// Builds the run's whole set of words, starting from "\plain" and adding what differs from its
// styles. The space at the end closes the last word, so that text beginning with a digit is not
// read as its number. It can add fonts and colours to the tables.
QByteArray Writer::charWords(const QTextCharFormat& format)
{
    // What the run has of its style alone is left to the style; what it has less of is taken away.
    const QTextCharFormat base = styleBase(m_carried, m_paragraph, format);
    QByteArray out = "\\plain";
    if (const CarriedStyle* style = carriedStyle(m_carried, format); style && style->character)
        out += number("cs", format.intProperty(StyleNumber));
    // Writes the word when it is on and its "0" form when only the style has it on: a plain run in
    // a bold style gives "\b0". When neither has it, nothing is written.
    const auto toggle = [&](bool on, bool styled, unsigned bit, const char* word) {
        if (leftToStyle(format, bit, on == styled) || (!on && !styled))
            return;
        out += '\\' + QByteArray(word) + (on ? "" : "0");
    };
    const int font = fontNumber(format);
    const double points =
        format.fontPointSize() > 0 ? format.fontPointSize() : m_document.text().defaultFont().pointSizeF();
    // RTF counts sizes in half points, so 10.5 points becomes 21.
    const int size = qRound(points * 2);
    const auto language = [](const QTextCharFormat& of) {
        return of.hasProperty(Language) ? of.intProperty(Language) : -1;
    };
    // Each row has the word, the run's value and the value it would have from its style. When this
    // gives any words, they stand for font, size, bold, italic and language, and the plain forms
    // of those five are skipped below.
    const QByteArray scripts = writtenScripts(
        format,
        {{"f", font, base.hasProperty(FontNumber) ? base.intProperty(FontNumber) : m_carried.defaultFont},
         {"fs", size, base.fontPointSize() > 0 ? qRound(base.fontPointSize() * 2) : kUnnamedFontPoints * 2},
         {"b", format.fontWeight() > QFont::Medium, base.fontWeight() > QFont::Medium},
         {"i", format.fontItalic(), base.fontItalic()},
         {"lang", language(format), language(base)}});
    // A style that names no font never counts as equal, even if the run happens to use the
    // document's default.
    if (scripts.isEmpty() &&
        !leftToStyle(format, StyleFont, base.hasProperty(FontNumber) && base.intProperty(FontNumber) == font))
        out += number("f", font);
    if (scripts.isEmpty() && size > 0 &&
        !leftToStyle(format, StyleSize, size == qRound(base.fontPointSize() * 2)))
        out += number("fs", size);
    if (scripts.isEmpty())
        toggle(format.fontWeight() > QFont::Medium, base.fontWeight() > QFont::Medium, StyleBold, "b");
    if (scripts.isEmpty())
        toggle(format.fontItalic(), base.fontItalic(), StyleItalic, "i");
    const bool underline = format.fontUnderline();
    const bool underlineWanted = !leftToStyle(format, StyleUnderline, underline == base.fontUnderline());
    const QString runWords = format.stringProperty(RunWords);
    bool underlineWritten = false;
    QByteArray kept;
    for (const QRegularExpressionMatch& word : keptWordPattern().globalMatch(runWords)) {
        const QByteArray name = word.captured(1).toLatin1();
        if (isUnderlineWord(name)) {
            if (!underline || !underlineWanted || underlineWritten)
                continue;
            underlineWritten = true;
        }
        kept += word.captured().toLatin1();
    }
    if (underlineWanted && underline && !underlineWritten)
        out += "\\ul";
    else if (underlineWanted && !underline && base.fontUnderline())
        out += "\\ulnone";
    toggle(format.fontStrikeOut(), base.fontStrikeOut(), StyleStrike, "strike");
    const QTextCharFormat::VerticalAlignment vertical = format.verticalAlignment();
    if (!leftToStyle(format, StyleVertical, vertical == base.verticalAlignment())) {
        if (vertical == QTextCharFormat::AlignSuperScript)
            out += "\\super";
        else if (vertical == QTextCharFormat::AlignSubScript)
            out += "\\sub";
        else if (base.verticalAlignment() != QTextCharFormat::AlignNormal)
            out += "\\nosupersub";
    }
    // Colours are held in 64 bits so that -1 cannot be mistaken for one: opaque white is
    // 4294967295 here, while in a signed 32-bit number it would be -1.
    constexpr qint64 kNone = -1;
    const auto brush = [](const QTextCharFormat& of, QTextFormat::Property property) -> qint64 {
        if (!of.hasProperty(property) || of.brushProperty(property).style() == Qt::NoBrush)
            return kNone;
        return of.brushProperty(property).color().rgb();
    };
    const qint64 color = brush(format, QTextFormat::ForegroundBrush);
    const qint64 styledColor = brush(base, QTextFormat::ForegroundBrush);
    if (!leftToStyle(format, StyleColor, color == styledColor)) {
        // Entry 0 is the automatic colour, so "\cf0" takes away a colour that only the style has.
        if (color != kNone)
            out += number("cf", colorIndex(QColor(static_cast<QRgb>(color))));
        else if (styledColor != kNone)
            out += "\\cf0";
    }
    qint64 background = brush(format, QTextFormat::BackgroundBrush);
    if (m_cellShading && background == *m_cellShading)
        background = kNone; // the cell's shading, which text typed into the cell takes with it
    const qint64 styledBackground = brush(base, QTextFormat::BackgroundBrush);
    if (!leftToStyle(format, StyleBackground, background == styledBackground)) {
        if (background != kNone)
            out += number("highlight", colorIndex(QColor(static_cast<QRgb>(background))));
        else if (styledBackground != kNone)
            out += "\\highlight0";
    }
    if (format.hasProperty(Language) && scripts.isEmpty() &&
        !leftToStyle(format, StyleLanguage,
                     base.hasProperty(Language) &&
                         base.intProperty(Language) == format.intProperty(Language)))
        out += number("lang", format.intProperty(Language));
    toggle(format.boolProperty(Hidden), base.boolProperty(Hidden), StyleHidden, "v");
    const QFont::Capitalization caps = format.fontCapitalization();
    if (!leftToStyle(format, StyleCaps, caps == base.fontCapitalization())) {
        if (caps == QFont::AllUppercase)
            out += "\\caps";
        else if (caps == QFont::SmallCaps)
            out += "\\scaps";
        else if (base.fontCapitalization() != QFont::MixedCase)
            out += base.fontCapitalization() == QFont::AllUppercase ? "\\caps0" : "\\scaps0";
    }
    // Spacing given as a percentage has no length to write and counts as 0.
    const auto spacing = [](const QTextCharFormat& of) {
        return of.fontLetterSpacingType() == QFont::AbsoluteSpacing ? twips(of.fontLetterSpacing()) : 0;
    };
    if (!leftToStyle(format, StyleSpacing, spacing(format) == spacing(base)) &&
        (spacing(format) != 0 || spacing(base) != 0))
        out += number("expndtw", spacing(format));
    // The run's scripts last, as they stood after its other words: what follows them would take the kind of
    // text that they name last.
    return out + kept + scripts + ' ';
}

bool Writer::wholePage() const
{
    return !(m_document.page == m_carried.pageAsRead);
}

QByteArray Writer::paragraphWords(const QTextBlock& block, int depth)
{
    const QTextBlockFormat format = block.blockFormat();
    // The style first, its paragraph's own formatting after it, as a reader that applies the style at its
    // word expects.
    QByteArray out = "\\pard";
    const CarriedStyle* style = carriedStyle(m_carried, format);
    if (style)
        out += number("s", format.intProperty(StyleNumber));
    if (depth > 0)
        out += "\\intbl";
    // "\intbl" alone means the first level, so the depth is named only from the second.
    if (depth > 1)
        out += number("itap", depth);
    const int section = format.hasProperty(SectionIndex) ? format.intProperty(SectionIndex) : -1;
    // Where the paragraph begins a section that itself starts a new page, "\pagebb" would repeat
    // that break and is left out.
    const bool sectionBreaks =
        section >= 0 && section < m_carried.sections.size() && m_carried.sections[section].breaksPage();
    // Where the paragraph has less than its style, the words that take it away.
    const QTextBlockFormat styled = style && !style->character ? style->paragraph : QTextBlockFormat();
    const bool breaks = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    if (breaks && !sectionBreaks)
        out += "\\pagebb";
    else if (!breaks && (styled.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
        out += "\\pagebb0";
    if (format.layoutDirection() == Qt::RightToLeft)
        out += "\\rtlpar";
    else if (styled.layoutDirection() == Qt::RightToLeft)
        out += "\\ltrpar";
    // The qualifier is needed: without it the name would find this member function instead of the
    // free one.
    out += rtf::paragraphWords(format, styled);
    // Leaders go by position, one for each tab. An entry that is empty or does not begin with "tl"
    // means that its tab has none.
    const QStringList leaders = format.stringProperty(TabLeaders).split(',');
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (tabs[i].type == QTextOption::RightTab)
            out += "\\tqr";
        else if (tabs[i].type == QTextOption::CenterTab)
            out += "\\tqc";
        else if (tabs[i].type == QTextOption::DelimiterTab)
            out += "\\tqdec";
        if (i < leaders.size() && leaders[i].startsWith("tl"))
            out += '\\' + leaders[i].toLatin1();
        // "\tx" sets the stop and takes up the words before it, so it comes last: a right tab with
        // dots at 1440 is "\tqr\tldot\tx1440". A left tab has no word for its kind.
        out += number("tx", twips(tabs[i].position));
    }
    out += resolved(format.stringProperty(ParagraphWords));
    if (const QTextList* list = block.textList())
        out += m_lists.paragraphWords(*list);
    return out;
}

QByteArray Writer::resolved(const QString& words)
{
    // Kept words hold a colour by value, as in "\cbpat#ff0000". If red is entry 3 this becomes
    // "\cbpat3"; the text between matches is copied unchanged.
    static const QRegularExpression color(R"(\\([a-z]+)#([0-9a-f]{6}))");
    QByteArray out;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& found : color.globalMatch(words)) {
        out += words.mid(copied, found.capturedStart() - copied).toLatin1();
        out += '\\' + found.captured(1).toLatin1() +
               QByteArray::number(colorIndex(QColor('#' + found.captured(2))));
        copied = found.capturedEnd();
    }
    out += words.mid(copied).toLatin1();
    return out;
}

int Writer::colorIndex(const QColor& color)
{
    // Keeps index 0 from going to a real colour: the first colour added to an empty table gets 1.
    if (m_colors.isEmpty())
        m_colors << QColor(); // the first entry stands for "auto"
    const auto found = m_colorIndex.constFind(color.rgb());
    if (found != m_colorIndex.cend())
        return *found;
    m_colors << QColor(color.rgb());
    m_colorIndex[color.rgb()] = static_cast<int>(m_colors.size() - 1);
    return static_cast<int>(m_colors.size() - 1);
}

int Writer::fontNumber(const QTextCharFormat& format)
{
    // Text that names no font is shown in the document's.
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? m_document.text().defaultFont().family() : families.front();
    if (format.hasProperty(FontNumber)) {
        const Font* own = font(format.intProperty(FontNumber));
        // The number that came with the text holds only while its font still has the family shown.
        // After a change of family it is out of date, and the font is looked up by name.
        if (own && own->name == family)
            return own->number;
    }
    const auto known = m_fontByName.constFind(family);
    if (known != m_fontByName.cend())
        return *known;
    // One past the highest number, not the count, since numbers can have gaps: after 0, 1 and 7
    // comes 8.
    const int next = m_fontByNumber.isEmpty() ? 0 : m_fontByNumber.lastKey() + 1;
    addFont({next, family, "fnil", kCyrillicCharset, 0, 0});
    return next;
}

void Writer::addFont(const Font& font)
{
    m_fonts.push_back(font);
    // With duplicate numbers or names the first font keeps the entry, though all of them stay in
    // the list and are written to the table.
    if (!m_fontByNumber.contains(font.number))
        m_fontByNumber.insert(font.number, m_fonts.size() - 1);
    if (!m_fontByName.contains(font.name))
        m_fontByName.insert(font.name, font.number);
}

// Null if no font has the number. The pointer goes into m_fonts, so it must not be kept across a
// call that can add a font.
const Font* Writer::font(int number) const
{
    const auto found = m_fontByNumber.constFind(number);
    return found == m_fontByNumber.cend() ? nullptr : &m_fonts[*found];
}

QByteArray Writer::escaped(QStringView text, const Font* font) const
{
    // Letters go as "\'xx" where the font reads Windows-1251; elsewhere, as Unicode.
    const bool cyrillic = !font || writesCyrillic(*font);
    const bool symbol = font && font->charset == kSymbolCharset;
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        switch (unit) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        // Qt's line separator, a line break within a paragraph.
        case 0x2028:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        default:
            break;
        }
        // Other control characters are dropped; the tab was dealt with above.
        if (unit < 0x20)
            continue;
        if (unit < 0x80) {
            out += static_cast<char>(unit);
            continue;
        }
        // In a symbol font these units are places in the font and not letters, so the byte is
        // written as it is, without the code page.
        if (symbol && unit < 0x100) {
            out += hexEscape(static_cast<unsigned char>(unit));
            continue;
        }
        const std::optional<char> byte = cyrillic ? cp1251::encode(c) : std::nullopt;
        out += byte ? hexEscape(static_cast<unsigned char>(*byte)) : unicodeEscape(unit);
    }
    return out;
}

} // namespace rtf
