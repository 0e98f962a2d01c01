#include "reports/engine/rtf_scan.h"
#include "support/paths.h"
#include "support/testing.h"

#include <QDirIterator>

namespace {

TEST(RtfScan, AWholeDocumentIsToldFromACutOrForeignOne)
{
    const struct {
        QByteArray text;
        bool whole;
    } cases[] = {
        {R"({\rtf1 text})", true},
        {"\r\n{\\rtf1\\ansi {\\b x}\\{ \\'7d}\r\n\0\0", true},
        {R"({\rtf1 {\pict\bin4 }}}}}})", true}, // binary data holds no groups
        {R"({\rtf1 {\b x})", false},
        {R"({\rtf1 x}})", false},
        {R"({\rtf1 x} {\b y})", false},
        {R"({\rtf1 x\})", false},
        {R"({\rtf1 {\pict\bin99 }})", false},
        {R"(\rtf1 x)", false},
        {R"({\b x})", false},
        {"PK\x03\x04{\\rtf1 x}", false},
        {"", false},
    };
    for (const auto& [text, whole] : cases)
        EXPECT_EQ(isWholeRtf(text), whole) << text.toStdString();
}

/// Every document that other programs wrote is whole, but for the damaged ones among them.
TEST(RtfScan, FilesOfOtherProgramsAreWhole)
{
    const QDir samples(sourcePath("../shared"));
    QStringList refused;
    int read = 0;
    for (const QString& folder : samples.entryList({"rtf-samples*"}, QDir::Dirs)) {
        QDirIterator files(samples.filePath(folder), {"*.rtf"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            ++read;
            if (!isWholeRtf(readFile(path)))
                refused << QFileInfo(path).fileName();
        }
    }
    if (read == 0)
        GTEST_SKIP() << "no sample files beside the sources";
    refused.sort();
    EXPECT_EQ(refused, (QStringList{
                           "brace_mismatch_1.rtf",
                           "brace_mismatch_2.rtf",   // made so
                           "tables.rtf",             // a piece of a document, with no "{\\rtf"
                           "testBinControlWord.rtf", // two groups never close
                           "testRTFTIKA_1713.rtf",   // text after the document's last brace
                           "testRTFTIKA_2500.rtf",
                       }));
}

} // namespace
