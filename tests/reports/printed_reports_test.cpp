// The shipped templates filled from the demonstration data, read back as a person reads them in the office.

#include "db/blobs.h"
#include "platform/code_page.h"
#include "platform/desktop.h"
#include "reports/engine/report_context.h"
#include "reports/engine/rtf_text.h"
#include "stored_template.h"
#include "support/database_test.h"
#include "support/office.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

namespace {

constexpr qint64 kActTemplate = 1, kCalculationTemplate = 2, kContractTemplate = 3;

class PrintedReports : public DatabaseTest {
protected:
    PrintedReports() : m_previousOpener(setDocumentOpener([](const QString&) { return true; }))
    {
        connectAs(AccessMode::Viewer);
    }
    ~PrintedReports() override { setDocumentOpener(m_previousOpener); }

    /// The report as the command makes it, once the user has chosen the template and the file.
    static QString print(ReportContext& context, qint64 templateId, const QString& name)
    {
        const QString path = scratchPath(name + ".rtf");
        const CTransactionGuard guard(fb::Access::Read);
        context.LoadReferences();
        EXPECT_TRUE(context.GenerateReport(templateId, path));
        return path;
    }

    /// Leaves its pages beside the screenshots, and gives the text of each.
    static QStringList keepPages(const QString& report, const QString& name)
    {
        QDir().mkpath(buildPath("screenshots"));
        const QString pdf = officePdf(report, QFileInfo(report).absolutePath());
        const QStringList pages = pdfPages(pdf, buildPath("screenshots/" + name), 60);
        for (const QString& page : pages)
            EXPECT_FALSE(QImage(page).isNull()) << page.toStdString();
        return pdfPageTexts(pdf);
    }

    /// A text as the shipped templates store it: every letter beyond ASCII as "\'xx".
    static QByteArray storedForm(const QString& text)
    {
        QByteArray rtf;
        for (const QChar character : text) {
            if (character.unicode() < 0x80)
                rtf += char(character.unicode());
            else
                rtf += "\\'" + QByteArray::number(uchar(cp1251::encode(character).value_or('?')), 16);
        }
        return rtf;
    }

    /// What the office reads holds no marker or tag of the template, but for those typed into a field.
    static void expectNoMarkers(const QString& text, int typed = 0)
    {
        EXPECT_EQ(text.count('['), typed) << text.toStdString();
        EXPECT_EQ(text.count("\\{") + text.count("\\}"), 0) << text.toStdString();
    }

    /// A report as a person reads it: no label with nothing after it, no separator after another or before a
    /// full stop, no empty brackets, no blank doubled or at a line's end.
    static void expectReadsRight(const QString& text)
    {
        static const QRegularExpression badlyPunctuated(
            R"([,;:] *[,.;:)]|[^ .\n] +[,.;:)]|\( *\)|№ *[,.;]|от *[,.;]|  | \n|\n )");
        expectNoMarkers(text);
        EXPECT_FALSE(text.contains(badlyPunctuated))
            << badlyPunctuated.match(text).captured().toStdString() << "\n"
            << text.toStdString();
    }

    static void expectContains(const QString& text, std::initializer_list<const char*> lines)
    {
        for (const char* line : lines)
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    }
    static void expectLacks(const QString& text, std::initializer_list<const char*> lines)
    {
        for (const char* line : lines)
            EXPECT_FALSE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    }

    /// Prints the document with the shipped template and keeps its pages; gives what the office reads.
    template <class Document>
    static QString printed(ReportType type, const Document& document, qint64 templateId, const QString& name)
    {
        ReportContext report(type);
        report.SetDocument(document);
        const QString path = print(report, templateId, name);
        QString text = officeText(path);
        // The office's text leaves out the footers: each page's last line.
        for (const QString& page : keepPages(path, "report-" + name))
            text += '\n' + page.trimmed().section('\n', -1).simplified();
        return text;
    }

    struct Printings {
        QString bare, some, full;
    };
    /// The demonstration's document `1` as it is, then, once `changes` have run, the one with only what it
    /// must have and the one with some of it; each reads right.
    template <class Print>
    Printings printedEmptyAndFull(const Print& print, const char* changes)
    {
        Printings printings;
        printings.full = print(1);
        execute(changes);
        printings.bare = print(950);
        printings.some = print(951);
        for (const QString& text : {printings.bare, printings.some, printings.full})
            expectReadsRight(text);
        return printings;
    }

private:
    DocumentOpener m_previousOpener;
};

TEST_F(PrintedReports, TheWorkedCalculationReadsTheSameOnPaper)
{
    execute(
        readFile(sourcePath("tests/support/worked_calculation.sql")) +
        "insert into AKTS_PHOTOS (ID, AKTS_ID, NOTE, PHOTO) select 900 + ID, 900, NOTE, PHOTO from AKTS_PHOTOS "
        "where AKTS_ID=1;"
        "insert into AKTS_DAMAGES (ID, AKTS_ID, PART_NAME, DAMAGE, ACTION) select 900 + ID, 900, PART_NAME, "
        "DAMAGE, ACTION from AKTS_DAMAGES where AKTS_ID=1;"
        "update AKTS set EXP_CONCL='{\\b}[10]\\x – как набрано' where ID=900;");
    CConclCardItem calculation;
    ASSERT_TRUE(calculation.LoadRecord(900));

    ReportContext report(ReportType::Calculation);
    report.SetDocument(calculation);
    const QString text = officeText(print(report, kCalculationTemplate, "Калькуляция К-900"));
    for (const char* figure :
         {"1 320,00", "1 980,00", "3 960,00", "7 260,00", "17 442,00", "12 522,05", "2 079,00", "26 781,00",
          "21 861,05", "Двадцать одна тысяча восемьсот шестьдесят один рубль 05 копеек", "4 574,93",
          "303 000,00", "275 105,55", "0,75", "60 243,75", "К-900", "Мелкие детали",
          "Сопутствующие материалы"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(figure))) << figure;
    expectNoMarkers(text);
    EXPECT_GE(keepPages(scratchPath("Калькуляция К-900.rtf"), "report-calculation").size(), 2);

    ReportContext act(ReportType::Act);
    act.SetDocument(report.AktItem);
    const QString actText = officeText(print(act, kActTemplate, "Акт А-900"));
    for (const char* expected : {"{\\b}[10]\\x – как набрано", "А-900", "Показания одометра", "Ясенев"})
        EXPECT_TRUE(actText.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << actText.toStdString();
    expectNoMarkers(actText, 1);
    EXPECT_GE(keepPages(scratchPath("Акт А-900.rtf"), "report-act").size(), 2);
}

/// A letter typed as plain text and turned into RTF by the office itself, whose fonts are all Western
/// (\fcharset0): the values print in its words as they were typed, in the office's reading of the report.
TEST_F(PrintedReports, ValuesReadAsTypedInATemplateThatTheOfficeWrote)
{
    execute(readFile(sourcePath("tests/support/worked_calculation.sql")));
    const QString letter = writeScratchFile(
        "letter.txt", QString("Калькуляция № [290] для [71].\nИтого: [452] («[312]»).\n").toUtf8());
    const QByteArray body = readFile(officeConvert({letter}, "rtf", scratchPath("")).front());
    ASSERT_TRUE(body.contains("\\fcharset0") && !body.contains("\\fcharset204")) << body.toStdString();
    ASSERT_TRUE(body.contains("[290]") && body.contains("[71]") && body.contains("[452]"));
    fb::Transaction transaction = otherTransaction();
    insertTemplate(transaction, 904, "Письмо", body);
    transaction.commit();

    CConclCardItem calculation;
    ASSERT_TRUE(calculation.LoadRecord(900));
    ReportContext report(ReportType::Calculation);
    report.SetDocument(calculation);
    EXPECT_EQ(officeText(print(report, 904, "Письмо К-900")).trimmed(),
              "Калькуляция № К-900 для Ясенев Пётр Ильич.\nИтого: Двадцать одна тысяча восемьсот шестьдесят "
              "один рубль 05 копеек («руб.»).");
    keepPages(scratchPath("Письмо К-900.rtf"), "report-office-letter");
}

/// The shipped act with only what an act must have, with some of its people and parts of their addresses, and
/// with every field: each label stands with its value, and all three read as sentences, whichever of the
/// template's conditional blocks stay.
TEST_F(PrintedReports, TheActReadsRightWithItsFieldsEmptyAndFull)
{
    execute(
        "insert into AKTS (ID, AKT_NUM, MOD_MOD_ID, PRODUCE_DATE, DTP_DATE, AKT_DATE) values "
        "(950, 'А-950', 1, '2015-03-01', '2024-09-10', '2024-09-12');"
        "insert into AKTS (ID, AKT_NUM, MOD_MOD_ID, PRODUCE_DATE, DTP_DATE, AKT_DATE, OWNER_ID, PROCURATOR_ID, "
        "EXPERTS_ID, SR_NUM) values (951, 'А-951', 1, '2015-03-01', '2024-09-10', '2024-09-12', 3, 6, 2, '77');"
        "update ADRESS_FULL set REGIONS_ID=null, CITIES_ID=null, PHONES='' where ID=8;"
        "update EXPERTS set FIRM_EXE_ID=null, POSTS_ID=null where ID=2;");
    const auto act = [&](qint64 id) {
        CAktCardItem act;
        EXPECT_TRUE(act.LoadRecord(id));
        return printed(ReportType::Act, act, kActTemplate, QString("act-%1").arg(id));
    };
    const QString bare = act(950), some = act(951), full = act(1);
    for (const QString& text : {bare, some, full})
        expectReadsRight(text);
    for (const char* label : {"Адрес",
                              "Телефон",
                              "Основание",
                              "Осмотр проведён",
                              "Исполнитель",
                              "Эксперт-техник:",
                              "Тип кузова",
                              "Цвет",
                              "Мощность",
                              "Рабочий объём",
                              "Пробег",
                              "Свидетельство о регистрации",
                              "серия",
                              "Дополнительное",
                              "Владелец транспортного средства",
                              "Представитель владельца",
                              "Повреждения",
                              "Результаты осмотра",
                              "Заключение эксперта",
                              "Примечание",
                              "Фототаблица"})
        EXPECT_FALSE(bare.contains(QString::fromUtf8(label))) << label;
    for (const char* line :
         {"Ёлочкина Марина Сергеевна", "Полисова Анна Викторовна, Представитель страховщика", "Исполнитель",
          "Эксперт-техник: Рессорина Ольга Павловна.", "№ 77"})
        EXPECT_TRUE(some.contains(QString::fromUtf8(line))) << line << "\n" << some.toStdString();
    EXPECT_TRUE(some.contains(QRegularExpression("\nАдрес: [^,\n]+, д\\. 3\\.\n"))) << some.toStdString();
    for (const char* absent :
         {"Телефон", "Основание", "серия", "Исполнитель\nЭксперт-техник: Рессорина Ольга Павловна,"})
        EXPECT_FALSE(some.contains(QString::fromUtf8(absent))) << absent;
    for (const char* line :
         {"17 сентября 2024 г., 10:30",
          "Осмотр проведён экспертом-техником Верстаков Андрей Николаевич. Дата дорожно-транспортного "
          "происшествия: 14.09.2024.",
          "Основание: Договор об оценке ущерба № Д-2024/01 от 16.09.2024.",
          "серия 00 01 № 000101 от 10.04.2021",
          "Адрес: Приозёрная область, Верхнеозёрск, ул. Липовая, д. 19, кв. 56. Телефон: +7 (000) 555-11-21.",
          "ООО «Демо-Экспертиза»; адрес: Приозёрная область, Верхнеозёрск, ул. Каретная, д. 12/2, оф. 305; "
          "телефон: +7 (000) 555-01-00.",
          "Эксперт-техник: Верстаков Андрей Николаевич, Ведущий эксперт.", "75,00 кВт (102,00 л. с.)",
          "Повреждения транспортного средства", "Примечание", "Фототаблица к акту осмотра № "})
        EXPECT_TRUE(full.contains(QString::fromUtf8(line))) << line << "\n" << full.toStdString();
}

/// The shipped calculation of an act with only what it must have, with some of its people and parts of
/// their addresses, and with every field.
TEST_F(PrintedReports, TheCalculationReadsRightWithItsFieldsEmptyAndFull)
{
    const auto calculation = [&](qint64 id) {
        CConclCardItem calculation;
        EXPECT_TRUE(calculation.LoadRecord(id));
        return printed(ReportType::Calculation, calculation, kCalculationTemplate,
                       QString("calculation-%1").arg(id));
    };
    const auto [bare, some, full] = printedEmptyAndFull(
        calculation,
        "insert into AKTS (ID, AKT_NUM, MOD_MOD_ID, PRODUCE_DATE, DTP_DATE, AKT_DATE) values "
        "(950, 'А-950', 1, '2015-03-01', '2024-09-10', '2024-09-12');"
        "insert into AKTS (ID, AKT_NUM, MOD_MOD_ID, PRODUCE_DATE, DTP_DATE, AKT_DATE, OWNER_ID) values "
        "(951, 'А-951', 1, '2015-03-01', '2024-09-10', '2024-09-12', 3);"
        "insert into DOGOVORS (ID, NUM_DOG, MONEY_ID) values (950, '15', 1);"
        "insert into CONCLUSIONS (ID, AKTS_ID, NUM_CONCL, CONCL_DATE, MONEY_ID, SHOW_MONEY_ID) values "
        "(950, 950, 'К-950', '2024-09-13', 1, 1);"
        "insert into CONCLUSIONS (ID, AKTS_ID, NUM_CONCL, CONCL_DATE, MONEY_ID, SHOW_MONEY_ID, EXPERTS_ID, "
        "DOGOVORS_ID) values (951, 951, 'К-951', '2024-09-13', 1, 1, 2, 950);"
        "update ADRESS_FULL set REGIONS_ID=null, CITIES_ID=null, PHONES='' where ID=1;"
        "update EXPERTS set POSTS_ID=null where ID=2;");
    expectLacks(bare, {"государственный регистрационный знак", "Договор", "Исполнитель",
                       "Владелец транспортного", "Идентификационный номер", "пробег"});
    expectContains(bare,
                   {"\nДата выпуска\n01.03.2015\n", "\nКалькуляция № К-950 от 13.09.2024. Страница 1 из 1"});
    expectContains(some, {"\nДоговор\n№ 15\n",
                          "\nИсполнитель\nООО «Демо-Экспертиза»; ул. Каретная, д. 12/2, оф. 305\n",
                          "\nЭксперт-техник\nРессорина Ольга Павловна\n",
                          "\nВладелец транспортного средства\nЁлочкина Марина Сергеевна\n"});
    expectContains(
        full, {"Светлояр Иволга 1.6 седан, государственный регистрационный знак А101ВС 00\n",
               "\nДоговор\nДоговор об оценке ущерба № Д-2024/01 от 16.09.2024\n",
               "\nООО «Демо-Экспертиза»; Приозёрная область, Верхнеозёрск, ул. Каретная, д. 12/2, оф. 305; "
               "телефон: +7 (000) 555-01-00\n",
               "\nВерстаков Андрей Николаевич, Ведущий эксперт\n", "\nДата выпуска, пробег\n01.03.2021, 60",
               "\nРоссийский рубль (RUB)\n"});
}

/// The shipped contract with only what a contract must have (its number and date, the client and the firm),
/// with a client who has some parts of an address, and with every field.
TEST_F(PrintedReports, TheContractReadsRightWithItsFieldsEmptyAndFull)
{
    const auto contract = [&](qint64 id) {
        __DOGOVORS row;
        {
            const CTransactionGuard guard(fb::Access::Read);
            row = selectById(_DOGOVORS(), id);
        }
        return printed(ReportType::Contract, row, kContractTemplate, QString("contract-%1").arg(id));
    };
    const auto [bare, some, full] = printedEmptyAndFull(
        contract,
        "insert into DOGOVORS (ID, NUM_DOG, MONEY_ID, CLIENTS_ID, FIRM_EXE_ID, WR_DATE) values "
        "(950, '15', 1, 6, 1, '2024-09-16');"
        "insert into DOGOVORS (ID, NUM_DOG, MONEY_ID, CLIENTS_ID, FIRM_EXE_ID, WR_DATE, BEGIN_DATE, TEXT) values "
        "(951, '16', 1, 3, 1, '2024-09-16', '2024-09-16', 'Осмотр.');"
        "update FIRM_EXE set ADRESS_FULL_ID=null where ID=1;"
        "update ADRESS_FULL set REGIONS_ID=null, CITIES_ID=null, PHONES='' where ID=8;");
    expectLacks(bare, {"Адрес:", "Телефон", "1.2."});
    expectContains(
        bare, {"\nООО «Демо-Экспертиза», именуемое в дальнейшем «Исполнитель», с одной стороны, и Полисова",
               "\n1.1. Исполнитель оказывает услуги",
               "\n2.1. Договор действует до полного исполнения Сторонами своих обязательств.\n",
               "\nПолисова Анна Викторовна\nПредставитель страховщика\n",
               "\nДоговор № 15 от 16.09.2024. Страница 1 из 1"});
    expectLacks(some, {"Телефон"});
    expectContains(
        some, {"\n1.1. Осмотр.\n1.2. Исполнитель оказывает услуги",
               "\n2.1. Договор действует с 16.09.2024 до полного исполнения Сторонами своих обязательств.\n",
               "\nЁлочкина Марина Сергеевна\nАдрес: Россия, пер. Речной, д. 3\nПаспорт 00 00 № 000103\n"});
    expectContains(
        full, {"\n2.1. Договор действует с 16.09.2024 по 16.10.2024 включительно, а в части расчётов – до "
               "полного их завершения.\n",
               "\nАдрес: Россия, Приозёрная область, Верхнеозёрск, ул. Каретная, д. 12/2, оф. 305\nТелефон: "
               "+7 (000) 555-01-00\n"});
}

TEST_F(PrintedReports, TheContractNamesItsParties)
{
    ReportContext contract(ReportType::Contract);
    {
        const CTransactionGuard guard(fb::Access::Read);
        contract.SetDocument(selectById(_DOGOVORS(), 1));
    }
    const QString text = officeText(print(contract, kContractTemplate, "Договор Д-2024-01"));
    for (const char* expected : {"Д-2024/01", "Ясенев Пётр Ильич", "ООО «Демо-Экспертиза»", "5 500,00",
                                 "Исполнитель обязуется осмотреть"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    expectNoMarkers(text);
    EXPECT_GE(keepPages(scratchPath("Договор Д-2024-01.rtf"), "report-contract").size(), 1);
}

/// Wherever a page ends, the closing words of a template stay on one page with the signatures and the stamp
/// below them: the template is cut to its heading and closing, and lines put before the closing push it down
/// the first page line by line, over the page's end.
TEST_F(PrintedReports, EachTemplateKeepsItsClosingWithTheSignaturesOnOnePage)
{
    struct Closing {
        qint64 templateId;
        const char* first;
        const char* last;
    };
    const Closing closings[] = {
        {kActTemplate, "С результатами осмотра ознакомлены", "Представитель владельца"},
        {kCalculationTemplate, "Калькуляцию составил:", "М. П."},
        {kContractTemplate, "5. Адреса и подписи Сторон", "М. П."}};
    constexpr int kFewestLines = 26, kMostLines = 50;
    // Where the text of the document begins: its first paragraph outside the header and footer groups.
    const auto textStart = [](const QByteArray& rtf) {
        int depth = 0;
        for (qsizetype at = 0; at < rtf.size(); ++at) {
            if (rtf[at] == '{')
                ++depth;
            else if (rtf[at] == '}')
                --depth;
            else if (depth == 1 && rtf.mid(at, 5) == "\\pard")
                return at;
        }
        return qsizetype(-1);
    };

    QStringList documents;
    for (const Closing& closing : closings) {
        const CTransactionGuard guard(fb::Access::Read);
        // Every conditional block stays, as when every field has its value.
        static const QRegularExpression tags(R"(\\\{\d+([<>=]+('[^']*'|[\d,]+))?\\\})");
        const QByteArray body =
            QString::fromLatin1(
                LoadQueryBlob("select BODY from REPORTS where ID=?", closing.templateId).value_or(""))
                .remove(tags)
                .toLatin1();
        const qsizetype words = body.indexOf(storedForm(QString::fromUtf8(closing.first)));
        ASSERT_GT(words, 0) << closing.first;
        const qsizetype start = textStart(body);
        ASSERT_GT(start, 0);
        const QByteArray ending = body.mid(body.lastIndexOf("\\pard", words));
        for (int lines = kFewestLines; lines <= kMostLines; ++lines) {
            QByteArray filler;
            for (int line = 1; line <= lines; ++line)
                filler += "\\pard\\plain\\f0\\fs24 Line " + QByteArray::number(line) + "\\par\n";
            documents << writeScratchFile(QString("closing-%1-%2.rtf").arg(closing.templateId).arg(lines),
                                          body.left(start) + filler + ending);
        }
    }

    const QStringList pdfs = officeConvert(documents, "pdf", scratchPath(""));
    int pushedOver[std::size(closings)] = {};
    for (int document = 0; document < documents.size(); ++document) {
        const Closing& closing = closings[document / (kMostLines - kFewestLines + 1)];
        const QStringList pages = pdfPageTexts(pdfs[document]);
        const auto pageOf = [&](const char* text) {
            const auto found = std::ranges::find_if(
                pages, [&](const QString& page) { return page.contains(QString::fromUtf8(text)); });
            return found == pages.end() ? -1 : int(found - pages.begin());
        };
        const int first = pageOf(closing.first);
        EXPECT_GE(first, 0) << documents[document].toStdString();
        EXPECT_EQ(pageOf(closing.last), first) << documents[document].toStdString();
        pushedOver[&closing - closings] += first > 0;
    }
    for (const int pushed : pushedOver) // the lines did carry each closing over the page's end
        EXPECT_GT(pushed, 0);
}

} // namespace
