#include "bench.h"

#include "db/records.h"
#include "db/tables/parts.h"

namespace {

// See large.sql.
constexpr qint64 kLargeModification = 9001;
constexpr int kPartsOfModification = 20'000;

const Benchmark partsSelect("parts-select", [] {
    const double ours = bestTime([] {
        const CTransactionGuard guard(fb::Access::Read);
        _PARTS parts;
        parts.Mode = PartsMode::OfTwoModifications;
        parts.ID = kLargeModification;
        parts.ConvertRules = std::make_shared<const ConvertRuleList>(
            ConvertRuleList{{.SRC_MONEY_ID = 1, .COEF = 1}, {.SRC_MONEY_ID = 2, .COEF = 75}});
        require(DbSelect(parts) && parts.Rows.size() == kPartsOfModification &&
                    parts.Rows.back().PriceList.size() == 2,
                "every part with both prices");
    });
    const double bare = bestTime([] {
        const int rows = bareFetch("select P.ID, P.CHNMOD, P.CHN, P.CHNSYF, P.NAME, P.FULL_NUM, M.MONEY_ID, "
                                   "M.COST_0, M.DATE_0, M.SOURCE_ID from PARTS_MOD L "
                                   "left join PARTS P on P.ID=L.PARTS_ID "
                                   "left join PARTS_MONEY M on M.PARTS_ID=P.ID and M.MONEY_ID+0 in (1, 2) "
                                   "where L.MOD_MOD_ID=9001");
        require(rows == 2 * kPartsOfModification, "every price");
    });
    return QList<Measurement>{{"parts-select", ours, bare, 1.5}};
});

} // namespace
