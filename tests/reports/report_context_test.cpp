#include "common/report_fields.h"
#include "reports/engine/report_context.h"
#include "reports/engine/rtf_text.h"
#include "support/database_test.h"

namespace {

class Report : public DatabaseTest {
protected:
    Report() { connectAs(AccessMode::User); }

    /// The calculation with everything it refers to, as a report command fills it.
    std::unique_ptr<ReportContext> calculationReport(qint64 id)
    {
        CConclCardItem calculation;
        EXPECT_TRUE(calculation.LoadRecord(id));
        const CTransactionGuard guard(fb::Access::Read);
        auto context = std::make_unique<ReportContext>(ReportType::Calculation);
        context->SetDocument(calculation);
        context->LoadReferences();
        return context;
    }

    static QByteArray filled(const ReportContext& context, QByteArray text)
    {
        const CTransactionGuard guard(fb::Access::Read);
        EXPECT_TRUE(ReportTemplate(context).fill(text));
        return text;
    }
};

TEST_F(Report, TheWorkedCalculationPrintsItsFigures)
{
    execute(readFile(sourcePath("tests/support/worked_calculation.sql")));
    const auto context = calculationReport(900);
    const QByteArray figures = "[370]|[380]|[410]|[421]|[433]|[431]|[441]|[453]|[451]|[452]|[534]|[554]|[545]|"
                               "[764]|[768]|[290]|[10]|[160]|[301]|[312]";
    EXPECT_EQ(filled(*context, figures),
              EscapeRtfText(u"1 320,00|1 980,00|3 960,00|7 260,00|17 442,00|12 522,05|2 079,00|26 781,00|"
                            u"21 861,05|Двадцать одна тысяча восемьсот шестьдесят один рубль 05 копеек|4 574,93|"
                            u"303 000,00|275 105,55|0,75|60 243,75|К-900|А-900|27,75|25.09.2011|руб."));

    const QByteArray parts = R"(\trowd [1]\cell [512]\cell [513]\cell [516]\cell\row)";
    EXPECT_EQ(filled(*context, parts),
              R"(\trowd 1\cell \'d4\'e0\'f0\'e0\cell 12 600,00\cell 6 300,00\cell\row)"
              R"(\trowd 2\cell \'c1\'e0\'ec\'ef\'e5\'f0 \'ef\'e5\'f0\'e5\'e4\'ed\'e8\'e9\cell 4 500,00\cell 4 500,00\cell\row)"
              R"(\trowd \cell \'cc\'e5\'eb\'ea\'e8\'e5 \'e4\'e5\'f2\'e0\'eb\'e8\cell 342,00\cell 2.0%\cell\row)");
    // The painting is the third work of all: the row number counts every work.
    EXPECT_EQ(filled(*context, R"(\trowd [1]\cell [502]\cell [506]\cell [507]\cell [508]\cell\row)"),
              R"(\trowd 3\cell 70\cell 5,28\cell 750,00\cell 3 960,00\cell\row)");
}

} // namespace
