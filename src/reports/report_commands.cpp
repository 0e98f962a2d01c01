#include "reports/report_commands.h"

#include "db/database_work.h"
#include "platform/desktop.h"
#include "reports/display_rate.h"
#include "reports/engine/report_context.h"
#include "reports/report_type_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <optional>

namespace {

template <class Document>
void print(ReportType type, const Document& document, QWidget* parent)
{
    // One transaction, from the title that the dialog offers to the report's last picture; it is begun, read
    // in and ended on the worker, as the report is.
    std::optional<CTransactionGuard> guard;
    std::optional<ReportContext> context;
    QString title;
    runDatabaseWork([&] {
        guard.emplace(fb::Access::Read);
        context.emplace(type);
        context->SetDocument(document);
        title = context->title();
    });
    const auto ended = qScopeGuard([&] { runDatabaseWork([&] { guard.reset(); }); });
    CReportTypeDlg dialog(static_cast<int>(type), title, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The references and the pictures can take long over a slow link: on the worker, the report's document
    // opened afterwards, on the window's thread.
    const QString path = dialog.outputPath();
    const bool madeEmpty = QFileInfo(path).size() == 0; // by the dialog, for this report
    const DocumentOpener open = setDocumentOpener([](const QString&) { return true; });
    const bool written = databaseWork([&] {
        context->LoadReferences();
        return context->GenerateReport(dialog.templateId(), path);
    });
    setDocumentOpener(open);
    if (!written) {
        // No empty file stands for a report that was not written.
        if (madeEmpty && QFileInfo(path).size() == 0)
            QFile::remove(path);
        return;
    }
    if (!openDocument(path))
        ShowTaskMessage("При запуске текстового редактора произошла ошибка.",
                        "Отчет сохранен в файле " + QDir::toNativeSeparators(path));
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
