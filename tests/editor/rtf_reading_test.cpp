// What the reader makes of RTF: the text document, and what it carries beside it.

#include "editor/rtf/rtf_document.h"
#include "support/testing.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QtEndian>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Wraps a body in the header that the tests below rely on: code page 1251, font 0 Times New Roman
// as the default, font 1 Arial. A stylesheet, list table or footer placed at the start of the body
// therefore stands where RTF expects it, after the font and colour tables.
QByteArray document(const QByteArray& body)
{
    // The colour table opens with an empty entry, the automatic colour 0, so "\cf1" is red and
    // "\cf2" or "\highlight2" blue.
    return R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\froman\fcharset204 Times New Roman;}{\f1\fswiss\fcharset0 Arial;}})"
           R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})" +
           body + "}";
}

/// The character format at the first occurrence of the text.
QTextCharFormat formatOf(const QTextDocument& text, const QString& what)
{
    // The search ignores case and matches inside words, so the word looked for must not occur
    // earlier as part of another one.
    QTextCursor cursor = text.find(what);
    // An ASSERT cannot stand in a function that returns a value. A missing text is recorded as a
    // failure, and the null cursor then gives an empty format.
    EXPECT_FALSE(cursor.isNull()) << what.toStdString();
    // A cursor's format is that of the character before it, so the cursor goes behind the first
    // letter. At the start of the match it would tell the format of the space before the word.
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

// The paragraph format at the first occurrence of the text. A text that is not found gives a null
// cursor and with it the default format, so a check that expects a default value also passes where
// the text is missing.
QTextBlockFormat blockOf(const QTextDocument& text, const QString& what)
{
    return text.find(what).block().blockFormat();
}

// Looks through the direct children of the root frame, so a table within a cell is not found here:
// it is a child frame of the table around it. Gives null where there is none, which the callers
// check before they use it.
QTextTable* firstTable(const QTextDocument& text)
{
    for (QTextFrame* frame : text.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

// PNG keeps pixels exactly, so a test can compare both the bytes carried through a save and the
// colour of a decoded pixel.
QByteArray png(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer need not be opened first: the image writer opens a closed device for writing.
    image.save(&buffer, "PNG");
    return bytes;
}

/// A bottom-up 24-bit bitmap without its file header, one colour.
QByteArray dib(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    QByteArray file;
    QBuffer buffer(&file);
    image.save(&buffer, "BMP");
    // A BMP file starts with a 14-byte file header. What follows begins with the bitmap's info
    // header, which is the form that both "\dibitmap" and a metafile's bitmap record hold.
    return file.mid(14);
}

TEST(RtfReading, CharacterFormatting)
{
    RtfDocument rtf;
    // Load returns the problems it met, so an empty list means that the whole text was read. Every
    // formatting word stands in a group of its own, and the closing brace ends it before the next
    // word of the text.
    EXPECT_THAT(
        rtf.load(document(R"(\pard\plain\f0\fs28 big {\b bold} {\i italic} {\ul under} {\uldb twice} )"
                          R"({\strike struck} {\super up} {\sub down} {\cf1 red} {\highlight2 marked} )"
                          R"({\lang1033 english} {\f1 arial} {\v hidden} {\up6 raised}\par)")),
        IsEmpty());
    const QTextDocument& text = rtf.text();
    EXPECT_EQ(text.toPlainText(),
              "big bold italic under twice struck up down red marked english arial hidden raised");
    // RTF counts font sizes in half points: "\fs28" is 14 points.
    EXPECT_EQ(formatOf(text, "big").fontPointSize(), 14);
    EXPECT_EQ(formatOf(text, "big").fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(formatOf(text, "bold").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(text, "big").fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatOf(text, "italic").fontItalic());
    EXPECT_TRUE(formatOf(text, "under").fontUnderline());
    EXPECT_TRUE(formatOf(text, "twice").fontUnderline());
    EXPECT_TRUE(formatOf(text, "struck").fontStrikeOut());
    EXPECT_EQ(formatOf(text, "up").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(text, "down").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(text, "red").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(text, "marked").background().color(), QColor(0, 0, 255));
    EXPECT_EQ(formatOf(text, "english").intProperty(rtf::Language), 1033);
    EXPECT_EQ(formatOf(text, "arial").fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_TRUE(formatOf(text, "hidden").boolProperty(rtf::Hidden));

    // And each of them is written back.
    const QByteArray saved = rtf.save();
    for (const char* word : {"\\fs28", "\\b ", "\\i ", "\\ul ", "\\uldb", "\\strike", "\\super", "\\sub",
                             "\\cf1", "\\highlight2", "\\lang1033", "\\f1", "\\v ", "\\up6"})
        EXPECT_THAT(saved.toStdString(), HasSubstr(word));
}

TEST(RtfReading, ParagraphFormatting)
{
    RtfDocument rtf;
    // The three paragraphs cover relative line spacing with indents, tab stops, and exact line
    // spacing with a page break in the middle of a paragraph.
    rtf.load(document(R"(\pard\qc\li567\ri283\fi-283\sb120\sa240\sl360\slmult1 centred\par)"
                      R"(\pard\qj\keepn\tqr\tldot\tx5000\tx7000 justified\tab tab\par)"
                      R"(\pard\qr\sl-300\slmult0 right\page next\par)"));
    const QTextDocument& text = rtf.text();
    const QTextBlockFormat centred = blockOf(text, "centred");
    EXPECT_EQ(centred.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The margins are turned back into twips, the unit of the file, so that they can be compared
    // with the very numbers written there.
    EXPECT_EQ(rtf::twips(centred.leftMargin()), 567);
    EXPECT_EQ(rtf::twips(centred.rightMargin()), 283);
    EXPECT_EQ(rtf::twips(centred.textIndent()), -283);
    EXPECT_EQ(rtf::twips(centred.topMargin()), 120);
    EXPECT_EQ(rtf::twips(centred.bottomMargin()), 240);
    EXPECT_EQ(centred.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    // With "\slmult1" the spacing is in 240ths of a line: 360 / 240 is 1.5 lines, which Qt holds
    // as 150 percent.
    EXPECT_EQ(centred.lineHeight(), 150);

    const QTextBlockFormat justified = blockOf(text, "justified");
    EXPECT_EQ(justified.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    ASSERT_EQ(justified.tabPositions().size(), 2);
    // "\tqr" and "\tldot" belong to the next "\tx" and not to those after it: the stop at 5000 is
    // a right tab with dots, the one at 7000 a plain left tab.
    EXPECT_EQ(justified.tabPositions()[0].type, QTextOption::RightTab);
    EXPECT_EQ(rtf::twips(justified.tabPositions()[1].position), 7000);
    // A negative "\sl" asks for exactly that height, here 300 twips; a positive one would be the
    // least height.
    EXPECT_EQ(blockOf(text, "right").lineHeightType(), QTextBlockFormat::FixedHeight);
    // "\page" stands inside the paragraph, so the reader splits it there: "next" becomes a
    // paragraph that begins a page, "right" keeps none of the break, and the save writes the break
    // as "\pagebb".
    EXPECT_TRUE(blockOf(text, "next").pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_FALSE(blockOf(text, "right").pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);

    const QByteArray saved = rtf.save();
    for (const char* words : {"\\qc\\li567\\ri283\\fi-283\\sb120\\sa240\\sl360\\slmult1",
                              "\\tqr\\tldot\\tx5000\\tx7000", "\\keepn", "\\sl-300\\slmult0", "\\pagebb"})
        EXPECT_THAT(saved.toStdString(), HasSubstr(words));
}

TEST(RtfReading, BulletsAndNumbersFromEitherKindOfList)
{
    RtfDocument rtf;
    // A paragraph finds its list through two tables: "\ls2" names an override, the override names
    // list 8, and that list's level says decimal. The last paragraph has the older form, which
    // describes its numbering in the paragraph itself and gives the label "I." as text for
    // programs that cannot number.
    rtf.load(
        document(R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23{\leveltext\'01\'95;}}\listid7})"
                 R"({\list{\listlevel\levelnfc0{\leveltext\'02\'00.;}}\listid8}})"
                 R"({\*\listoverridetable{\listoverride\listid7\ls1}{\listoverride\listid8\ls2}})"
                 R"(\pard\ls1 dot\par\pard\ls2 one\par\pard\ls2 two\par)"
                 R"(\pard{\*\pn\pnlvlbody\pnucrm\pnstart1{\pntxta .}}{\pntext I.\tab}roman\par)"));
    const QTextDocument& text = rtf.text();
    EXPECT_EQ(text.toPlainText(), "dot\none\ntwo\nroman") << "the numbers are the list's, not text";
    ASSERT_TRUE(text.find("dot").block().textList());
    EXPECT_EQ(text.find("dot").block().textList()->format().style(), QTextListFormat::ListDisc);
    // Paragraphs with the same "\ls" must share one list object, or "two" would start again at 1.
    EXPECT_EQ(text.find("one").block().textList(), text.find("two").block().textList());
    EXPECT_EQ(text.find("two").block().textList()->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(text.find("roman").block().textList()->format().style(), QTextListFormat::ListUpperRoman);
}

TEST(RtfReading, StylesGiveTheirFormattingAndStayInTheFile)
{
    RtfDocument rtf;
    // "Title" names its style and nothing else, so its bold, its 24 points and its centring can
    // come from the stylesheet alone. "stressed" does the same with a character style.
    rtf.load(document(
        R"({\stylesheet{\fs24 Normal;}{\s1\qc\sb240\b\fs48\sbasedon0 Heading;}{\*\cs2\i\cf1 Stress;}})"
        R"(\pard\s1 Title\par\pard plain {\cs2 stressed} words\par)"));
    const QTextDocument& text = rtf.text();
    EXPECT_EQ(formatOf(text, "Title").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(text, "Title").fontPointSize(), 24);
    EXPECT_EQ(blockOf(text, "Title").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // "\pard" stands here without "\plain", and still the paragraph must not keep the heading's
    // size: it is back at the 12 points of the Normal style.
    EXPECT_EQ(formatOf(text, "plain").fontPointSize(), 12);
    EXPECT_TRUE(formatOf(text, "stressed").fontItalic());
    EXPECT_EQ(formatOf(text, "stressed").foreground().color(), QColor(255, 0, 0));

    // What comes from a style is left to it; what the author took away is written.
    QTextCursor title = text.find("Title");
    // A format that holds the weight alone: merging it into the selected title leaves the size and
    // everything else as the style gave them.
    QTextCharFormat light;
    light.setFontWeight(QFont::Normal);
    title.mergeCharFormat(light);
    const QByteArray saved = rtf.save();
    EXPECT_THAT(saved.toStdString(), HasSubstr(R"({\stylesheet{\fs24 Normal;})"));
    // "\b0" is written because the text now differs from its bold style. The size is not, since it
    // is still the style's 48 half points.
    EXPECT_THAT(saved.toStdString(), HasSubstr(R"(\pard\s1\plain\f0\b0 Title\par)"));
    // The italic and the red are absent after "\cs2", as the style gives them.
    EXPECT_THAT(saved.toStdString(), HasSubstr(R"(\plain\cs2\f0 stressed)"));
}

TEST(RtfReading, AParagraphsOwnFormattingStandsOverItsStyleInEitherOrder)
{
    // Some programs write a paragraph's own formatting before its style's word, others after it; the style
    // gives what the paragraph does not set, through every save.
    const QByteArray sheet = R"({\stylesheet{\s0\ql\fs24 Normal;}{\s2\qj\li360\b\fs32 Heading;}})";
    // The same paragraph twice, with "\s2" last and then first. It sets its own alignment, indent,
    // page break, direction and italic, and leaves the bold and the 16 points to the style.
    for (const QByteArray own :
         {R"(\pard\plain\qc\li720\pagebb\rtlpar\i\s2 )", R"(\pard\plain\s2\qc\li720\pagebb\rtlpar\i )"}) {
        SCOPED_TRACE(own.toStdString());
        QByteArray rtf = document(sheet + own + R"(Title\par\pard\plain\s2 Heading\par)");
        // Every round loads what the round before saved, so formatting that is lost or doubled by
        // a save shows in the next round.
        for (int save = 0; save < 3; ++save) {
            RtfDocument doc;
            doc.load(rtf);
            const QTextBlockFormat title = blockOf(doc.text(), "Title");
            EXPECT_EQ(title.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << "save " << save;
            EXPECT_EQ(rtf::twips(title.leftMargin()), 720) << "save " << save;
            EXPECT_TRUE(title.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) << "save " << save;
            EXPECT_EQ(title.layoutDirection(), Qt::RightToLeft) << "save " << save;
            EXPECT_EQ(formatOf(doc.text(), "Title").fontWeight(), QFont::Bold) << "save " << save;
            EXPECT_TRUE(formatOf(doc.text(), "Title").fontItalic()) << "save " << save;
            EXPECT_EQ(formatOf(doc.text(), "Title").fontPointSize(), 16) << "save " << save;
            // The second paragraph has the style and nothing of its own. It proves that the
            // style's values were not overwritten by the title's, and that the title's page break
            // and direction end at "\pard".
            const QTextBlockFormat heading = blockOf(doc.text(), "Heading");
            EXPECT_EQ(heading.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify) << "save " << save;
            EXPECT_EQ(rtf::twips(heading.leftMargin()), 360) << "save " << save;
            EXPECT_FALSE(heading.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) << "save " << save;
            EXPECT_EQ(heading.layoutDirection(), Qt::LayoutDirectionAuto) << "save " << save;
            rtf = doc.save();
        }
        // As a word processor writes it: the style, then what the paragraph has of its own.
        EXPECT_THAT(rtf.toStdString(), HasSubstr(R"(\pard\s2\pagebb\rtlpar\qc\li720)"));
    }
}

TEST(RtfReading, ATableInACellIsATableThere)
{
    RtfDocument rtf;
    // The second outer cell holds "above", the inner table and "below". Inner cells end with
    // "\nestcell", and the definition of their row comes after them, in the group that ends with
    // "\nestrow", so the reader has to hold the cells until it knows their edges.
    rtf.load(document(
        R"(\trowd\cellx3000\cellx6000\pard\intbl outer\cell\pard\intbl above\par)"
        R"(\pard\intbl\itap2 a\nestcell b\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow})"
        R"({\nonesttables\par}\pard\intbl below\cell\row\pard after\par)"));
    QTextTable* outer = firstTable(rtf.text());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->rows(), 1);
    EXPECT_EQ(outer->columns(), 2);
    const QList<QTextFrame*> inner = outer->childFrames();
    ASSERT_EQ(inner.size(), 1);
    auto* nested = qobject_cast<QTextTable*>(inner.front());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->columns(), 2);
    // Asks the outer table which of its cells holds the inner one: column 1, the second cell.
    EXPECT_EQ(outer->cellAt(nested->firstPosition()).column(), 1);
    EXPECT_EQ(nested->cellAt(0, 1).firstCursorPosition().block().text(), "b");
    EXPECT_EQ(rtf.text().toPlainText().count("after"), 1)
        << "the text for readers without nesting is not read";

    // The save names what the source left to defaults: "\fs24" for RTF's 12 points and "\trleft0"
    // for a row that starts at the margin.
    const QByteArray saved = rtf.save();
    EXPECT_THAT(saved.toStdString(), HasSubstr(R"(\pard\intbl\itap2\plain\f0\fs24 b\nestcell)"));
    EXPECT_THAT(saved.toStdString(),
                HasSubstr(R"({\*\nesttableprops\trowd\trleft0\cellx1000\cellx2000\nestrow})"));
}

TEST(RtfReading, RowsWithinCellsKeepTheirCellsWhereTheFileSkipsADepth)
{
    // "\itap5" in a cell of depth 2: what stands there is a table in that cell, not three tables deep.
    QByteArray rtf = document(R"(\trowd\cellx5000\pard\intbl\itap2 before\par)"
                              R"(\pard\intbl\itap5 deep\nestcell{\*\nesttableprops\trowd\cellx4000\nestrow})"
                              R"(\pard\intbl\itap2 after\nestcell{\*\nesttableprops\trowd\cellx4500\nestrow})"
                              R"(\pard\intbl\itap1 outer\cell\row)");
    // The first round turns "\itap5" into "\itap3"; the second starts from that and must leave it
    // alone.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        RtfDocument doc;
        doc.load(rtf);
        rtf = doc.save();
        // Two cells and two rows, as in the source: none may be added to fill the depths that the
        // file skips.
        EXPECT_EQ(rtf.count("\\nestcell"), 2);
        EXPECT_EQ(rtf.count("\\nestrow"), 2);
        EXPECT_THAT(rtf.toStdString(), HasSubstr(R"(\itap3\plain\f0\fs24 deep\nestcell)"));
        EXPECT_THAT(rtf.toStdString(), HasSubstr(R"(\cellx4000\nestrow)"));
        EXPECT_THAT(rtf.toStdString(), HasSubstr(R"(\cellx4500\nestrow)"));
        EXPECT_EQ(doc.text().toPlainText().simplified(), "before deep after outer");
    }
}

TEST(RtfReading, CodePagesAndUnicode)
{
    struct Case {
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {R"({\rtf1\ansi\ansicpg1251 \'c0\'e1\'e2 \u1046?\u1078?})", "Абв Жж"},
        {R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset204 A;}{\f1\fcharset238 B;}{\f2\fcharset161 C;}})"
         R"(\f0\'c0 \f1\'e8 \f2\'e1 \f0\'e0})",
         "А č α а"},
        {R"({\rtf1\mac \'8e\'8f})", "éè"},
        {R"({\rtf1\pc \'82})", "é"},
        {R"({\rtf1\ansi\uc2 \u8364\'80\'80!\uc0 \u8364 !})", "€!€!"},
        {R"({\rtf1\ansi {\uc2 \u8364 xy}z \u-3913?})", "€z \uF0B7"},
        {R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset128 M;}}\f0 \'82\'a0})", "あ"},
        {R"({\rtf1\ansi \u55357?\u56832?})", "😀"},
        {R"({\rtf1\ansi \{braces\}\\ and\~space\-\_\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
         "{braces}\\ and\u00A0space\u00AD\u2011—–•‘’“”"},
        {R"({\rtf1\ansi{\upr{ansi}{\*\ud{wide}}}})", "wide"},
    };
    for (const Case& c : cases) {
        RtfDocument rtf;
        EXPECT_THAT(rtf.load(c.rtf), IsEmpty()) << c.rtf.toStdString();
        // The raw text is compared because toPlainText() turns a no-break space into an ordinary
        // one, which would hide the result of "\~".
        EXPECT_EQ(rtf.text().toRawText(), c.text) << c.rtf.toStdString();
    }
}

TEST(RtfReading, TablesWithWidthsBordersShadingAndMergedCells)
{
    RtfDocument rtf;
    // The rows hold, in turn, two plain cells with borders and shading, a merge across, the start
    // of a merge downwards, and its end. Their definitions do not name the same edges, so the
    // reader must lay them all over one grid.
    rtf.load(document(
        R"(\trowd\trgaph70\trleft0\clbrdrt\brdrs\brdrw10\clbrdrb\brdrdb\brdrw30\brdrcf1\clcbpat2\cellx2000\clvertalc\cellx5000)"
        R"(\pard\intbl A\cell\pard\intbl B\cell\row)"
        R"(\trowd\trgaph70\trleft0\clmgf\cellx2000\clmrg\cellx5000\pard\intbl wide\cell\pard\intbl\cell\row)"
        R"(\trowd\trgaph70\trleft0\clvmgf\cellx2000\cellx3000\cellx5000\pard\intbl tall\cell\pard\intbl C\cell\pard\intbl D\cell\row)"
        R"(\trowd\trgaph70\trleft0\clvmrg\cellx2000\cellx3000\cellx5000\pard\intbl\cell\pard\intbl E\cell\pard\intbl F\cell\row)"
        R"(\pard after\par)"));
    QTextTable* table = firstTable(rtf.text());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 4);
    EXPECT_EQ(table->columns(), 3) << "the edges 0, 2000, 3000 and 5000";
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // A column is as wide as the distance between neighbouring edges: 2000 - 0, then 3000 - 2000.
    EXPECT_EQ(rtf::twips(widths[0].rawValue()), 2000);
    EXPECT_EQ(rtf::twips(widths[1].rawValue()), 1000);

    const QTextTableCellFormat a = table->cellAt(0, 0).format().toTableCellFormat();
    // "\brdrw10" is 10 twips and a pixel at 96 to the inch is 1440 / 96 = 15, so the border is
    // widened for the screen. The save below must still write the 10 of the file.
    EXPECT_EQ(rtf::twips(a.topBorder()), 15) << "at least a pixel";
    EXPECT_EQ(a.bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
    EXPECT_EQ(a.bottomBorderBrush().color(), QColor(255, 0, 0));
    EXPECT_EQ(a.background().color(), QColor(0, 0, 255));
    EXPECT_EQ(table->cellAt(0, 1).columnSpan(), 2) << "B reaches from 2000 to 5000";
    EXPECT_EQ(table->cellAt(0, 1).format().verticalAlignment(), QTextCharFormat::AlignMiddle);
    EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 3) << "wide";
    EXPECT_EQ(table->cellAt(2, 0).rowSpan(), 2) << "tall";
    // Asking for a covered cell gives the cell that covers it, whose row is 2.
    EXPECT_EQ(table->cellAt(3, 0).row(), 2);

    // Written back, each row is whole by itself, the covered cell among them.
    const QString saved = QString::fromLatin1(rtf.save());
    EXPECT_TRUE(saved.contains(
        R"(\trowd\trleft0\trgaph70\clbrdrt\brdrs\brdrw10\clbrdrb\brdrdb\brdrw30\brdrcf1\clcbpat2\cellx2000\clvertalc\cellx5000)"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains(R"(\trowd\trleft0\trgaph70\clmgf\cellx2000\clmrg\cellx5000)"))
        << "the merge stays";
    EXPECT_TRUE(saved.contains(R"(\trowd\trleft0\trgaph70\clvmgf\cellx2000\cellx3000\cellx5000)"));
    EXPECT_TRUE(saved.contains(R"(\trowd\trleft0\trgaph70\clvmrg\cellx2000\cellx3000\cellx5000)"));
    EXPECT_EQ(saved.count("\\trowd"), 4);
    EXPECT_EQ(saved.count("\\row"), 4);
    // 2 + 2 + 3 + 3 cells, counting those that a merge covers. The line end in the pattern keeps
    // "\cellx" out of the count.
    EXPECT_EQ(saved.count("\\cell\n"), 10);
}

TEST(RtfReading, ABookmarkAfterTheLastCellStaysInItsRow)
{
    // Written between "\cell" and "\row", it belongs to the last cell: a cell of its own would widen the row.
    QByteArray rtf =
        document(R"(\trowd\cellx2000\cellx4000\pard\intbl A\cell B{\*\bkmkstart b}\cell{\*\bkmkend b}\row)");
    // The first save moves the bookmark's end in front of "\cell"; the second round checks that
    // this form is stable.
    for (int save = 0; save < 2; ++save) {
        RtfDocument doc;
        doc.load(rtf);
        ASSERT_TRUE(firstTable(doc.text()));
        EXPECT_EQ(firstTable(doc.text())->columns(), 2);
        rtf = doc.save();
        EXPECT_THAT(rtf.toStdString(), HasSubstr(R"(B{\*\bkmkstart b}{\*\bkmkend b}\cell)"));
        EXPECT_EQ(rtf.count("\\cellx"), 2);
    }
}

TEST(RtfReading, RowsOfDifferentWidthsShareOneTable)
{
    RtfDocument rtf;
    // Together the rows have edges at 0, 500, 1000, 3000 and 6000, yet each must be written back
    // with its own edges and its own left start.
    rtf.load(document(R"(\trowd\trleft500\cellx3000\pard\intbl narrow\cell\row)"
                      R"(\trowd\trleft0\cellx1000\cellx6000\pard\intbl a\cell\pard\intbl b\cell\row)"));
    const QString saved = QString::fromLatin1(rtf.save());
    EXPECT_TRUE(saved.contains(R"(\trowd\trleft500\cellx3000)")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(R"(\trowd\trleft0\cellx1000\cellx6000)"));
    EXPECT_EQ(saved.count("\\cell\n"), 3) << "cells that fill out a narrower row are not written";

    // Rows whose edges are too many to share make tables of their own, with nothing between them.
    QByteArray rows;
    // The first row's edges run from 100 to 4000 and the second's from 150 to 4050, with none in
    // common: one grid for both would need 80 right edges.
    for (const int offset : {0, 50}) {
        rows += "\\trowd";
        for (int cell = 1; cell <= 40; ++cell)
            rows += "\\cellx" + QByteArray::number(cell * 100 + offset);
        rows += "\\pard\\intbl " + QByteArray("x\\cell ").repeated(40) + "\\row";
    }
    RtfDocument many;
    many.load(document(rows));
    EXPECT_EQ(many.text().rootFrame()->childFrames().size(), 2);
    const QByteArray manySaved = many.save();
    EXPECT_EQ(manySaved.count("\\row"), 2);
    EXPECT_EQ(manySaved.count("x\\cell"), 80);
    // Qt keeps a paragraph between two neighbouring tables. The writer must leave it out, or the
    // file would gain an empty line with a save. The word boundary lets "\pard" pass.
    EXPECT_FALSE(QString::fromLatin1(manySaved).contains(QRegularExpression(R"(\\par\b)")));
}

TEST(RtfReading, PicturesAsHexOrBinaryData)
{
    const QByteArray red = png({4, 2}, Qt::red);
    const QByteArray blue = dib(3, 3, Qt::blue);
    // The second word of a metafile's header gives the header's own length in 16-bit words: 9
    // words are these 18 bytes.
    QByteArray metafile(18, '\0'); // a header, then StretchDIBits with a bitmap, then the end record
    metafile[2] = 9;
    // A record's size takes 4 bytes, its function number 2 and the eleven parameters of this
    // function 22, which makes 28; the bitmap follows them.
    QByteArray record(28, '\0');
    record += blue;
    // Records are counted in 16-bit words, so an odd length is padded by a byte before the size is
    // written as half the byte count.
    record.resize(record.size() + record.size() % 2);
    qToLittleEndian<quint32>(record.size() / 2, record.data());
    qToLittleEndian<quint16>(0x0F43, record.data() + 4);
    metafile += record + QByteArray::fromHex("030000000000");

    RtfDocument rtf;
    // Five pictures: a PNG in hexadecimal, the same PNG as raw bytes, a bare bitmap, a bitmap
    // inside a metafile, and a metafile whose data cannot be drawn. "\bin" must give the exact
    // length, as it is all that tells the reader where raw bytes end.
    const QByteArray rtfBytes = document(
        R"({\pict\pngblip\picw4\pich2\picwgoal600\pichgoal300 )" + red.toHex() + "}" +
        R"({\pict\pngblip\picw4\pich2\bin)" + QByteArray::number(red.size()) + " " + red + "}" +
        R"({\pict\dibitmap0\picw3\pich3 )" + blue.toHex() + "}" + R"({\pict\wmetafile8\picw100\pich100 )" +
        metafile.toHex() + "}" + R"({\pict\emfblip\picw2540\pich2540 0102030405}\par)");
    EXPECT_THAT(rtf.load(rtfBytes), IsEmpty());
    ASSERT_EQ(rtf.carried.pictures.size(), 5);
    EXPECT_EQ(rtf.carried.pictures[0].data, red);
    EXPECT_EQ(rtf.carried.pictures[1].data, red) << "binary data that holds braces and backslashes";
    // The document holds picture N as an image resource named "rtf-picture:N", where N is its
    // place in the carried pictures.
    const auto shown = [&](int index) {
        return rtf.text()
            .resource(QTextDocument::ImageResource, QUrl(QString("rtf-picture:%1").arg(index)))
            .value<QImage>();
    };
    EXPECT_EQ(shown(0).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shown(2).pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(shown(3).pixelColor(1, 1), QColor(Qt::blue)) << "the bitmap inside the metafile";
    // A metafile's "\picw" is in hundredths of a millimetre: 2540 is one inch, which is 96 pixels
    // on the screen.
    EXPECT_EQ(shown(4).size(), QSize(96, 96)) << "a box of the size of a metafile not drawn";
    const QTextImageFormat first =
        formatOf(rtf.text(), QString(QChar::ObjectReplacementCharacter)).toImageFormat();
    // The size on the page comes from "\picwgoal" and "\pichgoal" in twips, not from the picture's
    // 4 by 2 pixels.
    EXPECT_EQ(rtf::twips(first.width()), 600);
    EXPECT_EQ(rtf::twips(first.height()), 300);

    const QByteArray saved = rtf.save();
    EXPECT_FALSE(saved.contains("\\bin")) << "pictures are written as hexadecimal data";
    EXPECT_TRUE(saved.contains("\\emfblip"));
    RtfDocument again;
    again.load(saved);
    ASSERT_EQ(again.carried.pictures.size(), 5);
    // The data must come back byte for byte, also for the picture that could not be drawn.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(again.carried.pictures[i].data, rtf.carried.pictures[i].data) << i;
}

TEST(RtfReading, PaperAndMargins)
{
    RtfDocument rtf;
    rtf.load(document(R"(\paperw11906\paperh16838\margl1417\margr800\margt1134\margb1134)"
                      R"(\sectd\lndscpsxn\pgwsxn16838\pghsxn11906 text\par)"));
    // Width, height, left, right, top, bottom, landscape. The section's own paper wins over the
    // document's, while the margins, which it does not name, stay the document's.
    EXPECT_EQ(rtf.page, (PageSetup{16838, 11906, 1417, 800, 1134, 1134, true}));
    RtfDocument again;
    again.load(rtf.save());
    EXPECT_EQ(again.page, rtf.page);
}

TEST(RtfReading, LengthsOfThePageThatTheFileDoesNotNameStayUnnamedUntilThePageIsChanged)
{
    // The office gives a margin that the file does not name its own, an inch, not RTF's 1800 twips.
    RtfDocument rtf;
    // The left and right margins are named nowhere, the bottom one in the second section alone.
    rtf.load(document(R"(\paperw11906\paperh16838\margt1134 first\par\sect\sectd\margbsxn900 second\par)"));
    const QByteArray saved = rtf.save();
    EXPECT_TRUE(saved.contains(
        "\\paperw11906\\paperh16838\\margt1134\n\\sectd\\pgwsxn11906\\pghsxn16838\\margtsxn1134"))
        << saved.toStdString();
    EXPECT_TRUE(saved.contains("\\sect\\sectd\\pgwsxn11906\\pghsxn16838\\margtsxn1134\\margbsxn900"))
        << saved.toStdString();
    // The pattern also matches "\marglsxn", so neither the document nor a section may name a left
    // margin.
    EXPECT_FALSE(saved.contains("\\margl")) << saved.toStdString();
    // A page changed in the editor is written whole, as the editor showed it.
    rtf.page.left = 1000;
    // One changed length makes the writer name them all: the right margin gets RTF's 1800 twips
    // and the bottom one 1440. The change is to the first section's page, so the second keeps a
    // left margin of 1800 and its own bottom one of 900.
    const QByteArray changed = rtf.save();
    EXPECT_TRUE(changed.contains("\\paperw11906\\paperh16838\\margl1000\\margr1800\\margt1134\\margb1440\n"))
        << changed.toStdString();
    EXPECT_TRUE(changed.contains(
        "\\sect\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn1800\\margrsxn1800\\margtsxn1134\\margbsxn900"))
        << changed.toStdString();
}

TEST(RtfReading, EachSectionKeepsItsPageThroughSaves)
{
    // After "\sectd" a section has the document's paper and margins, not the first section's.
    QByteArray rtf = document(R"(\paperw11906\paperh16838\margl1701\margr850\margt1134\margb1134)"
                              R"(\sectd\lndscpsxn\pgwsxn16838\pghsxn11906\marglsxn567 first\par)"
                              R"(\sect\sectd second\par)"
                              R"(\sect\sectd\sbknone\lndscpsxn\pgwsxn16838\pghsxn11906 third\par)"
                              R"(\sect fourth\par)");
    // What the later sections must have. Both take the document's left margin of 1701, not the 567
    // that the first section sets for itself.
    const PageSetup portrait{11906, 16838, 1701, 850, 1134, 1134, false};
    const PageSetup landscape{16838, 11906, 1701, 850, 1134, 1134, true};
    for (int save = 0; save < 3; ++save) {
        SCOPED_TRACE(save);
        RtfDocument doc;
        doc.load(rtf);
        EXPECT_EQ(doc.page, (PageSetup{16838, 11906, 567, 850, 1134, 1134, true}));
        // The first section's page is the document's `page`, so four sections give three entries
        // here, the second section at index 0.
        ASSERT_EQ(doc.carried.sections.size(), 3);
        EXPECT_EQ(doc.carried.sections[0].page, portrait);
        EXPECT_EQ(doc.carried.sections[1].page, landscape);
        // The fourth section has no "\sectd", so it goes on with the third's paper and also with
        // its "\sbknone", which is why neither begins a page.
        EXPECT_EQ(doc.carried.sections[2].page, landscape) << "what the section before had";
        EXPECT_TRUE(doc.carried.sections[0].breaksPage());
        EXPECT_FALSE(doc.carried.sections[1].breaksPage());
        EXPECT_FALSE(doc.carried.sections[2].breaksPage());
        rtf = doc.save();
    }
}

TEST(RtfReading, WhatIsNotEditedIsCarriedInItsPlace)
{
    const QByteArray footer = R"({\footer\pard\qc Page {\field{\*\fldinst PAGE}{\fldrslt 1}}\par})";
    const QByteArray object = R"({\object\objemb{\*\objclass Equation.3}{\*\objdata 0102}{\result x}})";
    const QByteArray note = R"({\footnote\pard\plain {\chftn} Note.})";
    RtfDocument rtf;
    rtf.load(
        document(R"({\info{\title Heading}})" + footer + R"(\pard before )" + object + R"( middle)" + note +
                 R"( {\field{\*\fldinst HYPERLINK "http://example.org"}{\fldrslt {\ul link}}} after\par)"));
    // Groups that belong to the whole document are kept apart from those that have a place in the
    // text. The latter leave an object character (U+FFFC) there, which tells the writer where to
    // put them back.
    EXPECT_THAT(rtf.carried.groups, ElementsAre(R"({\info{\title Heading}})", footer));
    EXPECT_THAT(rtf.carried.objects, ElementsAre(object, note));
    EXPECT_EQ(rtf.text().toPlainText(), QString("before \uFFFC middle\uFFFC link after"));

    const QByteArray saved = rtf.save();
    EXPECT_TRUE(saved.contains(footer));
    EXPECT_TRUE(saved.contains("before " + object + " middle" + note));
    // A link's text is ordinary text that can be edited, so its result is written anew with its
    // full formatting, while the field's instruction stands as it was.
    EXPECT_TRUE(saved.contains(
        R"({\field{\*\fldinst HYPERLINK "http://example.org"}{\fldrslt \plain\f0\fs24\ul link}})"))
        << saved.toStdString();
}

TEST(RtfReading, IgnorableGroupsAreSkippedAtAnyDepthAndDeeperOnesRefused)
{
    // Within ignorable groups nothing is text, however deep they go.
    QByteArray deep;
    // Each of the thousand groups holds the word "leaked", so one that is not skipped shows in the
    // text.
    for (int i = 0; i < 1000; ++i)
        deep += R"({\*\unknown leaked )";
    deep += QByteArray(1000, '}');
    // The 390 plain groups stay below the reader's 400 levels. The thousand ignorable ones inside
    // them go far beyond and must not count.
    const QByteArray nested = QByteArray(390, '{') + deep + "kept" + QByteArray(390, '}');
    RtfDocument rtf;
    EXPECT_THAT(rtf.load(document("before " + nested + R"({\*\x )" + deep + R"(} after\par)")), IsEmpty());
    EXPECT_EQ(rtf.text().toPlainText(), "before kept after");

    // Other groups deeper than the reader holds: the file is refused rather than misread.
    const QByteArray tooDeep =
        QByteArray(450, '{') + R"({\*\unknown leaked})" + "text" + QByteArray(450, '}');
    const QStringList problems = rtf.load(document("before " + tooDeep + R"( after\par)"));
    EXPECT_THAT(problems.join(' ').toStdString(), HasSubstr("глубже 400 уровней: файл не прочитан"));
    // The same object held "before kept after" a moment ago: a refused file leaves an empty text,
    // not the previous one.
    EXPECT_EQ(rtf.text().toPlainText(), "");
}

TEST(RtfReading, NumbersBeyondTheirBoundsAreClampedThroughSaves)
{
    // The list numbers at the edges of what RTF holds, and beyond: the lists the editor adds get numbers of
    // their own, which read back as they were written.
    const QByteArray big = "99999999999";
    QByteArray rtf = document(
        R"({\*\listtable{\list\listtemplateid-2147483648{\listlevel\levelnfc0{\leveltext\'02\'00.;}}\listid2147483647})"
        R"({\list{\listlevel\levelnfc23{\leveltext\'01\'95;}}\listid-)" +
        big +
        R"(}})"
        R"({\*\listoverridetable{\listoverride\listid2147483647\ls32767}{\listoverride\listid-)" +
        big +
        R"(\ls-5}})"
        R"(\pard\ls32767\ilvl-2147483648 first\par\pard\ls)" +
        big + R"(\ilvl)" + big +
        R"( second\par)"
        R"(\pard{\*\pn\pnlvl-2147483648\pndec\pnstart-)" +
        big +
        R"(} old one\par)"
        R"(\pard{\*\pn\pnlvl2147483647\pnlcrm\pnstart)" +
        big +
        R"(} old two\par)"
        R"(\pard\sl-2147483648\expnd2147483647\fi-)" +
        big + R"(\li)" + big +
        R"( lengths\par)"
        R"(\trowd\trleft-2147483648\cellx2147483647\cellx-5\pard\intbl cell\cell\row)");
    // Kept because the loop overwrites `rtf`; the last check needs it to tell the numbers carried
    // from the source from those that the writer made.
    const QByteArray original = rtf;
    QList<QByteArray> saves;
    for (int save = 0; save < 3; ++save) {
        RtfDocument doc;
        doc.load(rtf);
        EXPECT_EQ(doc.text().toPlainText().simplified(), "first second old one old two lengths cell");
        const QTextList* one = doc.text().find("old one").block().textList();
        const QTextList* two = doc.text().find("old two").block().textList();
        ASSERT_TRUE(one && two) << "save " << save;
        // The two old paragraphs are numbered differently, in decimals and in small roman
        // numerals, so they must not fall together into one list when their levels and starts are
        // brought within bounds.
        EXPECT_NE(one, two) << "two lists of their own, save " << save;
        saves << (rtf = doc.save());
    }
    // The first save may still bring numbers within bounds, so the comparison is between the
    // second and the third, which must be the same.
    EXPECT_EQ(saves[2].toStdString(), saves[1].toStdString());
    // What the writer makes itself is within the bounds; the carried list tables stay as they stood.
    static const QRegularExpression number(R"(\\[a-z]+(-?\d+)(?!\d))");
    for (const QRegularExpressionMatch& found : number.globalMatch(QString::fromLatin1(saves[1]))) {
        // Read as 64 bits, so that a number such as 99999999999 is seen to be out of range instead
        // of failing to convert.
        const qint64 value = found.captured(1).toLongLong();
        // A word that stands in the source with the same number was carried over and may exceed
        // the bounds; the others must fit into 32 bits.
        if (!original.contains(found.captured().toLatin1())) {
            EXPECT_TRUE(value >= INT_MIN && value <= INT_MAX) << found.captured().toStdString();
        }
    }
}

TEST(RtfReading, DamagedFilesGiveWhatCanBeRead)
{
    // An empty `text` or `problem` means that it is not checked. The cases that have neither still
    // have to be read to their end without a crash and give a document that can be saved.
    struct Case {
        QByteArray rtf;
        QString text;
        QString problem;
    };
    const Case cases[] = {
        {"plain text", "", "не является документом RTF"},
        {"", "", "не является документом RTF"},
        {R"({\rtf1 cut off {\b in the mid)", "cut off in the mid", "оборван"},
        {R"({\rtf1 picture {\pict\pngblip\bin99999999 abc}})", QString("picture \uFFFC"), "оборваны"},
        {R"({\rtf1 deep )" + QByteArray(100000, '{') + "inside" + QByteArray(100000, '}') + " out}", "",
         "глубже 400 уровней: файл не прочитан"},
        {R"({\rtf1 a\u99999999999999999999 b\fs-2147483649 c\'zz\'4 \cellx-5\row d\cell\bin-3 e})", "", ""},
        {R"({\rtf1 text{\footer cut within a word\)", "text", "оборван"},
        {R"({\rtf1 {\pict\pngblip 89{\v{\pict\pngblip 00}}504e} after})", "", ""},
    };
    for (const Case& c : cases) {
        RtfDocument rtf;
        const QStringList problems = rtf.load(c.rtf);
        if (!c.text.isEmpty()) {
            // The case of 100000 nested groups would flood the message, so its first 60 bytes are
            // shown.
            EXPECT_EQ(rtf.text().toPlainText(), c.text) << c.rtf.left(60).toStdString();
        }
        if (!c.problem.isEmpty()) {
            EXPECT_THAT(problems.join(' ').toStdString(), HasSubstr(c.problem.toStdString()));
        }
        // This holds for every case, also for a file that was refused: the save must give a
        // complete RTF file that loads without a problem.
        RtfDocument again;
        EXPECT_THAT(again.load(rtf.save()), IsEmpty()) << "what is written is whole";
    }
}

} // namespace
