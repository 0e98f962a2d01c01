// What the writer gives the report engine, for a document typed in the editor as much as for one read.

#include "editor/rtf/rtf_document.h"
#include "support/rtf.h"
#include "support/testing.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

namespace {

using testing::HasSubstr;
using testing::Not;

// Two calls with the same arguments give equal formats, so pieces of text inserted one after
// another with them count as one run. The weight is set for normal text too.
QTextCharFormat font(double points, bool bold = false)
{
    QTextCharFormat format;
    format.setFontFamilies({"Times New Roman"});
    format.setFontPointSize(points);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

TEST(RtfWriting, TextIsWindows1251WithMarkersAndTagsUnbroken)
{
    RtfDocument rtf;
    QTextCursor cursor(&rtf.text());
    cursor.insertText("Калькуляция № ", font(14, true));
    // Typed in pieces, as a person types: still one run in one format.
    cursor.insertText("[29", font(12));
    cursor.insertText("0]", font(12));
    cursor.insertText(" от ", font(12, true));
    // The braces here are plain text and have to be escaped on writing, while the square brackets
    // go out as they are. The last two characters differ: the euro sign has a place in
    // Windows-1251, the sum sign has none.
    cursor.insertText("[301]{90<>'Да'}{x}{90} € ∑", font(12));
    const QByteArray saved = rtf.save();

    EXPECT_TRUE(saved.startsWith(R"({\rtf1\ansi\ansicpg1251)"));
    // Where char is signed, bytes from 0x80 up are negative and fail the first condition. The
    // second lets a line feed through but no tab or carriage return.
    EXPECT_TRUE(std::ranges::all_of(saved, [](char c) { return c > 0 && (c >= ' ' || c == '\n'); }))
        << "plain ASCII";
    EXPECT_EQ(groupDepthChange(saved), 0);
    EXPECT_THAT(saved.toStdString(), HasSubstr(R"(\'ca\'e0\'eb\'fc\'ea\'f3\'eb\'ff\'f6\'e8\'ff \'b9 )"));
    // Sizes are written in half-points, so 12 points become \fs24. The \plain right after the
    // bracket begins the bold run that follows, which shows that the two typed pieces were joined
    // with nothing between them.
    EXPECT_THAT(saved.toStdString(), HasSubstr(R"(\fs24 [290]\plain)"));
    EXPECT_THAT(saved.toStdString(), HasSubstr(R"([301]\{90<>'\'c4\'e0'\}\{x\}\{90\} \'88 \u8721?)"));
    RtfDocument again;
    again.load(saved);
    EXPECT_EQ(again.text().toPlainText(), rtf.text().toPlainText());
}

TEST(RtfWriting, EachRowStandsAlone)
{
    RtfDocument rtf;
    QTextCursor cursor(&rtf.text());
    cursor.insertText("Работы", font(12));
    QTextTableFormat format;
    // The widths are in pixels, and the writer gives the right edge of each cell in twips, 15 to a
    // pixel: 100 * 15 = 1500, then (100 + 200) * 15 = 4500.
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 200)});
    QTextTable* table = cursor.insertTable(2, 2, format);
    table->cellAt(0, 0).firstCursorPosition().insertText("[1]", font(10));
    // The lone brace has no partner, so the group count of this row comes out at zero only if it
    // is written escaped.
    table->cellAt(0, 1).firstCursorPosition().insertText("[461] {", font(10));
    table->cellAt(1, 1).firstCursorPosition().insertText("Итого", font(10, true));
    table->mergeCells(1, 0, 1, 1);
    const QByteArray saved = rtf.save();

    // The lazy match stops at the first \row, so two rows can't be taken as one. The dot has to
    // match line breaks as well, since a row may be written over several lines.
    static const QRegularExpression row(R"(\\trowd.*?\\row)", QRegularExpression::DotMatchesEverythingOption);
    int rows = 0;
    for (const QRegularExpressionMatch& found : row.globalMatch(QString::fromLatin1(saved))) {
        ++rows;
        const QByteArray text = found.captured().toLatin1();
        EXPECT_EQ(groupDepthChange(text), 0) << text.toStdString();
        EXPECT_EQ(text.count("\\cellx"), 2);
        // The word boundary keeps \cellx out of this count; without it the two cell edges would be
        // counted along with the two cell ends.
        EXPECT_EQ(QString::fromLatin1(text).count(QRegularExpression(R"(\\cell\b)")), 2);
        EXPECT_THAT(text.toStdString(), HasSubstr(R"(\cellx1500\cellx4500)"));
    }
    // The checks in the loop say nothing if no row is found, so the number of rows is checked as
    // well.
    EXPECT_EQ(rows, 2);
    EXPECT_THAT(saved.toStdString(), HasSubstr(R"([461] \{\cell)"));
}

TEST(RtfWriting, PicturesAreHexadecimalWhateverTheirBytes)
{
    RtfDocument rtf;
    QImage image(2, 2, QImage::Format_RGB32);
    // The red, green and blue are 123, 92 and 125, the codes of the characters that open a group,
    // start a keyword and close a group in RTF.
    image.fill(QColor('{', '\\', '}'));
    // The picture is found by its name, so the URL here and the name in the format below must be
    // the same.
    rtf.text().addResource(QTextDocument::ImageResource, QUrl("inserted"), image);
    QTextImageFormat format;
    format.setName("inserted");
    format.setWidth(40);
    format.setHeight(20);
    QTextCursor(&rtf.text()).insertImage(format);
    const QByteArray saved = rtf.save();
    // \picw and \pich hold the image's own 2 by 2 pixels. The goals hold the size shown, in twips:
    // 40 * 15 = 600 and 20 * 15 = 300.
    EXPECT_THAT(saved.toStdString(), HasSubstr(R"({\pict\pngblip\picw2\pich2\picwgoal600\pichgoal300)"));
    EXPECT_THAT(saved.toStdString(), Not(HasSubstr("\\bin")));
    RtfDocument again;
    again.load(saved);
    ASSERT_EQ(again.carried.pictures.size(), 1);
    // PNG loses nothing, so the colour must come back exactly.
    EXPECT_EQ(QImage::fromData(again.carried.pictures[0].data).pixelColor(1, 1), QColor('{', '\\', '}'));
}

/// The document read from the bytes and written again.
QByteArray resaved(const QByteArray& rtf)
{
    // A new document for every call, so that only the bytes pass from one save to the next.
    RtfDocument document;
    document.load(rtf);
    return document.save();
}

TEST(RtfWriting, SavingWhatWasSavedGivesTheSameBytes)
{
    const QByteArray original =
        R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\froman\fcharset204 Times New Roman;}{\f1\fnil\fcharset2 Symbol;}})"
        R"({\colortbl;\red0\green128\blue0;}{\header\pard header\par})"
        R"(\pard\plain\qc\f0\fs28\b\cf1 \'c0\'ea\'f2 \'b9 [10]\{90<>''\}\par)"
        R"(\pard\plain\f1 \'b7\tab\f0 item\line second line\par)"
        R"(\{732<>''\}\trowd\trgaph70\trleft70\trkeep\clbrdrt\brdrs\brdrw10\brdrcf1\cellx3969\cellx9689)"
        R"(\pard\plain\intbl\f0\fs22 [731]\cell\pard\plain\intbl\f0\fs22 [732]\cell\row\{732\})"
        R"(\pard\plain\f0 {\field{\*\fldinst PAGE}{\fldrslt 1}} {\*\bkmkstart a}end)";
    const QByteArray once = resaved(original);
    // The first save may spell things otherwise than the original, so it is compared with the
    // second save and not with the original.
    EXPECT_EQ(resaved(once), once);
    // The tags around the row stay outside it, so that the engine removes the row whole.
    EXPECT_THAT(once.toStdString(), HasSubstr(R"(\{732<>''\}\trowd)"));
    EXPECT_THAT(once.toStdString(), HasSubstr(R"(\row)"
                                              "\n"
                                              R"(\{732\}\pard)"));
    EXPECT_THAT(once.toStdString(), HasSubstr(R"(\cf1)"));
    // The original names no size here, and \plain means 12 points, hence \fs24. The change of font
    // is written as a new \plain with the whole format after it, not as the \f0 alone.
    EXPECT_THAT(once.toStdString(), HasSubstr(R"(\f1\fs24 \'b7\tab \plain\f0\fs24 item\line second line)"));
    EXPECT_THAT(once.toStdString(), Not(HasSubstr(R"(\par)"
                                                  "\n}")))
        << "the last paragraph had no mark";
}

/// A superscript ends the row before a tag, as "см³" does in the act's engine row: the copy ends the
/// superscript at the cell's mark, and the tag then reads alike from the copy and from the copy of the copy.
TEST(RtfWriting, ATagAfterARowThatEndsInASuperscriptIsWrittenAlikeEverySave)
{
    // Nothing between "\super 3" and the tag after the row resets the character format: the next
    // \plain comes only in the following row. The superscript would therefore reach both tags if
    // the cell's mark did not end it.
    const QByteArray original =
        R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\froman\fcharset204 Times New Roman;}})"
        R"(\{150>0\}\trowd\trgaph70\trleft70\cellx3969\cellx9689)"
        R"(\pard\plain\intbl\f0\fs22 volume\cell\pard\plain\intbl\f0\fs22 [150] cm\super 3\cell\row\{150\})"
        "\n"
        R"(\{280>0\}\trowd\trgaph70\trleft70\cellx3969\cellx9689)"
        R"(\pard\plain\intbl\f0\fs22 power\cell\pard\plain\intbl\f0\fs22 [280]\cell\row\{280\}\pard\par})";
    const QByteArray once = resaved(original);
    EXPECT_EQ(resaved(once), once);
    EXPECT_THAT(once.toStdString(), HasSubstr(R"(\{280>0\}\trowd)"));
}

TEST(RtfWriting, FontNamesBeyondWindows1251AndEmptyFieldResultsStayAsTheyWere)
{
    const QByteArray original =
        R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\froman\fcharset204 Times New Roman;})"
        R"({\f1\fswiss\fcharset204 \u8594?Pfeile \u20013?;}})"
        R"(\pard\plain\f0 date: {\field{\*\fldinst DATE}{\fldrslt\f1\fs40\b }} \f1 arrows\par})";
    QByteArray saved = original;
    QList<QByteArray> saves;
    for (int i = 0; i < 3; ++i) {
        RtfDocument document;
        EXPECT_THAT(document.load(saved), testing::IsEmpty());
        ASSERT_GE(document.carried.fonts.size(), 2);
        // The numbers in the font table are decimal: 8594 is U+2192 and 20013 is U+4E2D. The
        // question mark after each is its substitute and must not end up in the name.
        EXPECT_EQ(document.carried.fonts[1].name, QString::fromUtf16(u"\u2192Pfeile \u4E2D"));
        // The bytes just saved are what the next pass loads, so a name that changed a little on
        // every save would show by the third.
        saves << (saved = document.save());
    }
    EXPECT_EQ(saves[1], saves[0]);
    EXPECT_EQ(saves[2], saves[0]);
    EXPECT_THAT(saves[0].toStdString(), HasSubstr(R"({\fldrslt \plain\f1\fs40\b )"))
        << "the empty result keeps its formatting";
}

TEST(RtfWriting, FieldsWithoutAResultStayFields)
{
    // Page numbers and dates are often written with no stored result: the office works them out.
    QByteArray saved =
        R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\froman\fcharset204 Times New Roman;}})"
        R"(\pard\plain\f0 page {\field{\*\fldinst PAGE }} of {\field\fldlock{\*\fldinst NUMPAGES}}\par})";
    QList<QByteArray> saves;
    for (int i = 0; i < 3; ++i) {
        RtfDocument document;
        document.load(saved);
        EXPECT_EQ(document.carried.fields.size(), 2u);
        // In the text a field with no result is held by one object replacement character, which
        // gives it a place although it has nothing to show.
        EXPECT_EQ(document.text().toPlainText().count(QChar::ObjectReplacementCharacter), 2);
        saves << (saved = document.save());
    }
    // Only the second and third saves are compared whole; the first is held to the pieces below.
    EXPECT_EQ(saves[2].toStdString(), saves[1].toStdString());
    EXPECT_THAT(saves[0].toStdString(), HasSubstr(R"( {\field{\*\fldinst PAGE }} of )"));
    // The lock on the field is kept, and no empty result group is added.
    EXPECT_THAT(saves[0].toStdString(), HasSubstr(R"({\field\fldlock{\*\fldinst NUMPAGES}}\par)"));
    EXPECT_THAT(saves[0].toStdString(), Not(HasSubstr(R"(\fldrslt)")));
}

TEST(RtfWriting, FontNamesOfDoubleByteCodePagesKeepTheirLetters)
{
    const QByteArray original =
        R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\froman\fcharset204 Times New Roman;})"
        R"({\f1\fmodern\fcharset128 \'82\'6c\'82\'72 \'96\'be\'92\'a9;})"
        R"({\f2\fnil\fcharset134 \'cb\'ce\'cc\'e5;}{\f3\fswiss\fcharset129 \'b1\'bc\'b8\'b2;})"
        R"({\f4\froman\fcharset136 \'b2\'d3\'a9\'fa\'c5\'e9;}{\f5\fnil\cpg10001 \'82\'a0\'82\'a2;}})"
        R"(\pard\plain\f0 text\par})";
    // These are the names of fonts 1 to 4, hence the font + 1 below. Font 0 is left out, and font
    // 5 is checked only by its bytes in the saved file.
    const QStringList names = {u"ＭＳ 明朝"_qs, u"宋体"_qs, u"굴림"_qs, u"細明體"_qs};
    QByteArray saved = original;
    QList<QByteArray> saves;
    for (int i = 0; i < 3; ++i) {
        RtfDocument document;
        document.load(saved);
        ASSERT_EQ(document.carried.fonts.size(), 6);
        for (qsizetype font = 0; font < names.size(); ++font)
            EXPECT_EQ(document.carried.fonts[font + 1].name, names[font]) << "save " << i;
        saves << (saved = document.save());
    }
    EXPECT_EQ(saves[2].toStdString(), saves[1].toStdString());
    // A character of two bytes may have a plain letter as its second: 6c is "l" and 72 is "r", so
    // \'82\'6c\'82\'72 is written as \'82l\'82r. The bytes are the same, and only their spelling
    // differs from the original.
    for (const char* kept : {R"(\fcharset128 \'82l\'82r \'96\'be\'92\'a9;})",
                             R"(\fcharset134 \'cb\'ce\'cc\'e5;})", R"(\fcharset129 \'b1\'bc\'b8\'b2;})",
                             R"(\fcharset136 \'b2\'d3\'a9\'fa\'c5\'e9;})", R"(\cpg10001 \'82\'a0\'82\'a2;})"})
        EXPECT_THAT(saves[0].toStdString(), HasSubstr(kept))
            << "as the file had them, the unknown code page too";
}

} // namespace
