#include "editor/rtf/rtf_reader.h"

#include "editor/rtf/rtf_code_pages.h"
#include "editor/rtf/rtf_document.h"
#include "editor/rtf/rtf_fields.h"
#include "editor/rtf/rtf_lists.h"
#include "editor/rtf/rtf_nested_tables.h"
#include "editor/rtf/rtf_old_lists.h"
#include "editor/rtf/rtf_paragraph_format.h"
#include "editor/rtf/rtf_pictures.h"
#include "editor/rtf/rtf_script_fonts.h"
#include "editor/rtf/rtf_sections.h"
#include "editor/rtf/rtf_styles.h"
#include "editor/rtf/rtf_tokens.h"
#include "editor/rtf/rtf_words.h"

#include <QTextOption>

#include <array>
#include <charconv>
#include <map>
#include <optional>

namespace rtf {

namespace {

enum class Destination {
    Body,
    Skip,
    FontTable,
    ColorTable,
    ListTable,
    OverrideTable,
    Picture,
    OldList,      ///< "{\*\pn …}" of a paragraph
    OldListText,  ///< "{\pntxta …}" or "{\pntxtb …}" in it
    OldListLabel, ///< "{\pntext …}": the label that the writing program showed
    Unicode,      ///< "\upr": only its "\ud" part is read
    StyleSheet,
    Style, ///< a style of the stylesheet, whose words are read as those of the text
};

struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Body;
    int unicodeSkip = 1;
    int field = -1;          ///< of the result being read
    int fieldGroup = -1;     ///< of the field whose group this is, or a group within it
    bool textBefore = false; ///< of "{\pntxtb …}"
    bool nestedRow = false;  ///< in "{\*\nesttableprops …}": the words define a row of a table in a cell
};

/// An open group: where its brace stands, and whether a control word has been read in it yet.
struct Group {
    qsizetype begin = 0;
    bool first = true;
    bool ignorable = false;
};

/// A word of a run's scripts as it is kept, "\f3" or "\dbch", made on the stack, since there are many.
class ScriptWord {
public:
    ScriptWord(QByteArrayView name, std::optional<int> parameter)
    {
        m_bytes[0] = '\\';
        const qsizetype letters = std::min<qsizetype>(name.size(), kLongestName);
        std::copy_n(name.data(), letters, m_bytes.data() + 1);
        char* end = m_bytes.data() + 1 + letters;
        if (parameter)
            end = std::to_chars(end, m_bytes.data() + m_bytes.size(), *parameter).ptr;
        m_size = end - m_bytes.data();
    }
    ScriptWord(QByteArrayView name, const Token& token)
        : ScriptWord(name, token.hasParameter ? std::optional(token.parameter) : std::nullopt)
    {
    }
    operator QByteArrayView() const { return {m_bytes.data(), m_size}; }

private:
    static constexpr qsizetype kLongestName = 32, kLongestNumber = 11;
    std::array<char, 1 + kLongestName + kLongestNumber> m_bytes;
    qsizetype m_size = 0;
};

/// Where border words go: "\brdrs\brdrw10" after "\clbrdrt" belong to the top of the cell, and after a
/// cell's diagonal ("\cldgll") to the words kept with it.
enum class BorderTarget { None, Paragraph, Row, CellWords, CellTop, CellLeft, CellBottom, CellRight };

class Reader {
public:
    Reader(QByteArrayView bytes, Carried& carried, PageSetup& page, const Progress& progress)
        : m_tokens(bytes), m_bytes(bytes), m_carried(carried), m_page(page), m_progress(progress)
    {
    }

    ReadResult run();

private:
    GroupState& state() { return m_states.back(); }
    bool atGroupStart() const { return !m_groups.empty() && m_groups.back().first; }

    void openGroup(const Token& token);
    void closeGroup(const Token& token);
    void skipGroup();          ///< the rest of the group just opened
    void skipTokens();         ///< to the end of the group just opened, which has no state of its own
    QByteArray captureGroup(); ///< the whole group just opened, as bytes
    void word(const Token& token);
    bool destinationWord(QByteArrayView name, const Token& token);
    bool documentWord(QByteArrayView name, const Token& token);
    bool charWord(QByteArrayView name, const Token& token);
    bool paraWord(QByteArrayView name, const Token& token);
    bool tableWord(QByteArrayView name, const Token& token);
    bool borderWord(QByteArrayView name, const Token& token);
    /// A paragraph word of the paragraph's own, kept as text; `repeated` when it may stand twice.
    void addParagraphWord(const QByteArray& kept, bool repeated);
    void symbol(QByteArrayView name);
    void special(QByteArrayView name);

    void text(QByteArrayView bytes);
    void hex(char byte);
    void flushBytes();
    void appendText(const QString& text);
    void appendRun(const QString& text, const QTextCharFormat& format);
    /// A character of its own for what is written back as it stood.
    void appendObject(const QByteArray& rtf);
    /// The character of a field that shows nothing.
    void appendFieldMark(QTextCharFormat format, int field);
    QTextCharFormat charFormat();
    QTextCharFormat charFormat(const CharState& chars);
    void defineStyle(); ///< of the style group that ends
    int codePage();
    const Font* fontNumbered(int number) const
    {
        const auto found = m_fontIndex.find(number);
        return found == m_fontIndex.end() ? nullptr : &m_carried.fonts[found->second];
    }
    QString keptWord(QByteArrayView name, const Token& token);

    void fontTableText(QByteArrayView bytes);
    /// Decodes the bytes of the font's name read so far, in the font's own code page: those of double-byte
    /// code pages only make letters together.
    void flushFontName();
    void finishFontName();
    void oldListText(QByteArrayView bytes);
    void colorTableWord(QByteArrayView name, const Token& token);
    void finishPicture();

    Paragraph& paragraph() { return m_paragraph; }
    void endParagraph(bool terminated = true);
    /// How deep in tables the paragraph stands: 0 in the text, 1 in a table, 2 in a table within a cell.
    static int depth(const ParaState& para)
    {
        return para.inTable ? std::max(1, para.nesting) : para.nesting;
    }
    /// Of "\nestcell", "\nestrow" and the row definitions in "{\*\nesttableprops …}".
    int nestedDepth() { return std::max(2, depth(state().para)); }
    void endCell(int depth);
    void endRow(int depth);
    RowDefinition& rowDefined() { return m_tables.row(m_definedDepth); }
    CellDefinition& cellDefined() { return m_tables.cell(m_definedDepth); }
    void markLeading();
    int listOf(const ParaState& para);
    QTextBlockFormat blockFormat(QTextBlockFormat format, const ParaState& para)
    {
        return paragraphFormat(std::move(format), para, m_styles.find(para.style) != nullptr);
    }

    Tokenizer m_tokens;
    QByteArrayView m_bytes;
    Carried& m_carried;
    PageSetup& m_page;
    const Progress& m_progress;
    ReadResult m_result;

    std::vector<GroupState> m_states{GroupState()};
    std::vector<Group> m_groups;

    int m_documentCodePage = 1252;
    QByteArray m_pendingBytes;
    int m_pendingCodePage = 0;
    int m_skip = 0; ///< characters still to skip after "\uN"

    Paragraph m_paragraph;
    bool m_pageBreakPending = false;
    int m_sectionPending = -1; ///< a section begun by "\sect" that no paragraph or row has begun yet
    NestedTables m_tables{m_result.body.blocks, m_sectionPending};
    int m_definedDepth = 1; ///< of the row whose definition is being read
    BorderTarget m_border = BorderTarget::None;

    // Tables of the document's beginning, being read.
    Font* m_font = nullptr;
    QByteArray m_fontBytes;               ///< of the font's name, not yet decoded
    bool m_fontUnicode = false;           ///< the name has "\uN"
    std::map<int, qsizetype> m_fontIndex; ///< the first font of each number
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;
    ListReader m_lists{m_carried.lists};
    StyleSheet m_styles;
    int m_styleNumber = 0; ///< of the style being read
    bool m_characterStyle = false;
    OldListReader m_oldLists;

    std::optional<Picture> m_picture;
    size_t m_pictureDepth = 0; ///< of the group that holds the picture being read
    PictureData m_pictureData;

    FieldReader m_fields{m_carried.fields};
    SectionReader m_sections{m_carried, m_page};
    bool m_tooDeep = false; ///< a group that is not ignorable stands deeper than `kMaxGroupDepth`
};

ReadResult Reader::run()
{
    Token token = m_tokens.next();
    if (token.kind != TokenKind::Open || m_tokens.next().word != "rtf") {
        m_result.problems << "Файл не является документом RTF.";
        return std::move(m_result);
    }
    m_groups.push_back({token.begin, false, false});
    m_states.push_back(m_states.back());
    bool ended = false;
    constexpr qsizetype kTokensTold = 8192; // the share read is told at every so many
    for (qsizetype tokens = 0; !ended; ++tokens) {
        if (m_progress && tokens % kTokensTold == 0)
            m_progress(static_cast<double>(m_tokens.position()) / std::max<qsizetype>(m_bytes.size(), 1));
        token = m_tokens.next();
        switch (token.kind) {
        case TokenKind::End:
            ended = true;
            break;
        case TokenKind::Open:
            flushBytes();
            openGroup(token);
            ended = m_tooDeep;
            break;
        case TokenKind::Close:
            flushBytes();
            closeGroup(token);
            if (m_groups.empty())
                ended = true;
            break;
        case TokenKind::Word:
        case TokenKind::Binary:
            if (atGroupStart()) {
                m_groups.back().first = false;
                if (token.kind == TokenKind::Word && destinationWord(token.word, token))
                    break;
                if (m_groups.back().ignorable && token.kind == TokenKind::Word) {
                    skipGroup();
                    break;
                }
            }
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            if (token.kind == TokenKind::Binary) {
                if (state().destination == Destination::Picture && m_picture)
                    m_picture->data += token.data;
                break;
            }
            flushBytes();
            word(token);
            break;
        case TokenKind::Symbol:
            if (atGroupStart() && token.word == "*") {
                m_groups.back().ignorable = true;
                break;
            }
            if (!m_groups.empty())
                m_groups.back().first = false;
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            flushBytes();
            symbol(token.word);
            break;
        case TokenKind::Hex:
            if (!m_groups.empty())
                m_groups.back().first = false;
            if (m_skip > 0) {
                --m_skip;
                break;
            }
            hex(static_cast<char>(token.parameter));
            break;
        case TokenKind::Text:
            if (!m_groups.empty())
                m_groups.back().first = false;
            text(token.data);
            break;
        }
    }
    flushBytes();
    if (m_tooDeep) {
        // Read on, its groups would mean what they do not: nothing is read rather than something else.
        m_carried.clear();
        m_page = PageSetup();
        ReadResult refused;
        refused.problems << QString(
                                "Группы вложены глубже %1 уровней: файл не прочитан, чтобы не исказить его.")
                                .arg(kMaxGroupDepth);
        return refused;
    }
    if (!m_groups.empty())
        m_result.problems << "Файл оборван: прочитано то, что в нём было.";
    if (m_tokens.binaryCut())
        m_result.problems << "Двоичные данные рисунка оборваны.";
    if (m_picture)
        finishPicture();
    if (!m_paragraph.runs.isEmpty())
        endParagraph(false);
    m_tables.endAll();
    return std::move(m_result);
}

void Reader::openGroup(const Token& token)
{
    m_skip = 0;
    if (m_states.size() > kMaxGroupDepth) {
        // An ignorable group is skipped at any depth; any other so deep is more than the reader holds.
        Tokenizer ahead = m_tokens;
        if (const Token next = ahead.next(); next.kind == TokenKind::Symbol && next.word == "*")
            skipTokens();
        else
            m_tooDeep = true;
        return;
    }
    m_groups.push_back({token.begin, true, false});
    m_states.push_back(state());
    if (state().destination == Destination::StyleSheet) {
        GroupState& style = state();
        style.destination = Destination::Style;
        style.chars = CharState();
        style.para = ParaState();
        m_styleNumber = 0; // the first style often names no number
        m_characterStyle = false;
    }
}

void Reader::closeGroup(const Token& token)
{
    m_skip = 0;
    if (m_groups.empty())
        return;
    if (m_groups.size() == 1 && !m_paragraph.runs.isEmpty())
        endParagraph(false); // the last paragraph, in the formatting of the document's group
    const Destination closing = state().destination;
    const int field = state().field;
    const int fieldGroup = state().fieldGroup;
    const qsizetype begin = m_groups.back().begin;
    if (closing == Destination::Style)
        defineStyle();
    if (closing == Destination::FontTable && m_font)
        flushFontName();
    // A field that shows nothing keeps a character of its own, in the formatting its result had.
    std::optional<QTextCharFormat> emptyResult;
    if (field >= 0 && field == m_fields.open() && m_fields.resultEmpty())
        emptyResult = charFormat();
    m_groups.pop_back();
    m_states.pop_back();
    if (m_picture && m_groups.size() < m_pictureDepth)
        finishPicture();
    if (closing != state().destination &&
        (closing == Destination::ListTable || closing == Destination::OverrideTable ||
         closing == Destination::StyleSheet)) {
        QByteArray& kept = closing == Destination::ListTable    ? m_carried.lists.table
                           : closing == Destination::StyleSheet ? m_carried.styleSheet
                                                                : m_carried.lists.overrides;
        kept = m_bytes.sliced(begin, token.end - begin).toByteArray();
        if (closing == Destination::StyleSheet) { // what follows has the first style until it says more
            m_styles.applyParagraphStyle(0, state().para);
            state().chars = m_styles.plain(state().para);
        }
    }
    if (closing == Destination::OldList && state().destination != Destination::OldList)
        state().para.oldNumbering = m_oldLists.read();
    if (field >= 0 && field != state().field && field == m_fields.open() && state().field < 0) {
        if (emptyResult) // the end of the field's result
            appendFieldMark(*emptyResult, field);
        m_fields.endResult();
    }
    if (fieldGroup >= 0 && fieldGroup != state().fieldGroup && m_fields.endField(fieldGroup))
        appendFieldMark(charFormat(), fieldGroup);
}

void Reader::skipTokens()
{
    for (int depth = 1; depth > 0;) {
        const Token token = m_tokens.next();
        if (token.kind == TokenKind::End)
            break;
        depth += (token.kind == TokenKind::Open) - (token.kind == TokenKind::Close);
    }
}

void Reader::skipGroup()
{
    skipTokens();
    m_groups.pop_back();
    m_states.pop_back();
}

QByteArray Reader::captureGroup()
{
    // Binary data becomes hexadecimal, and a group that the file does not close is closed.
    qsizetype copied = m_groups.back().begin;
    QByteArray group;
    int depth = 1;
    while (depth > 0) {
        const Token token = m_tokens.next();
        if (token.kind == TokenKind::End)
            break;
        depth += (token.kind == TokenKind::Open) - (token.kind == TokenKind::Close);
        if (token.kind == TokenKind::Binary) {
            group += m_bytes.sliced(copied, token.begin - copied);
            group += ' ' + token.data.toByteArray().toHex() + ' ';
            copied = token.end;
        }
    }
    group += m_bytes.sliced(copied, m_tokens.position() - copied);
    if (depth > 0) {
        // Cut off: a backslash at the end would escape the brace that closes the group.
        qsizetype backslashes = 0;
        while (backslashes < group.size() && group[group.size() - 1 - backslashes] == '\\')
            ++backslashes;
        if (backslashes % 2)
            group.chop(1);
        group += QByteArray(depth, '}');
    }
    m_groups.pop_back();
    m_states.pop_back();
    return group;
}

/// The first word of a group that names what the group holds. True when the group has been dealt with.
bool Reader::destinationWord(QByteArrayView name, const Token& token)
{
    GroupState& current = state();
    if (current.destination == Destination::Style &&
        (name == "s" || name == "cs" || name == "ds" || name == "ts")) {
        if (name == "ds" || name == "ts") {
            skipGroup(); // of sections and tables, which the editor has no use for
            return true;
        }
        m_styleNumber = token.parameter;
        m_characterStyle = name == "cs";
        return true;
    }
    if (name == "stylesheet") {
        current.destination = Destination::StyleSheet;
        return true;
    }
    if (name == "fonttbl") {
        current.destination = Destination::FontTable;
        return true;
    }
    if (name == "colortbl") {
        current.destination = Destination::ColorTable;
        m_colorGiven = false;
        return true;
    }
    if (name == "listtable") {
        current.destination = Destination::ListTable;
        return true;
    }
    if (name == "listoverridetable") {
        current.destination = Destination::OverrideTable;
        return true;
    }
    if (name == "pict") {
        current.destination = Destination::Picture;
        if (m_picture)
            finishPicture(); // a picture within a picture: the outer one ends here
        m_picture = Picture();
        m_picture->kind.clear();
        m_pictureDepth = m_groups.size();
        m_pictureData = PictureData();
        return true;
    }
    if (name == "shppict")
        return true; // its picture is read as any other
    if (name == "nesttableprops") {
        current.nestedRow = true;
        return true;
    }
    if (name == "pn") {
        current.destination = Destination::OldList;
        m_oldLists.begin();
        return true;
    }
    if (name == "pntxta" || name == "pntxtb") {
        if (current.destination != Destination::OldList) {
            skipGroup();
            return true;
        }
        current.destination = Destination::OldListText;
        current.textBefore = name == "pntxtb";
        return true;
    }
    if (name == "pntext") {
        if (current.destination != Destination::Body || current.field >= 0) {
            skipGroup();
            return true;
        }
        current.destination = Destination::OldListLabel;
        return true;
    }
    if (name == "upr") {
        current.destination = Destination::Unicode;
        return true;
    }
    if (name == "ud") {
        current.destination = Destination::Body;
        return true;
    }
    if (name == "fldinst") {
        m_fields.instruction(captureGroup());
        return true;
    }
    if (name == "fldrslt") {
        if (const int field = m_fields.beginResult(); field >= 0)
            current.field = field;
        return true;
    }
    if (name == "field") {
        if (current.destination == Destination::Body && m_fields.open() < 0) {
            current.fieldGroup = m_fields.begin();
        } else if (current.destination == Destination::Body) {
            appendObject(captureGroup()); // a field within the result of another stands as the group it is
        } else {
            skipGroup();
        }
        return true;
    }
    static const QByteArrayView kDocumentGroups[] = {"info", "background"};
    static const QByteArrayView kSectionGroups[] = {"header", "headerl", "headerr", "headerf",
                                                    "footer", "footerl", "footerr", "footerf"};
    const bool ofSection = std::ranges::find(kSectionGroups, name) != std::end(kSectionGroups);
    if (ofSection || std::ranges::find(kDocumentGroups, name) != std::end(kDocumentGroups)) {
        if (current.destination != Destination::Body || current.field >= 0)
            skipGroup();
        else if (ofSection && !m_carried.sections.isEmpty())
            m_carried.sections.back().groups << captureGroup();
        else
            m_carried.groups << captureGroup();
        return true;
    }
    static const QByteArrayView kInlineGroups[] = {
        "object",    "footnote", "shp", "annotation", "atnid", "atnauthor", "atndate", "atnref",
        "atrfstart", "atrfend",  "do",  "shpgrp",     "chatn", "bkmkstart", "bkmkend",
    };
    if (std::ranges::find(kInlineGroups, name) != std::end(kInlineGroups)) {
        if (current.destination != Destination::Body)
            skipGroup();
        else
            appendObject(captureGroup());
        return true;
    }
    if (isSkippedDestination(name)) {
        skipGroup();
        return true;
    }
    return false;
}

void Reader::word(const Token& token)
{
    const QByteArrayView name = token.word;
    const Destination destination = state().destination;
    switch (destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        if (name == "u" && m_font) {
            flushFontName();
            m_font->name += QChar(static_cast<char16_t>(token.parameter));
            m_fontUnicode = true;
            m_skip = state().unicodeSkip;
        } else if (name == "f") {
            if (m_font)
                finishFontName(); // the one before had no ";"
            m_carried.fonts.push_back(Font());
            m_font = &m_carried.fonts.back();
            m_font->number = token.parameter;
            m_fontIndex.try_emplace(token.parameter, m_carried.fonts.size() - 1);
        } else if (m_font && name == "fcharset") {
            m_font->charset = token.parameter;
        } else if (m_font && name == "fprq") {
            m_font->pitch = token.parameter;
        } else if (m_font && name == "cpg") {
            m_font->codePage = token.parameter;
        } else if (m_font && name.startsWith("f") && name.size() > 3 && m_font->name.isEmpty()) {
            static const QByteArrayView kFamilies[] = {"fnil",    "froman", "fswiss", "fmodern",
                                                       "fscript", "fdecor", "ftech",  "fbidi"};
            if (std::ranges::find(kFamilies, name) != std::end(kFamilies))
                m_font->family = name.toByteArray();
        }
        return;
    case Destination::ColorTable:
        colorTableWord(name, token);
        return;
    case Destination::ListTable:
        m_lists.tableWord(name, token.parameter);
        return;
    case Destination::OverrideTable:
        m_lists.overrideWord(name, token.parameter);
        return;
    case Destination::Picture:
        if (m_picture)
            readPictureWord(*m_picture, name, token.parameter, token.hasParameter);
        return;
    case Destination::OldList:
        m_oldLists.word(name, token.parameter);
        return;
    case Destination::OldListText:
    case Destination::OldListLabel:
        charWord(name, token); // the font, whose code page the text has
        return;
    case Destination::Unicode:
    case Destination::StyleSheet:
        return;
    case Destination::Style:
        if (name == "s" || name == "cs") {
            m_styleNumber = token.parameter;
            m_characterStyle = name == "cs";
        } else if (!paraWord(name, token)) {
            charWord(name, token);
        }
        return;
    case Destination::Body:
        break;
    }
    if (name == "field" || name == "fldlock" || name == "flddirty" || name == "fldedit" ||
        name == "fldpriv") {
        if (name != "field")
            m_fields.word(keptWord(name, token).toLatin1());
        return;
    }
    // The words of the other scripts, of which some writers give every run a dozen, are a run's alone.
    if (isScriptWord(name)) {
        charWord(name, token);
        return;
    }
    if (documentWord(name, token) || tableWord(name, token) || borderWord(name, token) ||
        paraWord(name, token) || charWord(name, token))
        return;
    special(name);
    if (name == "u") {
        appendText(QString(QChar(static_cast<char16_t>(token.parameter))));
        m_skip = state().unicodeSkip;
    } else if (name == "uc") {
        state().unicodeSkip = std::clamp(token.parameter, 0, 10);
    }
}

bool Reader::documentWord(QByteArrayView name, const Token& token)
{
    const int value = token.parameter;
    if (name == "ansi") {
        m_documentCodePage = 1252;
    } else if (name == "mac") {
        m_documentCodePage = 10000;
    } else if (name == "pc") {
        m_documentCodePage = 437;
    } else if (name == "pca") {
        m_documentCodePage = 850;
    } else if (name == "ansicpg") {
        m_documentCodePage = value > 0 ? value : 1252;
    } else if (name == "deff") {
        m_carried.defaultFont = value;
    } else if (name == "deflang") {
        m_carried.defaultLanguage = value;
    } else if (m_sections.word(name, value, token.hasParameter)) {
    } else if (isDocumentWord(name) || isScriptDocumentWord(name)) {
        if (!m_carried.documentWords.contains(keptWord(name, token).toLatin1()))
            m_carried.documentWords += keptWord(name, token).toLatin1();
    } else if (name == "rtf") {
    } else {
        return false;
    }
    return true;
}

bool Reader::charWord(QByteArrayView name, const Token& token)
{
    CharState& chars = state().chars;
    const bool on = !token.hasParameter || token.parameter != 0;
    const int value = token.parameter;
    if (name == "plain") {
        chars = m_styles.plain(state().para);
    } else if (name == "f") {
        chars.font = value;
        chars.provenance.setOwn(StyleFont);
        addScriptWord(chars.scripts, ScriptWord(name, token));
    } else if (name == "fs") {
        chars.halfPoints = token.hasParameter && value > 0 ? std::min(value, 3276) : 24;
        chars.provenance.setOwn(StyleSize);
        addScriptWord(chars.scripts, ScriptWord("fs", chars.halfPoints));
    } else if (isScriptWord(name)) {
        addScriptWord(chars.scripts, ScriptWord(name, token));
    } else if (name == "b") {
        chars.bold = on;
        chars.provenance.setOwn(StyleBold);
        addScriptWord(chars.scripts, on ? "\\b" : "\\b0");
    } else if (name == "i") {
        chars.italic = on;
        chars.provenance.setOwn(StyleItalic);
        addScriptWord(chars.scripts, on ? "\\i" : "\\i0");
    } else if (name == "strike") {
        chars.strike = on;
        chars.provenance.setOwn(StyleStrike);
    } else if (name == "v") {
        chars.hidden = on;
        chars.provenance.setOwn(StyleHidden);
    } else if (name == "ulnone") {
        chars.underline.clear();
        chars.provenance.setOwn(StyleUnderline);
    } else if (isUnderlineWord(name)) {
        chars.underline = on ? name.toByteArray() : QByteArray();
        chars.provenance.setOwn(StyleUnderline);
    } else if (name == "super") {
        chars.vertical = 1;
        chars.provenance.setOwn(StyleVertical);
    } else if (name == "sub") {
        chars.vertical = 2;
        chars.provenance.setOwn(StyleVertical);
    } else if (name == "nosupersub") {
        chars.vertical = 0;
        chars.provenance.setOwn(StyleVertical);
    } else if (name == "cf") {
        chars.color = value;
        chars.provenance.setOwn(StyleColor);
    } else if (name == "highlight" || name == "cb" || name == "chcbpat") {
        chars.background = value;
        chars.provenance.setOwn(StyleBackground);
    } else if (name == "lang") {
        chars.language = value;
        chars.provenance.setOwn(StyleLanguage);
        addScriptWord(chars.scripts, ScriptWord(name, token));
    } else if (name == "caps") {
        chars.caps = on ? 1 : 0;
        chars.provenance.setOwn(StyleCaps);
    } else if (name == "scaps") {
        chars.caps = on ? 2 : 0;
        chars.provenance.setOwn(StyleCaps);
    } else if (name == "expndtw") {
        chars.spacing = value;
        chars.provenance.setOwn(StyleSpacing);
    } else if (name == "expnd") {
        chars.spacing = value * 5; // quarter points
        chars.provenance.setOwn(StyleSpacing);
    } else if (name == "cs") {
        m_styles.applyCharacterStyle(value, chars);
    } else if (isRunWord(name)) {
        const QByteArray kept = keptWord(name, token).toLatin1();
        if (!chars.words.contains(kept))
            chars.words += kept;
    } else {
        return false;
    }
    return true;
}

bool Reader::paraWord(QByteArrayView name, const Token& token)
{
    ParaState& para = state().para;
    const int value = token.parameter;
    if (name == "pard") {
        if (!m_paragraph.runs.isEmpty())
            markLeading();
        para = ParaState();
        if (m_styles.find(0)) {
            m_styles.applyParagraphStyle(0, para); // a paragraph of no style has the first
            m_styles.restyle(state().chars, para);
        }
        m_border = BorderTarget::None;
    } else if (name == "intbl") {
        para.inTable = true;
    } else if (name == "itap") {
        para.nesting = std::clamp(value, 0, kMaxTableDepth);
    } else if (name == "ql") {
        para.alignment = Qt::AlignLeft;
        para.provenance.setOwn(StyleAlignment);
    } else if (name == "qc") {
        para.alignment = Qt::AlignHCenter;
        para.provenance.setOwn(StyleAlignment);
    } else if (name == "qr") {
        para.alignment = Qt::AlignRight;
        para.provenance.setOwn(StyleAlignment);
    } else if (name == "qj" || name == "qd") {
        para.alignment = Qt::AlignJustify;
        para.provenance.setOwn(StyleAlignment);
    } else if (name == "li" || name == "lin") {
        para.left = value;
        para.provenance.setOwn(StyleLeft);
    } else if (name == "ri" || name == "rin") {
        para.right = value;
        para.provenance.setOwn(StyleRight);
    } else if (name == "fi") {
        para.first = value;
        para.provenance.setOwn(StyleFirst);
    } else if (name == "sb") {
        para.before = value;
        para.provenance.setOwn(StyleBefore);
    } else if (name == "sa") {
        para.after = value;
        para.provenance.setOwn(StyleAfter);
    } else if (name == "sl") {
        para.line = value;
        para.provenance.setOwn(StyleLine);
    } else if (name == "slmult") {
        para.lineMultiple = value != 0;
        para.provenance.setOwn(StyleLine);
    } else if (name == "pagebb") {
        para.breakBefore = token.parameter != 0 || !token.hasParameter;
        para.provenance.setOwn(StyleBreak);
    } else if (name == "rtlpar" || name == "ltrpar") {
        para.rightToLeft = name == "rtlpar";
        para.provenance.setOwn(StyleDirection);
    } else if (name == "tqr" || name == "tqc" || name == "tqdec") {
        para.pendingTab.type = name == "tqr"   ? QTextOption::RightTab
                               : name == "tqc" ? QTextOption::CenterTab
                                               : QTextOption::DelimiterTab;
    } else if (name.startsWith("tl") && name.size() > 3 && name.size() <= 5) {
        para.pendingTab.leader = name.toByteArray();
    } else if (name == "tx" || name == "tb") {
        para.pendingTab.position = value;
        para.addTab(para.pendingTab);
        para.pendingTab = Tab();
        para.provenance.setOwn(StyleTabs);
    } else if (name == "ls") {
        para.listOverride = value;
    } else if (name == "ilvl") {
        para.listLevel = std::clamp(value, 0, 8);
    } else if (name == "s") {
        m_styles.applyParagraphStyle(value, para);
        m_styles.restyle(state().chars, para);
    } else if (isParagraphWord(name)) {
        addParagraphWord(keptWord(name, token).toLatin1(), name.startsWith("brdr"));
        if (name == "brdrt" || name == "brdrb" || name == "brdrl" || name == "brdrr" || name == "box" ||
            name == "brdrbtw" || name == "brdrbar")
            m_border = BorderTarget::Paragraph;
    } else {
        return false;
    }
    return true;
}

bool Reader::tableWord(QByteArrayView name, const Token& token)
{
    const int value = token.parameter;
    if (name == "trowd") {
        m_definedDepth = state().nestedRow ? nestedDepth() : std::max(1, depth(state().para));
        if (m_definedDepth == 1 && !m_paragraph.runs.isEmpty() && !m_tables.open(1))
            markLeading();
        rowDefined() = RowDefinition();
        cellDefined() = CellDefinition();
        m_border = BorderTarget::None;
    } else if (name == "trleft") {
        rowDefined().left = std::clamp(value, -kFarthestEdge, kFarthestEdge / 2);
    } else if (name == "trgaph") {
        rowDefined().gap = value;
        rowDefined().words += keptWord(name, token);
    } else if (name == "cellx") {
        cellDefined().right = std::clamp(value, -kFarthestEdge, kFarthestEdge);
        rowDefined().cells << cellDefined();
        cellDefined() = CellDefinition();
        m_border = BorderTarget::None;
    } else if (name == "clbrdrt" || name == "clbrdrl" || name == "clbrdrb" || name == "clbrdrr") {
        const int side = name == "clbrdrt" ? 0 : name == "clbrdrl" ? 1 : name == "clbrdrb" ? 2 : 3;
        cellDefined().borders[side].clear();
        cellDefined().borderOrder.removeOne(side);
        cellDefined().borderOrder << side;
        m_border = static_cast<BorderTarget>(static_cast<int>(BorderTarget::CellTop) + side);
    } else if (name == "clcbpat") {
        cellDefined().shading =
            value > 0 && value < m_carried.colors.size() ? m_carried.colors[value] : QColor();
    } else if (name == "clvertalt" || name == "clvertalc" || name == "clvertalb") {
        cellDefined().verticalAlignment = name == "clvertalt"   ? Qt::AlignTop
                                          : name == "clvertalc" ? Qt::AlignVCenter
                                                                : Qt::AlignBottom;
    } else if (name == "clmgf") {
        cellDefined().mergeFirst = true;
    } else if (name == "clmrg") {
        cellDefined().merged = true;
    } else if (name == "clvmgf") {
        cellDefined().verticalFirst = true;
    } else if (name == "clvmrg") {
        cellDefined().verticallyMerged = true;
    } else if (name.startsWith("cl") && name != "cell" && name != "clshdrawnil") {
        cellDefined().words += keptWord(name, token);
        m_border = name == "cldgll" || name == "cldglu" ? BorderTarget::CellWords : BorderTarget::None;
    } else if (isRowWord(name)) {
        rowDefined().words += keptWord(name, token);
        m_border = name.startsWith("trbrdr") ? BorderTarget::Row : BorderTarget::None;
    } else if (name == "cell") {
        endCell(1);
    } else if (name == "nestcell") {
        endCell(nestedDepth());
    } else if (name == "row") {
        endRow(1);
    } else if (name == "nestrow") {
        endRow(nestedDepth());
    } else if (name == "clshdrawnil") {
    } else {
        return false;
    }
    return true;
}

bool Reader::borderWord(QByteArrayView name, const Token& token)
{
    if (!(name.startsWith("brdr") && !isParagraphBorderSide(name)) && name != "brsp")
        return false;
    const QString kept = keptWord(name, token);
    switch (m_border) {
    case BorderTarget::None:
        break;
    case BorderTarget::Paragraph:
        addParagraphWord(kept.toLatin1(), true);
        break;
    case BorderTarget::Row:
        rowDefined().words += kept;
        break;
    case BorderTarget::CellWords:
        cellDefined().words += kept;
        break;
    default:
        cellDefined().borders[static_cast<int>(m_border) - static_cast<int>(BorderTarget::CellTop)] += kept;
    }
    return true;
}

void Reader::addParagraphWord(const QByteArray& kept, bool repeated)
{
    ParaState& para = state().para;
    if (repeated || !para.words.contains(kept))
        para.words += kept;
    if (repeated || !para.ownWords.contains(kept))
        para.ownWords += kept;
    para.provenance.setOwn(StyleWords);
}

void Reader::symbol(QByteArrayView name)
{
    if (state().destination == Destination::FontTable || state().destination == Destination::ColorTable)
        return;
    if (name == "\\" || name == "{" || name == "}") {
        text(name);
        return;
    }
    if (state().destination != Destination::Body)
        return;
    if (name == "~")
        appendText(QString(QChar(0x00A0)));
    else if (name == "-")
        appendText(QString(QChar(0x00AD)));
    else if (name == "_")
        appendText(QString(QChar(0x2011)));
    else if (name == "par")
        endParagraph();
    else if (name == "\t")
        appendText("\t");
}

/// Words that stand for a character or end something.
void Reader::special(QByteArrayView name)
{
    static const std::pair<QByteArrayView, char16_t> kCharacters[] = {
        {"tab", u'\t'},        {"line", 0x2028},    {"emdash", 0x2014},  {"endash", 0x2013},
        {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C},
        {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
        {"zwj", 0x200D},       {"zwnj", 0x200C},    {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
        {"zwbo", 0x200B},      {"zwnbo", 0xFEFF},   {"lbr", 0x2028},
    };
    for (const auto& [word, character] : kCharacters) {
        if (name == word) {
            appendText(QString(QChar(character)));
            return;
        }
    }
    if (name == "par") {
        endParagraph();
    } else if (name == "sect") {
        endParagraph();
        m_sectionPending = m_sections.begin();
    } else if (name == "chftn") {
        appendObject("{\\chftn}"); // the number of the footnote that follows
    } else if (name == "page") {
        m_pageBreakPending = true; // before the next text, which begins a paragraph of its own
    }
}

void Reader::text(QByteArrayView bytes)
{
    if (m_skip > 0) { // the stand-in of a "\uN", in a font's name as in the text
        const qsizetype skipped = std::min<qsizetype>(m_skip, bytes.size());
        m_skip -= static_cast<int>(skipped);
        bytes = bytes.sliced(skipped);
        if (bytes.isEmpty())
            return;
    }
    const Destination destination = state().destination;
    if (destination == Destination::Picture) {
        if (m_picture)
            m_pictureData.add(*m_picture, bytes);
        return;
    }
    if (destination == Destination::FontTable) {
        fontTableText(bytes);
        return;
    }
    if (destination == Destination::ColorTable) {
        for (const char c : bytes) {
            if (c == ';') {
                m_carried.colors << (m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorGiven = false;
            }
        }
        return;
    }
    if (destination == Destination::OldListText || destination == Destination::OldListLabel) {
        oldListText(bytes);
        return;
    }
    if (destination != Destination::Body)
        return;
    const int page = codePage();
    if (!m_pendingBytes.isEmpty() && page != m_pendingCodePage)
        flushBytes();
    m_pendingCodePage = page;
    m_pendingBytes += bytes;
}

void Reader::hex(char byte)
{
    const Destination destination = state().destination;
    if (destination == Destination::Picture) {
        if (m_picture)
            m_picture->data += byte; // odd, but some writers escape picture bytes
        return;
    }
    if (destination == Destination::FontTable) {
        fontTableText(QByteArrayView(&byte, 1));
        return;
    }
    if (destination == Destination::OldListText || destination == Destination::OldListLabel) {
        oldListText(QByteArrayView(&byte, 1));
        return;
    }
    if (destination != Destination::Body)
        return;
    const int page = codePage();
    if (!m_pendingBytes.isEmpty() && page != m_pendingCodePage)
        flushBytes();
    m_pendingCodePage = page;
    m_pendingBytes += byte;
}

void Reader::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    const QByteArray bytes = std::exchange(m_pendingBytes, QByteArray());
    appendText(decodeText(bytes, m_pendingCodePage));
}

int Reader::codePage()
{
    const int number = state().chars.font >= 0 ? state().chars.font : m_carried.defaultFont;
    const Font* font = fontNumbered(number);
    return font ? fontCodePage(*font, m_documentCodePage) : m_documentCodePage;
}

void Reader::fontTableText(QByteArrayView bytes)
{
    if (!m_font)
        return;
    const qsizetype end = bytes.indexOf(';');
    m_fontBytes += bytes.first(end < 0 ? bytes.size() : end);
    if (end >= 0)
        finishFontName();
}

void Reader::flushFontName()
{
    if (m_fontBytes.isEmpty())
        return;
    const int page = m_font->codePage > 0 ? m_font->codePage : codePageOfCharset(m_font->charset);
    m_font->name += decodeText(m_fontBytes, page > 0 && page != kSymbolCodePage ? page : m_documentCodePage);
    m_font->nameBytes += std::exchange(m_fontBytes, QByteArray());
}

void Reader::finishFontName()
{
    flushFontName();
    m_font->name = m_font->name.trimmed();
    m_font->nameBytes = m_fontUnicode ? QByteArray() : m_font->nameBytes.trimmed();
    m_fontUnicode = false;
    m_font = nullptr;
}

void Reader::oldListText(QByteArrayView bytes)
{
    const QString text = decodeText(bytes, codePage());
    if (state().destination == Destination::OldListLabel)
        m_oldLists.label(text);
    else
        m_oldLists.text(state().textBefore, text);
}

void Reader::colorTableWord(QByteArrayView name, const Token& token)
{
    const int value = std::clamp(token.parameter, 0, 255);
    if (name == "red")
        m_red = value;
    else if (name == "green")
        m_green = value;
    else if (name == "blue")
        m_blue = value;
    else
        return;
    m_colorGiven = true;
}

QString Reader::keptWord(QByteArrayView name, const Token& token)
{
    QString kept = '\\' + QString::fromLatin1(name);
    if (!token.hasParameter)
        return kept;
    if (takesColor(name)) {
        const int index = token.parameter;
        if (index <= 0 || index >= m_carried.colors.size() || !m_carried.colors[index].isValid())
            return QString();
        return kept + m_carried.colors[index].name();
    }
    return kept + QString::number(token.parameter);
}

void Reader::defineStyle()
{
    const GroupState& style = state();
    m_styles.define(m_styleNumber, {style.chars, style.para, m_characterStyle});
    CarriedStyle carried{blockFormat(QTextBlockFormat(), style.para), charFormat(style.chars),
                         m_characterStyle};
    carried.paragraph.clearProperty(FromStyle);
    carried.characters.clearProperty(FromStyle);
    if (style.chars.font < 0) {
        carried.characters.clearProperty(FontNumber); // a style that names no font leaves it as it is
        carried.characters.clearProperty(QTextFormat::FontFamilies);
    }
    m_carried.styles.insert(m_styleNumber, carried);
}

QTextCharFormat Reader::charFormat()
{
    QTextCharFormat format = charFormat(state().chars);
    if (state().field >= 0)
        format.setProperty(FieldIndex, state().field);
    if (const unsigned styled = state().chars.provenance.styled(StyleCharacters);
        styled && m_styles.find(state().para.style))
        format.setProperty(FromStyle, static_cast<int>(styled));
    return format;
}

QTextCharFormat Reader::charFormat(const CharState& chars)
{
    QTextCharFormat format;
    const int number = chars.font >= 0 ? chars.font : m_carried.defaultFont;
    if (const Font* font = fontNumbered(number))
        format.setFontFamilies({font->name});
    format.setProperty(FontNumber, number);
    if (chars.characterStyle >= 0)
        format.setProperty(StyleNumber, chars.characterStyle);
    format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontStrikeOut(chars.strike);
    if (!chars.underline.isEmpty()) {
        format.setFontUnderline(true);
        format.setUnderlineStyle(underlineStyle(chars.underline));
        if (chars.underline != "ul")
            format.setProperty(RunWords, QString::fromLatin1('\\' + chars.underline));
    }
    if (chars.vertical == 1)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (chars.vertical == 2)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (chars.color > 0 && chars.color < m_carried.colors.size() && m_carried.colors[chars.color].isValid())
        format.setForeground(m_carried.colors[chars.color]);
    if (chars.background > 0 && chars.background < m_carried.colors.size() &&
        m_carried.colors[chars.background].isValid())
        format.setBackground(m_carried.colors[chars.background]);
    if (chars.language >= 0)
        format.setProperty(Language, chars.language);
    if (chars.hidden)
        format.setProperty(Hidden, true);
    if (chars.caps)
        format.setFontCapitalization(chars.caps == 1 ? QFont::AllUppercase : QFont::SmallCaps);
    if (chars.spacing) {
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(pixels(chars.spacing));
    }
    if (!chars.words.isEmpty())
        format.setProperty(RunWords, format.stringProperty(RunWords) + QString::fromLatin1(chars.words));
    if (namesOtherScripts(chars.scripts))
        format.setProperty(ScriptWords, QString::fromLatin1(chars.scripts));
    return format;
}

void Reader::appendText(const QString& text)
{
    if (state().destination != Destination::Body || text.isEmpty())
        return;
    appendRun(text, charFormat());
}

void Reader::appendRun(const QString& text, const QTextCharFormat& format)
{
    if (std::exchange(m_pageBreakPending, false)) {
        if (!m_paragraph.runs.isEmpty())
            endParagraph();
        m_paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    if (format.hasProperty(FieldIndex))
        m_fields.added(format.intProperty(FieldIndex));
    QList<Run>& runs = m_paragraph.runs;
    const bool object = text == QString(QChar::ObjectReplacementCharacter);
    if (!object && !runs.isEmpty() && runs.back().format == format &&
        runs.back().text != QChar::ObjectReplacementCharacter)
        runs.back().text += text;
    else
        runs.push_back({text, format});
}

void Reader::appendObject(const QByteArray& rtf)
{
    QTextCharFormat format = charFormat();
    format.setObjectType(kCarriedObjectType);
    format.setProperty(ObjectIndex, static_cast<int>(m_carried.objects.size()));
    m_carried.objects << rtf;
    appendRun(QString(QChar::ObjectReplacementCharacter), format);
}

void Reader::appendFieldMark(QTextCharFormat format, int field)
{
    format.setObjectType(kCarriedObjectType);
    format.setProperty(FieldIndex, field);
    appendRun(QString(QChar::ObjectReplacementCharacter), format);
}

void Reader::markLeading()
{
    for (Run& run : m_paragraph.runs)
        run.format.setProperty(Leading, true);
}

int Reader::listOf(const ParaState& para)
{
    // Programs that write both kinds of numbering may name an override that their tables lack: the old
    // numbering then stands.
    const OldNumbering* old = para.oldNumbering ? &*para.oldNumbering : nullptr;
    if (para.listOverride > 0 && (!old || m_lists.knows(para.listOverride))) {
        m_oldLists.paragraphEnds(nullptr, m_result.body.lists);
        return m_lists.listOf(para.listOverride, para.listLevel, m_result.body.lists);
    }
    return m_oldLists.paragraphEnds(old, m_result.body.lists);
}

void Reader::endParagraph(bool terminated)
{
    const ParaState& para = state().para;
    Paragraph done = std::exchange(m_paragraph, Paragraph());
    done.format = blockFormat(done.format, para);
    done.list = listOf(para);
    done.terminated = terminated;
    done.mark = charFormat();
    done.mark.clearProperty(FieldIndex);
    // A paragraph of nothing but a page break ("{\page }\par") stays on the page before it, and the next
    // paragraph begins the new page; a break after the paragraph's text ("…\page\par") leaves the
    // paragraph's end on the new page, an empty line of its format there.
    const bool breakOnly = m_pageBreakPending && done.runs.isEmpty();
    std::optional<Paragraph> rest;
    if (m_pageBreakPending && !breakOnly && terminated && depth(para) == 0) {
        rest.emplace().format = done.format;
        rest->format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        rest->mark = done.mark;
        m_pageBreakPending = false;
    }
    m_tables.add(std::move(done), depth(para));
    if (rest)
        m_tables.add(std::move(*rest), 0);
    if (breakOnly)
        m_paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    m_pageBreakPending = m_pageBreakPending && !breakOnly;
}

void Reader::endCell(int depth)
{
    ParaState& para = state().para;
    const ParaState kept = para;
    para.inTable = true;
    para.nesting = depth;
    endParagraph(true);
    para.inTable = kept.inTable;
    para.nesting = kept.nesting;
    m_tables.endCell(depth);
}

void Reader::endRow(int depth)
{
    // What stands after the last cell but shows nothing, such as a bookmark, belongs to that cell: a cell of
    // its own would widen the row.
    const bool carriedOnly = std::ranges::all_of(m_paragraph.runs, [](const Run& run) {
        return run.format.objectType() == kCarriedObjectType && run.format.hasProperty(ObjectIndex);
    });
    if (!m_paragraph.runs.isEmpty() && carriedOnly && m_tables.addToLastCell(m_paragraph.runs, depth))
        m_paragraph.runs.clear();
    if (!m_paragraph.runs.isEmpty())
        endCell(depth);
    m_tables.endRow(depth);
}

void Reader::finishPicture()
{
    Picture picture = std::move(*m_picture);
    m_picture.reset();
    if (picture.kind.isEmpty())
        picture.kind = "wmetafile"; // what RTF takes when no kind is named
    const int index = static_cast<int>(m_carried.pictures.size());
    m_carried.pictures << picture;
    QTextImageFormat format;
    static_cast<QTextCharFormat&>(format) = charFormat();
    format.setObjectType(QTextFormat::ImageObject);
    format.setName(QString("rtf-picture:%1").arg(index));
    const QSizeF size = pictureSize(picture);
    format.setWidth(size.width());
    format.setHeight(size.height());
    format.setProperty(PictureIndex, index);
    appendRun(QString(QChar::ObjectReplacementCharacter), format);
}

} // namespace

ReadResult read(QByteArrayView bytes, Carried& carried, PageSetup& page, const Progress& progress)
{
    return Reader(bytes, carried, page, progress).run();
}

} // namespace rtf
