#include "reports/report_commands.h"

#include "reports/display_rate.h"
#include "reports/engine/report_context.h"
#include "reports/report_type_dialog.h"

namespace {

template <class Document>
void print(ReportType type, const Document& document, QWidget* parent)
{
    const CTransactionGuard guard(fb::Access::Read);
    ReportContext context(type);
    context.SetDocument(document);
    CReportTypeDlg dialog(static_cast<int>(type), context.title(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    context.LoadReferences();
    context.GenerateReport(dialog.templateId(), dialog.outputPath());
}

} // namespace

void PrintAktReport(const CAktCardItem& act, QWidget* parent)
{
    print(ReportType::Act, act, parent);
}

void PrintConclReport(const CConclCardItem& calculation, QWidget* parent)
{
    if (mayPrintWithDisplayRate(calculation.record.concl))
        print(ReportType::Calculation, calculation, parent);
}

void PrintDogovorReport(const __DOGOVORS& contract, QWidget* parent)
{
    print(ReportType::Contract, contract, parent);
}
