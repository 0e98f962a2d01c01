/*
 * Checks how an update file becomes the list of statements to run on a database of a given build,
 * and how a section header yields its number. A table of small texts goes through readUpdateFile
 * twice, once plain and once gzipped, and both forms must give the same script and the same error.
 * A larger compressed file is then damaged in several ways, and each time an error without
 * statements is expected.
 */
#include "admin/update_file.h"
#include "platform/code_page.h"
#include "support/paths.h"
#include "support/testing.h"

#include <QFile>

#include <zlib.h>

namespace {

using testing::ElementsAreArray;

QString gzipped(const QString& name, const QByteArray& text)
{
    const QString path = scratchPath(name);
    gzFile file = gzopen(QFile::encodeName(path).constData(), "wb");
    EXPECT_TRUE(file);
    EXPECT_EQ(gzwrite(file, text.constData(), static_cast<unsigned>(text.size())), text.size());
    // Closing writes out what zlib still buffers and then the trailer, so the file is complete
    // only after this call.
    gzclose(file);
    return path;
}

struct Case {
    const char* name;
    QByteArray text;
    // The build of the database: a section runs only if its own number is greater.
    int build;
    std::vector<QByteArray> statements; ///< none with an error
    UpdateFileError error = UpdateFileError::None;
};

// The first 16 + 980 + 3 = 999 bytes end in ";1". A piece that stops there loses the 1 behind its
// last semicolon, and the next piece starts with the first y.
const QByteArray kLong = "update T set A='" + QByteArray(980, 'x') + "';1" + QByteArray(490, 'y') + ";\n";

// With build 2104 only section 2105 runs, although it stands first. Within a line the last
// semicolon counts: "A; B;  comment" gives "A; B", and leading spaces stay.
const Case kCases[] = {
    {"only newer sections, judged each by itself",
     "skipped before any header\n[DBBUILD=2105]\nfive;\n[DBBUILD=2104]\nfour;\n[DBBUILD=2103]\nthree;\n",
     2104,
     {"five"}},
    {"the last semicolon ends the statement",
     "[DBBUILD=2111]\nA; B;  comment\n  C;\r\nCOMMIT; done\ncommit;\nCOMMIT ;\n",
     2110,
     {"A; B", "  C", "COMMIT", "commit", "COMMIT "}},
    {"a header without the word goes on in its section",
     "[DBBUILD=2111]\na;\n[NOTES]\nb;\n",
     2110,
     {"a", "b"}},
    {"an empty line where statements run", "[DBBUILD=2111]\na;\n\nb;\n", 2110, {}, UpdateFileError::Damaged},
    {"a line of only a carriage return", "[DBBUILD=2111]\n\r\n", 2110, {}, UpdateFileError::Damaged},
    {"a semicolon only in the first place", "[DBBUILD=2111]\n;\n", 2110, {}, UpdateFileError::Damaged},
    {"the same lines where nothing runs", "\n[DBBUILD=2110]\n\n\r\n;\n[DBBUILD=2111]\nx;\n", 2110, {"x"}},
    {"a long line is read as pieces",
     "[DBBUILD=2111]\n" + kLong,
     2110,
     {"update T set A='" + QByteArray(980, 'x') + "'", QByteArray(490, 'y')}},
    {"the same build as the database", "[DBBUILD=2110]\nx;\n", 2110, {}},
    {"Windows-1251 letters",
     "[DBBUILD=2111]\nset A='\xd1\xf2\xf0\xee\xea\xe0';\n",
     2110,
     {"set A='\xd1\xf2\xf0\xee\xea\xe0'"}},
    {"UTF-8 letters", "[DBBUILD=2111]\nset A='Строка';\n", 2110, {}, UpdateFileError::Utf8},
    {"UTF-8 letters where nothing runs",
     "[DBBUILD=2110]\nset A='Строка';\n[DBBUILD=2111]\nx;\n",
     2110,
     {},
     UpdateFileError::Utf8},
    {"a byte-order mark before the first section",
     "\xEF\xBB\xBF[DBBUILD=2111]\nx;\n",
     2110,
     {},
     UpdateFileError::Utf8},
};

TEST(UpdateFile, RunsTheStatementsOfNewerSectionsAsWrittenCompressedOrNot)
{
    for (const Case& test : kCases) {
        for (const bool compressed : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (compressed ? ", compressed" : ", plain"));
            const QString path =
                compressed ? gzipped("update.udb", test.text) : writeScratchFile("update.udb", test.text);
            const UpdateScript script = readUpdateFile(path, test.build);
            EXPECT_EQ(script.error, test.error);
            // The order and the number of statements must match too, so a case with an error
            // demands an empty list.
            EXPECT_THAT(script.statements, ElementsAreArray(test.statements));
        }
    }
}

TEST(UpdateFile, ATruncatedOrCorruptStreamOrAMissingFileRunsNothing)
{
    QString text = "[DBBUILD=2111]\n";
    for (int i = 0; i < 2000; ++i)
        text += QString("insert into T values (%1, 'строка');\n").arg(i);
    QFile whole(gzipped("whole.udb", *cp1251::encode(text)));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // The undamaged file must give all 2000 statements first, or the failures below would prove
    // nothing about the damage.
    ASSERT_EQ(readUpdateFile(whole.fileName(), 2110).statements.size(), 2000);

    QByteArray corrupt = bytes;
    // A gzip stream ends with four bytes of CRC and four of length, so the sixth byte from the end
    // belongs to the CRC. The XOR is sure to change it, and bytes keeps its own data.
    corrupt[corrupt.size() - 6] ^= 0x55; // the checksum in the trailer
    for (const auto& [name, damaged] :
         {std::pair{"truncated", bytes.first(bytes.size() / 2)}, std::pair{"no trailer", bytes.chopped(8)},
          std::pair{"checksum", corrupt}}) {
        SCOPED_TRACE(name);
        const UpdateScript script = readUpdateFile(writeScratchFile("damaged.udb", damaged), 2110);
        EXPECT_EQ(script.error, UpdateFileError::Damaged);
        // With a bad checksum or no trailer the damage shows only at the end of the stream, after
        // the text was unpacked. Statements gathered by then must not be handed out.
        EXPECT_TRUE(script.statements.isEmpty());
    }
    EXPECT_EQ(readUpdateFile(scratchPath("none.udb"), 2110).error, UpdateFileError::Unreadable);
}

TEST(UpdateFile, SectionHeadersNameTheirBuildAsWritten)
{
    EXPECT_EQ(sectionBuild("[DBBUILD=2104]\r\n"), 2104);
    EXPECT_EQ(sectionBuild("[DBBUILD 2104 and more]\n"), 2104);
    // A header without digits counts as build 0, while nullopt means that the line is no header at
    // all. A number too large for an int becomes INT_MAX instead of wrapping round.
    EXPECT_EQ(sectionBuild("[DBBUILD=]\n"), 0);
    EXPECT_EQ(sectionBuild("[DBBUILD=99999999999999]\n"), INT_MAX);
    EXPECT_EQ(sectionBuild("[BUILD=2104]\n"), std::nullopt);
    EXPECT_EQ(sectionBuild(" [DBBUILD=2104]\n"), std::nullopt);
}

} // namespace
