// The fonts of the other scripts: what the editor shows of a run that names them, and what it writes of it,
// edited or not. How the office lays such runs out is shown by
// tests/editor/rtf-files/fonts-other-scripts.rtf.

#include "editor/rtf/rtf_document.h"
#include "support/testing.h"

#include <QTextCursor>

namespace {

using testing::HasSubstr;
using testing::Not;

/// A document as an office that writes East Asian text writes one: the defaults of the scripts, a run whose
/// East Asian font is named by "\dbch" alone, and one whose italic stands before the last kind of text.
constexpr char kDocument[] =
    R"({\rtf1\ansi\ansicpg1251\deff0\adeff0\stshfdbch2\stshfloch0\stshfhich0\stshfbi0\deflang1049\deflangfe1041)"
    R"({\fonttbl{\f0\froman\fcharset204 Times New Roman;}{\f1\fswiss\fcharset204 Arial;})"
    R"({\f2\fmodern\fcharset128 MS Gothic;}})"
    R"(\pard\plain {\rtlch\fcs1 \af2 \ltrch\fcs0 \loch\af2\hich\af2\dbch\f2 1 abc}{\rtlch\fcs1 \ai\af1 )"
    R"(\ltrch\fcs0 \i\f1\fs22\cf0 \loch\af1\dbch\af2\hich\f1 \'ab\loch\f1 \hich\f1 text\'bb}\par})";

QTextCharFormat formatOf(const QTextDocument& text, const QString& what)
{
    QTextCursor cursor = text.find(what);
    EXPECT_FALSE(cursor.isNull()) << what.toStdString();
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

TEST(RtfScriptFonts, TheEditorShowsTheMainFontAndWritesTheOthersInTheirOrder)
{
    RtfDocument document;
    document.load(kDocument);
    // The font and size controls show what the text's last "\f" and "\fs" name.
    EXPECT_EQ(formatOf(document.text(), "abc").fontFamilies().toStringList(), QStringList{"MS Gothic"});
    EXPECT_EQ(formatOf(document.text(), "abc").fontPointSize(), 12);
    EXPECT_EQ(formatOf(document.text(), "text").fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(formatOf(document.text(), "text").fontPointSize(), 11);
    EXPECT_TRUE(formatOf(document.text(), "text").fontItalic());

    const QByteArray saved = document.save();
    RtfDocument again;
    again.load(saved);
    EXPECT_EQ(again.save().toStdString(), saved.toStdString()) << "saving twice gives the same bytes";
    const std::string written = saved.toStdString();
    EXPECT_THAT(written, HasSubstr(R"(\adeff0\stshfdbch2\stshfloch0\stshfhich0\stshfbi0\deflangfe1041)"));
    // No size where the file named none: the office sets East Asian text of no size in a size of its own.
    EXPECT_THAT(written, HasSubstr(R"(\plain\rtlch\fcs1\af2\ltrch\fcs0\loch\af2\hich\af2\dbch\f2 1 abc)"));
    // The italic where it stood, before the kind of text that the quotes and the word are of.
    EXPECT_THAT(written,
                HasSubstr(R"(\rtlch\fcs1\ai\af1\ltrch\fcs0\i\f1\fs22\loch\af1\dbch\af2\hich\f1 \'ab)"));
}

TEST(RtfScriptFonts, TextSetInAnotherFontInTheEditorIsWrittenInItAlone)
{
    RtfDocument document;
    document.load(kDocument);
    QTextCursor cursor(&document.text());
    cursor.select(QTextCursor::Document);
    QTextCharFormat chosen;
    chosen.setFontFamilies({"Times New Roman"});
    chosen.setFontPointSize(14);
    cursor.mergeCharFormat(chosen);

    // The office would set it by the kinds of text and in the fonts of the words it had.
    const QByteArray saved = document.save();
    const std::string written = saved.toStdString();
    EXPECT_THAT(written, HasSubstr(R"(\plain\f0\fs28 1 abc\plain\f0\fs28\i \'ab)"));
    EXPECT_THAT(written, Not(HasSubstr(R"(\dbch)")));
    RtfDocument again;
    again.load(saved);
    EXPECT_EQ(again.save().toStdString(), written) << "saving twice gives the same bytes";
}

} // namespace
