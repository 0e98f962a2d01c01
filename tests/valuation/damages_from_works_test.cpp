#include "db/caches.h"
#include "support/database_test.h"
#include "valuation/act/load_damages_dialog.h"

namespace {

using Damages = DatabaseTest;

// Work numbers of the reference rows: 30 a replacement, 71 a painting, 63 one with its own meaning.
__WORKS work(const QString& chn, qint64 worksNumId, qint64 parentKomplexId = 0)
{
    __WORKS row;
    row.CHN = chn;
    row.PART_NAME = "Деталь " + chn;
    row.WORK_NUM_ID = worksNumId;
    row.PARENT_KOMPLEX_ID = parentKomplexId;
    return row;
}

TEST_F(Damages, EachPartOfTheWorksIsOneLineWithItsActions)
{
    const CacheLease numbers = AcquireWorksNumCache();
    const CVectorOfPtr<__WORKS> works{
        work("8201020", 71),
        work("8201020", 30),       // painting and replacement, in the order of the numbers
        work("6100014", 63),       // named by its work number
        work("6100014", 30, 1054), // an operation inside a complex gives nothing
        work("", 30),              // no part
        work("5500001", 30, 1054), // an operation alone gives no line either
    };
    CVectorOfPtr<__AKTS_DAMAGES> damages;
    damages.append({}).PART_NUM = "6100014";
    damages.back().RowState = RowState::Deleted; // a row in any state counts

    const std::vector<DamageFromWorks> expected{
        {"6100014", "Деталь 6100014", "Устранение перекоса средней сложности", false},
        {"8201020", "Деталь 8201020", "Замена; Окраска", true},
    };
    EXPECT_EQ(DamagesFromWorks(works, damages), expected);
    EXPECT_TRUE(DamagesFromWorks({}, damages).empty());
}

} // namespace
