/*
 * Fills report contexts from database records and checks what they yield as a single field value,
 * as a template fragment filled in memory, and as a whole RTF file written from a stored template.
 * The fixture's helpers load a document and its references inside a read transaction that ends
 * when they return, so the helpers that read or fill open one of their own. Rows that a document
 * refers to are changed before its context is built. Expected messages are announced before the
 * call that shows them.
 */
#include "common/report_fields.h"
#include "db/blobs.h"
#include "platform/desktop.h"
#include "reports/engine/report_context.h"
#include "reports/engine/rtf_text.h"
#include "stored_template.h"
#include "support/database_test.h"

#include <QDir>

#include <random>

namespace {

class Report : public DatabaseTest {
protected:
    Report() { connectAs(AccessMode::User); }

    /// The calculation with everything it refers to, as a report command fills it.
    std::unique_ptr<ReportContext> calculationReport(qint64 id)
    {
        CConclCardItem calculation;
        // A failed load is recorded but does not stop the test. The record ends with this function
        // while the context lives on, so the context must not refer back to it.
        EXPECT_TRUE(calculation.LoadRecord(id));
        const CTransactionGuard guard(fb::Access::Read);
        auto context = std::make_unique<ReportContext>(ReportType::Calculation);
        context->SetDocument(calculation);
        context->LoadReferences();
        return context;
    }

    std::unique_ptr<ReportContext> contractReport(qint64 id)
    {
        const CTransactionGuard guard(fb::Access::Read);
        auto context = std::make_unique<ReportContext>(ReportType::Contract);
        context->SetDocument(selectById(_DOGOVORS(), id));
        context->LoadReferences();
        return context;
    }

    static QString text(const ReportContext& context, int number)
    {
        const CTransactionGuard guard(fb::Access::Read);
        const std::optional<ReportContext::Value> value = context.GetFieldValue(number, 0);
        EXPECT_TRUE(value) << number;
        // A missing value is reported above with its field number and becomes an empty string, so
        // a table of cases runs on to its end. std::get throws if the field holds something other
        // than text.
        return value ? std::get<QString>(*value) : QString();
    }

    /// Values between "|", each as a report writes it.
    static QByteArray eachEscaped(QStringView values)
    {
        // Each value is escaped on its own, so that the separators stay outside the groups that
        // escaping makes around Cyrillic text.
        QByteArrayList escaped;
        for (const QStringView value : values.split(u'|'))
            escaped << EscapeRtfText(value);
        return escaped.join('|');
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
    // The sums can be checked by hand: 1 320,00 + 1 980,00 + 3 960,00 is 7 260,00, and with 17
    // 442,00 and 2 079,00 that makes 26 781,00. Taking 12 522,05 in place of 17 442,00 gives 21
    // 861,05, the total that [452] spells out in words.
    const QByteArray figures =
        "[370]|[380]|[410]|[421]|[433]|[431]|[441]|[453]|[451]|[452]|[534]|[554]|[545]|"
        "[764]|[768]|[290]|[10]|[160]|[301]|[312]";
    EXPECT_EQ(
        filled(*context, figures),
        eachEscaped(u"1 320,00|1 980,00|3 960,00|7 260,00|17 442,00|12 522,05|2 079,00|26 781,00|"
                    u"21 861,05|Двадцать одна тысяча восемьсот шестьдесят один рубль 05 копеек|4 574,93|"
                    u"303 000,00|275 105,55|0,75|60 243,75|К-900|А-900|27,75|25.09.2011|руб."));

    // The table row is repeated for each part, and a last row without a number carries the small
    // parts as a percentage: 2% of 12 600,00 + 4 500,00 is 342,00, which brings the parts to the
    // 17 442,00 of [433].
    const QByteArray parts = R"(\trowd [1]\cell [512]\cell [513]\cell [516]\cell\row)";
    EXPECT_EQ(filled(*context, parts),
              R"(\trowd 1\cell )" + EscapeRtfText(u"Фара") + R"(\cell 12 600,00\cell 6 300,00\cell\row)" +
                  R"(\trowd 2\cell )" + EscapeRtfText(u"Бампер передний") +
                  R"(\cell 4 500,00\cell 4 500,00\cell\row)" + R"(\trowd \cell )" +
                  EscapeRtfText(u"Мелкие детали") + R"(\cell 342,00\cell 2.0%\cell\row)");
    // The painting is the third work of all: the row number counts every work.
    EXPECT_EQ(filled(*context, R"(\trowd [1]\cell [502]\cell [506]\cell [507]\cell [508]\cell\row)"),
              R"(\trowd 3\cell 70\cell 5,28\cell 750,00\cell 3 960,00\cell\row)");
    // The units' names come from the dictionary that the report's copy of the calculation brings along.
    EXPECT_EQ(filled(*context, R"(\trowd [1]\cell [765]\cell [766]\cell\row)"),
              R"(\trowd 1\cell )" + EscapeRtfText(u"Каркас кузова с крышей, боковинами и основанием") +
                  R"(\cell 30,00\cell\row\trowd 2\cell )" +
                  EscapeRtfText(u"Двигатель с навесным оборудованием") + R"(\cell 15,00\cell\row)");
}

TEST_F(Report, EveryFieldOfEveryTypeHasAValueAndNoGroupHasOne)
{
    const auto calculation = calculationReport(1);
    const auto contract = contractReport(1);
    const CTransactionGuard guard(fb::Access::Read);
    for (const ReportType type : {ReportType::Act, ReportType::Calculation, ReportType::Contract}) {
        const ReportContext& context = type == ReportType::Contract ? *contract : *calculation;
        for (const int code : ReportFieldLists(type)) {
            if (!isFieldGroup(code)) {
                EXPECT_TRUE(context.GetFieldValue(fieldNumber(code), 0)) << fieldNumber(code);
                continue;
            }
            // The totals in figures and words are groups with a value of their own.
            const bool total = code == fieldCode(FieldKind::AmountInWords, 420) ||
                               fieldKind(code) == FieldKind::WearAmount ||
                               code == fieldCode(FieldKind::Materials, 440);
            // Comparing with total checks both directions: a plain group that gains a value fails,
            // and so does a total that loses its own.
            EXPECT_EQ(context.GetFieldValue(fieldNumber(code), 0).has_value(), total) << fieldNumber(code);
            // The fields of a group are looked for among the nine codes after it. A code without a
            // caption is passed over, not expected to be empty.
            for (int sub = code + 1; sub <= code + 9; ++sub) {
                if (!GetFieldCaption(sub).isEmpty()) {
                    EXPECT_TRUE(context.GetFieldValue(fieldNumber(sub), 0)) << fieldNumber(sub);
                }
            }
        }
    }
    for (const int number : {1, 330, 340})
        EXPECT_TRUE(calculation->GetFieldValue(number, 0)) << number;
    // These numbers must give no value at all, which differs from a field that is merely blank:
    // field 10 of a contract, for one, gives an empty string.
    for (const int number : {0, 2, 65, 311 + 3, 469, 518, 526, 554 + 6, 694, 779, 781, 1023})
        EXPECT_FALSE(calculation->GetFieldValue(number, 0)) << number;
}

TEST_F(Report, PeopleFirmsAndAddressesAreThoseTheDocumentNames)
{
    // The rows are changed before the contexts load them. Blank first names show that a surname
    // prints without stray spaces or dots in its full and its short form, and the contract's
    // currency is made to differ from the calculation's.
    execute("update DOGOVORS set MONEY_ID=2 where ID=1;"
            "update ADRESS_FULL set HOUSE_DOP='б' where ID=6;"
            "update EXPERTS set F_NAME='', M_NAME='' where ID=2;"
            "update AKTS set EXPERTS_ID=2 where ID=1;");
    const auto calculation = calculationReport(1);
    const auto contract = contractReport(1);
    const std::tuple<const ReportContext*, int, QString> cases[] = {
        {calculation.get(), 61, "Рессорина"},
        {calculation.get(), 62, "Рессорина"},
        {calculation.get(), 701, "Верстаков Андрей Николаевич"},
        {calculation.get(), 702, "Верстаков А. Н."},
        {calculation.get(), 704, "Инженер-механик, стаж экспертной работы 14 лет"},
        {calculation.get(), 71, "Ясенев Пётр Ильич"},
        {calculation.get(), 566, "/б"},
        {calculation.get(), 561, "Россия"},
        {calculation.get(), 563, "Верхнеозёрск"},
        {calculation.get(), 568, "56"},
        {calculation.get(), 636, "/2"},
        {calculation.get(), 637, "305"},
        {calculation.get(), 100, "ООО «Демо-Экспертиза»"},
        {calculation.get(), 311, "Российский рубль"},
        {calculation.get(), 52, "Д-2024/01"},
        {calculation.get(), 732, "Д-2024/01"},
        {calculation.get(), 240, "да"},
        {calculation.get(), 23, "2024"},
        {calculation.get(), 42, "14 сентября 2024"},
        {calculation.get(), 30, "10:30"},
        {contract.get(), 611, "Ясенев Пётр Ильич"},
        {contract.get(), 626, "/б"},
        {contract.get(), 624, value<QString>("select NAME from STREETS where ID=2")},
        {contract.get(), 100, "ООО «Демо-Экспертиза»"},
        {contract.get(), 631, text(*calculation, 631)},
        {contract.get(), 660, "5 500,00"},
        {contract.get(), 590, "16.09.2024"},
        {contract.get(), 10, ""},
    };
    for (const auto& [context, number, expected] : cases)
        EXPECT_EQ(text(*context, number), expected) << number;
    EXPECT_NE(text(*contract, 311), text(*calculation, 311));
    EXPECT_EQ(text(*contract, 311), value<QString>("select NAME from MONEY where ID=2"));
    EXPECT_EQ(filled(*calculation, "[566]"), EscapeRtfText(u"/б"));
}

TEST_F(Report, WithoutAValueBeforeTheAccidentThereIsNoLossOfValue)
{
    // With the script's own MOD_COST_OLD, field 534 is 4 574,93; at zero it must come to 0,00.
    // Without photos the placeholder [680] has to vanish together with its brackets.
    execute(readFile(sourcePath("tests/support/worked_calculation.sql")) +
            "update CONCLUSIONS set MOD_COST_OLD=0 where ID=900;"
            "delete from AKTS_PHOTOS where AKTS_ID=900;");
    const auto context = calculationReport(900);
    EXPECT_EQ(text(*context, 534), "0,00");
    EXPECT_EQ(text(*context, 531), "");
    EXPECT_FALSE(text(*context, 532).isEmpty());
    EXPECT_EQ(filled(*context, "<[680]>"), "<>");
}

TEST_F(Report, AReportIsWrittenWholeOrNotAtAll)
{
    // Template 901 is sound, 902 has a body that cannot be interpreted, and 903 has none. No row
    // 904 is made, so the loop below uses that number for a missing template.
    execute(readFile(sourcePath("tests/support/worked_calculation.sql")) +
            "insert into REPORTS (ID, TYPE, NAME, POS, BODY) values (901, 1, 'Проба', 9, "
            "'{\\rtf1 [290] [451]}');"
            "insert into REPORTS (ID, TYPE, NAME, POS, BODY) values (902, 1, 'Неверный', 9, "
            "'{\\rtf1 \\{451>1,5\\} \\{451\\}}');"
            "insert into REPORTS (ID, TYPE, NAME, POS) values (903, 1, 'Пустой', 9);");
    ASSERT_EQ(count("REPORTS where ID in (901, 902, 903) and BODY is not null"), 2);
    const auto context = calculationReport(900);
    QStringList opened;
    // The opener succeeds on its first call only, so the second report is written but cannot be
    // shown. GenerateReport still returns true then, because the file exists.
    const DocumentOpener previous = setDocumentOpener([&](const QString& path) {
        opened << path;
        return opened.size() == 1;
    });

    const QString path = scratchPath("Проба (К-900).rtf");
    EXPECT_TRUE(context->GenerateReport(901, path));
    // The Cyrillic letter is written as its Unicode number 1050, followed by one fallback byte for
    // readers that know no Unicode.
    EXPECT_EQ(readFile(path), R"({\rtf1 {\uc1 \u1050\'ca-900} 21 861,05})");
    EXPECT_EQ(opened, QStringList{path});

    // The report stands written, so the message says where.
    messages.expect("Отчет сохранен в файле " + QDir::toNativeSeparators(path));
    EXPECT_TRUE(context->GenerateReport(901, path));
    messages.verify();

    // A refused template must leave the earlier report under the same path unchanged. A null body
    // and a missing row give the same message.
    const QByteArray earlier = readFile(path);
    for (const qint64 id : {902, 903, 904}) {
        messages.expect(id == 902 ? "Шаблон отчета составлен неверно." : "не удалось прочитать шаблон");
        EXPECT_FALSE(context->GenerateReport(id, path));
        messages.verify();
        EXPECT_EQ(readFile(path), earlier);
    }
    messages.expect("Ошибка: не удалось создать файл отчета!");
    EXPECT_FALSE(context->GenerateReport(901, QDir::tempPath()));
    messages.verify();
    // The opener refers to a local list, so it must not outlast this test.
    setDocumentOpener(previous);
}

/// A template cut short in the database, or overwritten, is refused by its name before anything is written.
TEST_F(Report, ADamagedTemplateIsRefusedByItsName)
{
    execute(readFile(sourcePath("tests/support/worked_calculation.sql")));
    const auto context = calculationReport(900);
    const QByteArray shipped = [] {
        const CTransactionGuard guard(fb::Access::Read);
        return LoadQueryBlob("select BODY from REPORTS where ID=?", 2).value_or("");
    }();
    // Without this check a missing template would read as an empty body, and the damaged copies
    // made from it would prove nothing.
    ASSERT_GT(shipped.size(), 1000);
    QByteArray noise(4000, '\0');
    std::mt19937 random(25);
    std::ranges::generate(noise, [&] { return char(random()); });
    // All four bodies have content, so they are refused for what is in them and not for a missing
    // body. The second stops just before its last brace.
    const std::pair<const char*, QByteArray> damaged[] = {
        {"Половина", shipped.left(shipped.size() / 2)},
        {"Без последней скобки", shipped.first(shipped.lastIndexOf('}'))},
        {"Без заголовка", QByteArray(shipped).replace("{\\rtf1", "{")},
        {"Шум", noise},
    };
    fb::Transaction transaction = otherTransaction();
    for (int i = 0; i < int(std::size(damaged)); ++i)
        insertTemplate(transaction, 910 + i, damaged[i].first, damaged[i].second);
    // The templates are inserted in another transaction, which must be committed before a report
    // can read them as 910 to 913.
    transaction.commit();

    const QString folder = scratchPath("damaged");
    ASSERT_TRUE(QDir().mkpath(folder));
    const DocumentOpener previous = setDocumentOpener([](const QString&) { return true; });
    for (int i = 0; i < int(std::size(damaged)); ++i) {
        messages.expect(QString("Шаблон отчета «%1» поврежден").arg(damaged[i].first));
        EXPECT_FALSE(context->GenerateReport(910 + i, folder + "/report.rtf"));
        messages.verify();
        EXPECT_TRUE(messages.last().content.contains("сохраните заново"));
    }
    // Hidden files are listed too, so a temporary file left behind would also fail.
    EXPECT_EQ(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
    // The whole one prints.
    EXPECT_TRUE(context->GenerateReport(2, folder + "/report.rtf"));
    setDocumentOpener(previous);
}

} // namespace
