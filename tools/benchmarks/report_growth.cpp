/*
 * Registers a benchmark that fills the same report with 5000 parts and with 500 and compares the
 * median times. Ten times the rows should take about ten times as long, so the factor of 12 leaves
 * a little room, while quadratic growth would come near 100.
 */
#include "bench.h"

#include "reports/engine/report_context.h"

namespace {

/// A calculation of so many parts and a report with a table of them, filled in one run; the time must grow no
/// faster than the rows.
class PartsReport {
public:
    explicit PartsReport(int parts) : m_context(ReportType::Calculation)
    {
        __CONCLUSIONS& concl = m_context.ConclItem.record.concl;
        concl.SHOW_RATE = concl.K_UNITS = 1;
        concl.K_SMALL_PARTS = 2;
        for (int i = 0; i < parts; ++i) {
            __CONCL_PARTS& part = m_context.ConclItem.record.parts.append({});
            part.ID = i + 1;
            // Braces group text in RTF, so these names cannot go into the report as they are.
            part.NAME = QString("Деталь номер %1 {с фигурными скобками}").arg(i);
            part.FULL_NUM = QString("2101-%1").arg(i, 7, 10, QChar('0'));
            part.COST = 100 + i;
        }
        m_context.ConclItem.Recalculate();
    }

    // The callable keeps a pointer to this object, which must outlive it. Every run starts from a
    // fresh copy of the template, because filling changes the text in place.
    TimedRun fill()
    {
        return timed([this] {
            QByteArray text = m_body;
            require(ReportTemplate(m_context).fill(text), "a filled report");
        });
    }

private:
    ReportContext m_context;
    const QByteArray m_head = "{\\rtf1\\ansi\\ansicpg1251 [290] \\par\\{433>0\\}[433]\\{433\\}";
    const QByteArray m_row =
        "\\trowd\\trgaph108\\cellx600\\cellx2600\\cellx7600\\cellx9689\\pard\\intbl [1]\\cell "
        "[511]\\cell [512]\\cell [513]\\cell\\row ";
    // Members are initialized in the order of declaration, so this one has to stay below the two
    // it joins.
    const QByteArray m_body = m_head + m_row + "\\pard [451] [452]}";
};

const Benchmark reportGrowth("report-growth", [] {
    const CTransactionGuard guard(fb::Access::Read);
    PartsReport large(5000);
    PartsReport small(500);
    const TurnTimes times = middleInTurns(large.fill(), small.fill(), 45);
    return QList<Measurement>{{"report-growth", times.ours, times.reference, 12}};
});

} // namespace
