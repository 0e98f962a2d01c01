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

/// RTF written by other programs, kept beside the sources.
QDir samplesFolder()
{
    return QDir(sourcePath("../shared/rtf-samples"));
}

TEST(OtherProgramsFiles, TheOfficeReadsTheSameWordsFromOurCopies)
{
    if (!samplesFolder().exists())
        GTEST_SKIP() << "no sample files beside the sources";
    // Where our copy differs from what the office makes of the original, and why.
    const std::map<QString, QString> exceptions = {
        {"testRTFTableCellSeparation2.rtf",
         "its cells end with no row: the office runs their text together, our copy is a row"},
    };
    struct Sample {
        QString name, original, saved;
        std::future<std::optional<QString>> before, after;
    };
    std::vector<Sample> samples;
    for (const QString& folder : samplesFolder().entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir dir(samplesFolder().filePath(folder));
        for (const QString& file : dir.entryList({"*.rtf"}, QDir::Files)) {
            const QByteArray saved = resaved(readFile(dir.filePath(file)));
            EXPECT_EQ(resaved(saved), saved) << file.toStdString() << ": saving twice gives the same bytes";
            samples.push_back({file, dir.filePath(file), writeScratchFile(folder + "-" + file, saved)});
        }
    }
    // The office takes seconds for each file: several read at once.
    const auto read = [](const QString& path) -> std::optional<QString> {
        try {
            return officeText(path);
        } catch (const std::runtime_error&) {
            return std::nullopt; // the office cannot open it
        }
    };
    constexpr size_t kAtOnce = 4;
    int compared = 0;
    for (size_t first = 0; first < samples.size(); first += kAtOnce) {
        const size_t last = std::min(samples.size(), first + kAtOnce);
        for (size_t i = first; i < last; ++i) {
            samples[i].before = std::async(std::launch::async, read, samples[i].original);
            samples[i].after = std::async(std::launch::async, read, samples[i].saved);
        }
        for (size_t i = first; i < last; ++i) {
            SCOPED_TRACE(samples[i].name.toStdString());
            const std::optional<QString> before = samples[i].before.get();
            const std::optional<QString> after = samples[i].after.get();
            if (!before)
                continue;
            ASSERT_TRUE(after) << "the office opens the original and not our copy";
            if (exceptions.contains(samples[i].name)) {
                EXPECT_NE(words(*after), words(*before)) << "no longer an exception";
                continue;
            }
            EXPECT_EQ(words(*after), words(*before));
            ++compared;
        }
    }
    EXPECT_GT(compared, 30);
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
    static const QRegularExpression label(R"(^ +(\(?[0-9ivx]+[.)]|•) )", QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& found : label.globalMatch(pages[0].text))
        labels << found.captured(1);
    EXPECT_EQ(labels.join(' '), "1. 2. 3. 4. 1. 2. 5) 6) (i) (ii) • •");
}

} // namespace
