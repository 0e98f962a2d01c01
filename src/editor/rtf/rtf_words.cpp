/*
 * Sorts RTF control words, given without backslash and parameter, into groups by means of fixed
 * lists and a few prefixes. The functions keep no state between calls and can be asked in any
 * order. Groups may overlap: "cbpat" is both a paragraph word and one that takes a colour. Only
 * underlineStyle answers with something other than yes or no.
 */
#include "editor/rtf/rtf_words.h"

#include <algorithm>

namespace rtf {

namespace {

// Taking the array by reference lets N follow its length, so a list can grow without a count to
// update. Words are compared whole and with their case: "mmathpr" would not match "mmathPr".
template <size_t N>
bool among(const QByteArrayView (&words)[N], QByteArrayView word)
{
    return std::ranges::find(words, word) != std::end(words);
}

} // namespace

// A final letter can part these from the section words: "pgnstart" and "linestart" belong here,
// "pgnstarts" and "linestarts" to isSectionWord.
bool isDocumentWord(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {
        "deftab",     "widowctrl", "hyphauto",  "hyphhotz", "hyphconsec", "hyphcaps",  "facingp",
        "margmirror", "gutter",    "ftnbj",     "ftntj",    "aenddoc",    "aendnotes", "enddoc",
        "endnotes",   "ftnnar",    "aftnnar",   "ftnstart", "aftnstart",  "ftnrstpg",  "ftnrestart",
        "ftnrstcont", "pgnstart",  "linestart", "fet",      "viewkind",   "viewscale", "viewbksp",
    };
    return among(kWords, word);
}

bool isSectionWord(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {
        "headery", "footery",    "titlepg",     "pgnstarts",  "pgnrestart", "pgncont", "pgndec",
        "pgnucrm", "pgnlcrm",    "pgnucltr",    "pgnlcltr",   "cols",       "colsx",   "linemod",
        "linex",   "linestarts", "linerestart", "lineppage",  "linecont",   "vertalt", "vertalc",
        "vertalb", "vertalj",    "guttersxn",   "sbknone",    "sbkcol",     "sbkpage", "sbkeven",
        "sbkodd",  "endnhere",   "pgbrdrhead",  "pgbrdrfoot",
    };
    return among(kWords, word);
}

// The list also holds content meant for readers that lack a feature. writeTable, for one, ends
// each nested row with a "\nonesttables" group, whose "\par" would add a paragraph if it were
// read.
bool isSkippedDestination(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {
        "listtext",     "revtbl",        "rsidtbl",
        "generator",    "xmlnstbl",      "pgdsctbl",
        "filetbl",      "themedata",     "colorschememapping",
        "latentstyles", "datastore",     "mmathPr",
        "nonshppict",   "fldtype",       "panose",
        "falt",         "leveltext",     "levelnumbers",
        "listname",     "blipuid",       "picprop",
        "xmlopen",      "xmlclose",      "htmltag",
        "mhtmltag",     "wgrffmtfilter", "protusertbl",
        "docvar",       "userprops",     "template",
        "keywords",     "fontemb",       "fontfile",
        "tc",           "tcn",           "xe",
        "txe",          "rxe",           "ftnsep",
        "ftnsepc",      "ftncn",         "aftnsep",
        "aftnsepc",     "aftncn",        "passwordhash",
        "defchp",       "defpap",        "oldcprops",
        "oldpprops",    "oldtprops",     "oldsprops",
        "listpicture",  "nonesttables",  "factoidname",
    };
    return among(kWords, word);
}

bool isParagraphBorderSide(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {"brdrt", "brdrb", "brdrl", "brdrr", "brdrbtw", "brdrbar"};
    return among(kWords, word);
}

// Border sides are included, so a caller that handles them apart must ask isParagraphBorderSide
// first.
bool isParagraphWord(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {
        "keepn",  "keep",    "widctlpar", "nowidctlpar", "outlinelevel",
        "noline", "hyphpar", "sbauto",    "saauto",      "contextualspace",
        "box",    "cbpat",   "cfpat",     "shading",     "nosnaplinegrid",
    };
    return among(kWords, word) || isParagraphBorderSide(word);
}

bool isRowWord(QByteArrayView word)
{
    // Both would pass the "tr" prefix below, so they are refused first. writeTable puts "\trowd"
    // and "\trleft" before the row words itself; a second one among those words would reset the
    // row or move its edge.
    if (word == "trowd" || word == "trleft")
        return false;
    static const QByteArrayView kWords[] = {"irow", "irowband", "lastrow", "ltrrow", "rtlrow", "taprtl"};
    // The prefixes admit whole families, such as "trgaph"; the list is for row words that begin
    // otherwise.
    return word.startsWith("tr") || word.startsWith("tbl") || among(kWords, word);
}

bool isRunWord(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {"up",   "dn",   "striked", "charscalex", "outl", "shad",
                                            "embo", "impr", "kerning", "super",      "sub"};
    return among(kWords, word) && word != "super" && word != "sub";
}

bool isUnderlineWord(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {"ul",       "uld",       "uldash",     "uldashd",   "uldashdd",
                                            "uldb",     "ulhwave",   "ulldash",    "ulth",      "ulthd",
                                            "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave",
                                            "ulw",      "ulwave"};
    return among(kWords, word);
}

QTextCharFormat::UnderlineStyle underlineStyle(QByteArrayView word)
{
    // Compared whole, because "uld" also begins "uldash" and "uldb".
    if (word == "uld" || word == "ulthd")
        return QTextCharFormat::DotLine;
    // The longer patterns must come first: "uldashdd" contains "dashd" and "dash" as well, and
    // would end as a plain dash in the reverse order.
    if (word.contains("dashdd"))
        return QTextCharFormat::DashDotDotLine;
    if (word.contains("dashd"))
        return QTextCharFormat::DashDotLine;
    if (word.contains("dash"))
        return QTextCharFormat::DashUnderline;
    if (word.contains("wave"))
        return QTextCharFormat::WaveUnderline;
    // Qt has no thick, double or words-only underline, so "ulth", "uldb" and "ulw" become a single
    // line, as does a word that is not known here.
    return QTextCharFormat::SingleUnderline;
}

// The parameter of these words is an index into the document's colour table and means nothing
// without it. The border words that applyBorder reads carry a colour such as "#ff0000" in its
// place.
bool takesColor(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {"brdrcf",  "cbpat",   "cfpat",      "trcbpat",
                                            "trcfpat", "clcfpat", "clcbpatraw", "clcfpatraw",
                                            "chcfpat", "ulc",     "pncf",       "cf"};
    return among(kWords, word);
}

} // namespace rtf
