// Files written whole or not at all, on a file system that runs out of room before or in the middle of the write.

#include "platform/whole_file.h"
#include "support/paths.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>

namespace {

// Far smaller than the 256 KiB disk, so the first write of it goes through and leaves an earlier
// file to protect.
const QByteArray kGood = QByteArray(8056, 'g');

// In both cases newBytes exceeds leftFree, so the new content cannot fit: 13000 bytes into 0, and
// 204800 bytes into 16384, where part of it fits before the room ends.
struct Case {
    const char* name;
    qint64 leftFree;   ///< before the write
    qint64 newBytes;
};

class FullDisk : public testing::TestWithParam<Case> {};

TEST_P(FullDisk, LeavesTheEarlierFileByteForByteAndSaysTheDiskIsFull)
{
    SmallDisk disk(256 * 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QString path = disk.file("Отчет.rtf");
    ASSERT_TRUE(writeFileWhole(path, kGood));
    // Filled only now, because the earlier file has to be written while there is still room.
    disk.fill(GetParam().leftFree);

    const FileWrite written = writeFileWhole(path, QByteArray(GetParam().newBytes, 'n'));
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.diskFull);
    EXPECT_THAT(written.reason.toStdString(), testing::HasSubstr("недостаточно места"));
    EXPECT_EQ(readFile(path), kGood);
    EXPECT_EQ(disk.files(), QStringList{"Отчет.rtf"}) << "no part of the new file is left beside it";
}

INSTANTIATE_TEST_SUITE_P(WholeFile, FullDisk,
                         testing::Values(Case{"BeforeTheWrite", 0, 13000},
                                         Case{"InTheMiddleOfTheWrite", 16 * 1024, 200 * 1024}),
                         [](const auto& info) { return info.param.name; });

TEST(WholeFile, ReplacesTheFileWhenThereIsRoomAndNamesOtherFailures)
{
    const QString path = writeScratchFile("whole.rtf", kGood);
    EXPECT_TRUE(writeFileWhole(path, "new"));
    EXPECT_EQ(readFile(path), "new");

    // The folder does not exist, so this failure has nothing to do with room: diskFull must stay
    // false and the reason is the general one.
    const FileWrite intoNowhere = writeFileWhole(scratchPath("no such folder/report.rtf"), "new");
    EXPECT_FALSE(intoNowhere);
    EXPECT_FALSE(intoNowhere.diskFull);
    EXPECT_THAT(intoNowhere.reason.toStdString(), testing::HasSubstr("Не удалось записать файл"));
}

} // namespace
