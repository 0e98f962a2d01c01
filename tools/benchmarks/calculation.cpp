#include "bench.h"

#include "documents/calculation_item.h"

namespace {

constexpr qint64 kLongCalculation = 100'000; // see large.sql

const Benchmark calcLoad("calc-load", [] {
    constexpr int kRuns = 30;
    CConclCardItem item;
    const double ours =
        bestTime([&] { require(item.LoadRecord(kLongCalculation), "the calculation"); }, kRuns);
    require(item.record.works.size() == 300 && item.record.parts.size() == 200 &&
                worksTotal(item.record.concl) > 0,
            "its rows and totals");

    const double bare = bestTime(
        [] {
            bareFetchAll({"select * from CONCLUSIONS where ID=100000", "select * from AKTS where ID=100000",
                          "select * from MOD_MOD where ID=9001",
                          "select * from AKTS_WORKS where AKTS_ID=100000",
                          "select * from CONCL_WORKS where CONCLUSIONS_ID=100000",
                          "select * from GROUP_WORKS_CONCL_MONEY where CONCLUSIONS_ID=100000",
                          "select * from CONCL_PARTS where CONCL_ID=100000",
                          "select * from CONCL_MATS where CONCL_ID=100000",
                          "select * from CONCL_MOD_COST where CONCL_ID=100000",
                          "select * from CONCL_GODN_OSTAT where CONCL_ID=100000"});
        },
        kRuns);
    return QList<Measurement>{{"calc-load", ours, bare, 2}};
});

} // namespace
