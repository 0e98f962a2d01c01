// Documents opened and saved by the editor, read as a person reads them in the office: the shipped
// templates, as reports filled from them, and RTF files written by other programs.

#include "db/blobs.h"
#include "db/tables/named_lists.h"
#include "editor/rtf/rtf_document.h"
#include "platform/folders.h"
#include "reports/engine/report_template.h"
#include "reports/engine/rtf_text.h"
#include "support/database_test.h"
#include "support/office.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>
#include <future>

namespace {

/// What a person reads: the words, without the spaces, lines and bullets between them.
QStringList words(const QString& text)
{
    static const QRegularExpression word(R"(\w+)", QRegularExpression::UseUnicodePropertiesOption);
    QStringList found;
    for (const QRegularExpressionMatch& match : word.globalMatch(text))
        found << match.captured();
    return found;
}

QByteArray resaved(const QByteArray& rtf)
{
    RtfDocument document;
    document.load(rtf);
    return document.save();
}

/// Every field has a value: its number as text, or empty; every list has two records.
class EveryField final : public ReportSource {
public:
    explicit EveryField(bool empty) : m_empty(empty) {}

    std::optional<QByteArray> fieldValue(int number, int record) const override
    {
        if (m_empty)
            return QByteArray();
        return EscapeRtfText(QString("%1.%2 Ёж").arg(number).arg(record));
    }
    QList<int> tableRecords(TableKind) const override { return {0, 1}; }
    int photoCount() const override { return 0; }
    std::optional<QByteArray> photo(int, int) const override { return std::nullopt; }

private:
    bool m_empty;
};

class ShippedTemplates : public DatabaseTest {
protected:
    ShippedTemplates() : DatabaseTest(Contents::Working)
    {
        const CTransactionGuard guard(fb::Access::Read);
        _REPORTS table;
        DbSelect(table);
        for (const __REPORTS& row : table.Rows)
            bodies[row.ID] = LoadQueryBlob("select BODY from REPORTS where ID=?", row.ID).value_or("");
    }

    static QByteArray filled(QByteArray rtf, bool empty)
    {
        EXPECT_TRUE(ReportTemplate(EveryField(empty)).fill(rtf));
        return rtf;
    }

    std::map<qint64, QByteArray> bodies;
};

TEST_F(ShippedTemplates, SavedByTheEditorTheyGiveTheSameReports)
{
    ASSERT_EQ(bodies.size(), 3u);
    for (const auto& [id, body] : bodies) {
        SCOPED_TRACE(id);
        const QByteArray saved = resaved(body);
        EXPECT_EQ(resaved(saved), saved) << "saving twice gives the same bytes";
        for (const bool empty : {false, true}) {
            const QString name = QString("template-%1-%2").arg(id).arg(empty ? "empty" : "full");
            const QString original = officeText(writeScratchFile(name + ".rtf", filled(body, empty)));
            const QString ours = officeText(writeScratchFile(name + "-saved.rtf", filled(saved, empty)));
            // Empty, the act keeps only the labels that stand without a value.
            EXPECT_GT(words(original).size(), empty ? 30 : 100);
            EXPECT_EQ(words(ours), words(original));
        }
    }
}

TEST_F(ShippedTemplates, TheCalculationLooksTheSameOnPaper)
{
    constexpr qint64 kCalculation = 2;
    const QByteArray report = filled(bodies.at(kCalculation), false);
    const QByteArray ours = filled(resaved(bodies.at(kCalculation)), false);
    const QString folder = buildPath("screenshots/editor");
    ASSERT_TRUE(CreateDirectoryPath(folder + "/calculation"));
    const QStringList before =
        pdfPages(officePdf(writeScratchFile("calculation.rtf", report), QFileInfo(scratchPath("x")).path()),
                 folder + "/calculation-original");
    const QStringList after = pdfPages(
        officePdf(writeScratchFile("calculation-saved.rtf", ours), QFileInfo(scratchPath("x")).path()),
        folder + "/calculation-saved");
    ASSERT_EQ(after.size(), before.size());
    ASSERT_GE(before.size(), 3);
    for (qsizetype page = 0; page < before.size(); ++page) {
        const QImage left(before[page]);
        const QImage right(after[page]);
        ASSERT_EQ(left.size(), right.size());
        int differing = 0;
        for (int y = 0; y < left.height(); ++y) {
            for (int x = 0; x < left.width(); ++x)
                differing += left.pixel(x, y) != right.pixel(x, y);
        }
        EXPECT_EQ(differing, 0) << "page " << page + 1;
    }
}

/// RTF written by other programs, kept beside the sources: each file with the name of its folder.
struct SampleFile {
    QString name; ///< "folder/file.rtf"
    QString path;
};

std::vector<SampleFile> sampleFiles()
{
    std::vector<SampleFile> files;
    for (const char* root : {"../shared/rtf-samples", "../shared/rtf-samples-more"}) {
        const QDir samples(sourcePath(root));
        for (const QString& folder : samples.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir dir(samples.filePath(folder));
            for (const QString& file : dir.entryList({"*.rtf"}, QDir::Files))
                files.push_back({folder + '/' + file, dir.filePath(file)});
        }
    }
    return files;
}

TEST(OtherProgramsFiles, SavedTwiceTheyGiveTheSameBytes)
{
    const std::vector<SampleFile> files = sampleFiles();
    if (files.empty())
        GTEST_SKIP() << "no sample files beside the sources";
    for (const SampleFile& file : files) {
        const QByteArray saved = resaved(readFile(file.path));
        EXPECT_EQ(resaved(saved), saved) << file.name.toStdString() << ": saving twice gives the same bytes";
    }
}

/// Converts the documents, several offices a share each at once, since the office takes a second or more for
/// each; gives the converted files' paths in their order, empty for those that the office cannot convert.
QStringList convertedAtOnce(const QStringList& documents, const QString& filter, const QString& folder)
{
    constexpr qsizetype kAtOnce = 8;
    std::vector<std::future<QStringList>> shares;
    for (qsizetype first = 0; first < kAtOnce; ++first) {
        QStringList share;
        for (qsizetype i = first; i < documents.size(); i += kAtOnce)
            share << documents[i];
        shares.push_back(std::async(std::launch::async, [share, filter, folder] {
            return officeConvertEach(share, filter, folder);
        }));
    }
    QStringList converted(documents.size());
    for (qsizetype first = 0; first < kAtOnce; ++first) {
        const QStringList share = shares[first].get();
        for (qsizetype i = 0; i < share.size(); ++i)
            converted[first + i * kAtOnce] = share[i];
    }
    return converted;
}

/// Has the office convert each sample file and our copy of it saved twice, and compares each pair with
/// `differs`, which tells how the office's reading of our copy differs from that of the original, empty where
/// it does not. The files of `exceptions` must differ, as their notes say; no other may, and at least
/// `fewest` must be compared.
void compareWithTheOffice(const QString& filter, const std::map<QString, QString>& exceptions, int fewest,
                          const std::function<QString(const QString&, const QString&)>& differs)
{
    const std::vector<SampleFile> files = sampleFiles();
    if (files.empty())
        GTEST_SKIP() << "no sample files beside the sources";
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "the office is not installed (./test installs it)";
    // The original and our copy saved twice, each under a name of its own.
    QStringList originals, copies;
    for (size_t i = 0; i < files.size(); ++i) {
        originals << writeScratchFile(QString("original-%1.rtf").arg(i), readFile(files[i].path));
        copies << writeScratchFile(QString("copy-%1.rtf").arg(i), resaved(resaved(readFile(files[i].path))));
    }
    const QTemporaryDir folder;
    const QStringList converted = convertedAtOnce(originals + copies, filter, folder.path());
    int compared = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const QString& name = files[i].name;
        SCOPED_TRACE(name.toStdString());
        const QString& before = converted[static_cast<qsizetype>(i)];
        const QString& after = converted[static_cast<qsizetype>(files.size() + i)];
        if (before.isEmpty())
            continue; // the office cannot open the original
        ASSERT_FALSE(after.isEmpty()) << "the office opens the original and not our copy";
        const QString difference = differs(before, after);
        if (exceptions.contains(name)) {
            EXPECT_FALSE(difference.isEmpty()) << "no longer an exception";
            continue;
        }
        ++compared;
        EXPECT_EQ(difference.toStdString(), "");
    }
    EXPECT_GE(compared, fewest);
}

/// Where the words that the office reads from our copy differ from those of the original, and why.
std::map<QString, QString> wordExceptions()
{
    const QString pageBreakInWord =
        "a page break right after a word, in the word's group ({…Pagebreak\\page }\\par): the office sets the "
        "word in its own face and size without the heading's spacing and puts its last letter after the break, "
        "our copy keeps the word whole in the heading's face before the break and its end on the new page";
    return {
        {"tika/testRTFTableCellSeparation2.rtf",
         "its cells end with no row: the office runs their text together, our copy is a row"},
        {"abiword/abw__raw-ABI-2-6-0-STABLE__dbk_corner_cases_general.abw.exp.raw.rtf", pageBreakInWord},
        {"abiword/abw__raw-trunk__dbk_corner_cases_general.abw.exp.raw.rtf", pageBreakInWord},
        {"abiword/rtf__RTF-Spec-1.5.rtf",
         "a symbol written as \\u210 with its \\'d2 stand-in: the office shows both, our copy the symbol once"},
        {"pandoc/tables.rtf",
         "it is no RTF: the office shows its markup as text, the editor reads nothing of it"},
        {"pandoc/rtf__table_simple.rtf",
         "its rows define one cell and hold four: the office shows the first of each, our copy all four"},
        {"pandoc/rtf__table_nested_malformed_itap.rtf",
         "its rows skip depths of tables within tables: the office shows none of its words, our copy all"},
        {"pandoc/rtf__list_legacy.rtf",
         "old numbering: the office shows no numbers, our copy the ones its labels (\\pntext) show"},
    };
}

TEST(OtherProgramsFiles, TheOfficeReadsTheSameWordsFromOurCopies)
{
    compareWithTheOffice("txt:Text (encoded):UTF8", wordExceptions(), 100,
                         [](const QString& before, const QString& after) {
                             const QStringList original = words(QString::fromUtf8(readFile(before)));
                             const QStringList ours = words(QString::fromUtf8(readFile(after)));
                             for (qsizetype i = 0; i < std::max(original.size(), ours.size()); ++i) {
                                 if (i >= original.size() || i >= ours.size() || ours[i] != original[i])
                                     return QString("word %1 is \"%2\" where the original has \"%3\"")
                                         .arg(i + 1)
                                         .arg(ours.value(i), original.value(i));
                             }
                             return QString();
                         });
}

/// A word on a page where the office laid it out, in whole points from the page's top left corner.
struct PlacedWord {
    QString text;
    int x = 0, y = 0;
};

QList<PlacedWord> placedWords(const QString& pageText)
{
    QList<PlacedWord> placed;
    static const QRegularExpression word(R"((\S+)@(-?\d+),(-?\d+)(?: |$))");
    for (const QRegularExpressionMatch& found : word.globalMatch(pageText))
        placed.push_back({found.captured(1), found.captured(2).toInt(), found.captured(3).toInt()});
    return placed;
}

/// How the office's pages of our copy differ from those of the original, empty where they do not: the
/// number of pages, each page's size, and each page's words in their order, each where it stood within
/// `kTolerance` points.
QString pagesDiffer(const QList<PdfPage>& original, const QList<PdfPage>& ours)
{
    // The words stand where they are rounded to whole points: a shift of less than a point, as lengths in
    // twips turned into points give, moves a word by one at most, a third of a millimetre on paper.
    constexpr int kTolerance = 1;
    if (ours.size() != original.size())
        return QString("%1 pages where the original has %2").arg(ours.size()).arg(original.size());
    for (qsizetype page = 0; page < original.size(); ++page) {
        const QString where = QString("page %1: ").arg(page + 1);
        if (ours[page].width != original[page].width || ours[page].height != original[page].height)
            return where + QString("%1×%2 points where the original is %3×%4")
                               .arg(ours[page].width)
                               .arg(ours[page].height)
                               .arg(original[page].width)
                               .arg(original[page].height);
        const QList<PlacedWord> before = placedWords(original[page].text);
        const QList<PlacedWord> after = placedWords(ours[page].text);
        for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
            if (i >= before.size() || i >= after.size())
                return where +
                       QString("%1 words where the original has %2").arg(after.size()).arg(before.size());
            const PlacedWord& left = before[i];
            const PlacedWord& right = after[i];
            if (right.text != left.text || std::abs(right.x - left.x) > kTolerance ||
                std::abs(right.y - left.y) > kTolerance)
                return where + QString("word %1 is \"%2\" at %3,%4 where the original has \"%5\" at %6,%7")
                                   .arg(i + 1)
                                   .arg(right.text)
                                   .arg(right.x)
                                   .arg(right.y)
                                   .arg(left.text)
                                   .arg(left.x)
                                   .arg(left.y);
        }
    }
    return {};
}

TEST(OtherProgramsFiles, TheOfficeLaysOutOurCopiesAsTheOriginals)
{
    // Where the office lays out our copy otherwise than the original, and why.
    std::map<QString, QString> exceptions = wordExceptions();
    const QString rowDefinedTwice =
        "its rows are defined again before their end ({\\trowd…\\row}): the office sets the last paragraph of "
        "a row's last cell of several paragraphs half a point lower each time, our copy defines each row once";
    const QString definedAfterFirstCell =
        "a row whose definition is written again after its first cell (\\cell\\trowd): the office sets that "
        "row's cells in other columns than its definition gives, our copy in its own columns";
    const QString pageAtParagraphStart =
        "page breaks at a paragraph's start (\\pard…{\\page Preface}, {\\page }\\par) in a first section that "
        "begins without one (\\sectd\\sbknone): the office sets an empty line of the breaking paragraph above "
        "the text on its new page, which it does not where the section begins a page; our copy begins that text "
        "on a new page (\\pagebb), which the office sets at the page's top";
    exceptions.insert({
        {"abiword/abw__raw-ABI-2-6-0-STABLE__6754-hidden.abw.exp.raw.rtf", pageAtParagraphStart},
        {"abiword/abw__raw-trunk__6754-hidden.abw.exp.raw.rtf", pageAtParagraphStart},
        {"abiword/abw__raw-ABI-2-6-0-STABLE__7268-Vexi.abw.exp.raw.rtf", pageAtParagraphStart},
        {"abiword/abw__raw-trunk__7268-Vexi.abw.exp.raw.rtf", pageAtParagraphStart},
        {"abiword/rtf__guadec-5.rtf", pageAtParagraphStart},
        {"pandoc/rtf__table_error_codes.rtf",
         "its text names font 0 (\\f0) and it has no font table: the office sets such text in a font without a "
         "name, which falls back to the machine's sans serif, and text that names no font in Times New Roman; "
         "the editor reads both in Times New Roman, which our copy names"},
        {"pandoc/writer.rtf",
         "paragraphs given their spacing after their text (…item two\\sa180\\par): the office takes alignment "
         "given there but no spacing or indent, and sets what follows 9 points higher; our copy gives each "
         "paragraph the formatting in force at its end, before its text"},
        {"striprtf-r/big-with-table.rtf",
         "its style 29 is named \"Normal\" and sets 10.5 points: the office takes it for its own default style, "
         "so that \\plain in paragraphs of no style gives 10.5 points and the empty line before each table is "
         "2 points lower; our copy writes what \\plain gives in RTF, 12 points"},
        {"striprtf-r/table-libre-lb2.rtf", definedAfterFirstCell},
        {"abiword/rtf__guadec-4.rtf",
         "a cell of a table within a cell follows the row before it straight, without \\pard "
         "(…\\nestrow}\\nestcell): the office sets the table around it in other columns than their definitions "
         "give; and spaces stand within its rows' definitions (\\cltxlrtb    \\cellx6963): the office sets them "
         "at the start of the row's first cell in the face of the cell's text, two points narrower than in the "
         "face in force where they stand, in which our copy, which begins each cell with \\pard, writes them"},
        {"tika/testFontAfterBufferedText.rtf",
         "a space stands between the entries of its font table: the office takes it into the next font's name, "
         "\" Arial\", finds no such font and sets the text in another, our copy names Arial"},
        {"pandoc/rtf__list_multiparagraph.rtf",
         "it names no default font (\\deff) and its text no font: the office sets the text in its own, the "
         "editor, as RTF reads it, in the first of the font table (Helvetica), which our copy names"},
        {"striprtf-r/table-gdoc-lb.rtf", rowDefinedTwice},
        {"striprtf-r/table-gdoc-lb2.rtf", rowDefinedTwice},
        {"striprtf-r/table-libre.rtf", definedAfterFirstCell},
        {"striprtf-r/table-libre-lb.rtf", definedAfterFirstCell},
    });
    // The office's pages of it and of our copy are the same: only its text conversion tells them apart.
    exceptions.erase("pandoc/rtf__table_simple.rtf");
    compareWithTheOffice("pdf", exceptions, 85, [](const QString& before, const QString& after) {
        return pagesDiffer(pdfLayout(before), pdfLayout(after));
    });
}

/// What the office shows of a document converted to XHTML: its words, its tables as "[(|…|…)(…)]" with
/// the tables of a cell within it, its bookmarks as "#name", and the colour of its pages.
QString shown(const QString& xhtmlPath)
{
    QXmlStreamReader xml(readFile(xhtmlPath));
    QStringList out;
    bool inBody = false;
    static const QRegularExpression background(R"(background-color:\s*([^;]+))");
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = xml.name();
            const QXmlStreamAttributes attributes = xml.attributes();
            if (name == u"table")
                out << "[";
            else if (name == u"tr")
                out << "(";
            else if (name == u"td")
                out << "|";
            else if (name == u"a" && attributes.hasAttribute("id") && !attributes.hasAttribute("href"))
                out << "#" + attributes.value("id").toString();
            else if (name == u"body")
                out << "page " + background.match(attributes.value("style")).captured(1);
            inBody = inBody || name == u"body";
            break;
        }
        case QXmlStreamReader::EndElement:
            if (xml.name() == u"table")
                out << "]";
            else if (xml.name() == u"tr")
                out << ")";
            break;
        case QXmlStreamReader::Characters:
            if (inBody)
                out << words(xml.text().toString());
            break;
        default:
            break;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xhtmlPath.toStdString() << ": " << xml.errorString().toStdString();
    return out.join(' ');
}

/// Old paragraph numbering, which the office reads as one list of plain numbers whatever the file says.
constexpr char kOldNumbering[] = "old-numbering.rtf";

TEST(OwnFiles, TheOfficeReadsOurCopiesAsItReadsTheOriginals)
{
    // Each file shows what other programs write and an office reads, as its name tells. The office must
    // read the same words in the same places on the same pages, and the same tables and bookmarks.
    const QDir folder(sourcePath("tests/editor/rtf-files"));
    const QStringList names = folder.entryList({"*.rtf"}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    QStringList originals, copies;
    for (const QString& name : names) {
        const QByteArray saved = resaved(readFile(folder.filePath(name)));
        EXPECT_EQ(resaved(saved), saved) << name.toStdString() << ": saving twice gives the same bytes";
        originals << folder.filePath(name);
        copies << writeScratchFile("saved-" + name, saved);
    }
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "the office is not installed (./test installs it)";
    const QTemporaryDir converted;
    const QStringList xhtml =
        officeConvert(originals + copies, "html:XHTML Writer File:UTF8", converted.path());
    const QStringList pdf = officeConvert(originals + copies, "pdf", converted.path());
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        if (names[i] == kOldNumbering)
            continue; // the office numbers the original otherwise than its writer did: see below
        const qsizetype copy = names.size() + i;
        EXPECT_EQ(shown(xhtml[copy]), shown(xhtml[i]));
        const QList<QStringList> before = pdfPageWords(pdf[i]);
        const QList<QStringList> after = pdfPageWords(pdf[copy]);
        EXPECT_EQ(after.size(), before.size()) << "pages";
        for (qsizetype page = 0; page < before.size() && after.size() == before.size(); ++page)
            EXPECT_EQ(after[page].join(' '), before[page].join(' '))
                << "the words where they stand on page " << page + 1;
    }
}

TEST(OwnFiles, OldNumberingShowsTheLabelsOfItsWriter)
{
    // The labels that the program which wrote the file showed are in it beside each paragraph
    // ("{\pntext 2.\tab}"), and where it has none the numbering is told by the paragraph's words. The office
    // must show the same ones on our copy saved twice.
    const QByteArray original = readFile(sourcePath(QString("tests/editor/rtf-files/") + kOldNumbering));
    const QString copy = writeScratchFile("old-numbering-saved.rtf", resaved(resaved(original)));
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "the office is not installed (./test installs it)";
    const QTemporaryDir converted;
    const QList<PdfPage> pages = pdfLayout(officePdf(copy, converted.path()));
    ASSERT_EQ(pages.size(), 1);
    QStringList labels;
    static const QRegularExpression label(R"((?:^| )(\(?[0-9ivx]+[.)]|•)@)");
    for (const QRegularExpressionMatch& found : label.globalMatch(pages[0].text))
        labels << found.captured(1);
    EXPECT_EQ(labels.join(' '), "1. 2. 3. 4. 1. 2. 5) 6) (i) (ii) • •");
}

} // namespace
