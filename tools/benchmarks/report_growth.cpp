#include "bench.h"

#include "reports/engine/report_context.h"

namespace {

/// The time to fill a parts table of so many rows, which must grow no faster than the rows.
double fillTime(int parts)
{
    const CTransactionGuard guard(fb::Access::Read);
    ReportContext context(ReportType::Calculation);
    __CONCLUSIONS& concl = context.ConclItem.record.concl;
    concl.SHOW_RATE = concl.K_UNITS = 1;
    concl.K_SMALL_PARTS = 2;
    for (int i = 0; i < parts; ++i) {
        __CONCL_PARTS& part = context.ConclItem.record.parts.append({});
        part.ID = i + 1;
        part.NAME = QString("Деталь номер %1 {с фигурными скобками}").arg(i);
        part.FULL_NUM = QString("2101-%1").arg(i, 7, 10, QChar('0'));
        part.COST = 100 + i;
    }
    context.ConclItem.Recalculate();

    const QByteArray head = "{\\rtf1\\ansi\\ansicpg1251 [290] \\par\\{433>0\\}[433]\\{433\\}";
    const QByteArray row =
        "\\trowd\\trgaph108\\cellx600\\cellx2600\\cellx7600\\cellx9689\\pard\\intbl [1]\\cell "
        "[511]\\cell [512]\\cell [513]\\cell\\row ";
    const QByteArray body = head + row + "\\pard [451] [452]}";
    QByteArray text;
    return bestTime(
        [&] {
            text = body;
            require(ReportTemplate(context).fill(text), "a filled report");
        },
        15);
}

const Benchmark reportGrowth("report-growth", [] {
    return QList<Measurement>{{"report-growth", fillTime(5000), fillTime(500), 12}};
});

} // namespace
