// Fills arbitrary bytes as a report template from a fixed report. A crash, a hang, a sanitizer's finding, or
// the engine asking for a record or a photograph that the report does not have is a finding.

#include "common/messages.h"
#include "reports/engine/report_template.h"

#include <QDebug>

#include <cstdlib>

namespace {

[[noreturn]] void finding(const char* what, int number, int record)
{
    qCritical() << what << number << record;
    std::abort();
}

/// Three records in every list but the damages, which has none; every seventh number has no value. The
/// values hold numbers, escaped letters, braces and markers of their own, which must pass as they are.
class FixedReport final : public ReportSource {
public:
    std::optional<QByteArray> fieldValue(int number, int record) const override
    {
        if (record < kExtraRow)
            finding("a record before the extra row", number, record);
        if (number == kRowNumberField)
            return record == kExtraRow ? QByteArray() : QByteArray::number(record + 1);
        const TableKind kind = GetFieldTableKind(number);
        if (kind != TableKind::None && record >= std::max<qsizetype>(1, tableRecords(kind).size()))
            finding("a record past the end of its list", number, record);
        if (number % 7 == 0)
            return std::nullopt;
        switch (number % 5) {
        case 0:
            return QByteArray::number(number * 10 + record) + ",5";
        case 1:
            return "  " + QByteArray::number(number) + "  ";
        case 2:
            return "\\'e0\\'e1 [" + QByteArray::number(number) + "]";
        case 3:
            return "\\{" + QByteArray::number(number) + "=1\\}";
        default:
            return QByteArray();
        }
    }
    QList<int> tableRecords(TableKind kind) const override
    {
        if (kind == TableKind::None)
            finding("the records of no list", 0, 0);
        return kind == TableKind::Damages ? QList<int>() : QList<int>{0, 1, 2};
    }
    int photoCount() const override { return 2; }
    std::optional<QByteArray> photo(int index, int widthTwips) const override
    {
        if (index < 0 || index >= photoCount() || widthTwips < 0)
            finding("photograph", index, widthTwips);
        if (index == 1)
            return std::nullopt;
        return "{\\pict\\picwgoal" + QByteArray::number(widthTwips) + " 00ff}";
    }
};

/// The engine tells the user of a malformed template; here nobody answers.
class Silence final : public MessagePresenter {
public:
    MessageResult show(const Message&) override { return MessageResult::Ok; }
    void showDatabaseError(const QString&, const QString&) override {}
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static Silence silence;
    setMessagePresenter(&silence);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FixedReport report;
    QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReportTemplate(report).fill(text);
    return 0;
}
