/*
 * Fills small RTF templates through ReportTemplate and compares the result byte for byte. The
 * fixture owns a FakeSource, whose maps a test loads first; `filled` then runs the engine, which
 * asks the source for fields, table records and photographs. The cases go from single markers
 * through conditions and table rows to photographs, and end with templates cut and altered at
 * random. Where a template is at fault, the expected message is announced before the fill and
 * verified after it.
 */
#include "reports/engine/report_template.h"
#include "reports/engine/rtf_text.h"
#include "support/testing.h"

#include <map>
#include <random>

namespace {

/// A report whose values are set by the test: single fields by number, table fields by number and record.
class FakeSource final : public ReportSource {
public:
    std::map<int, QString> fields;
    std::map<std::pair<int, int>, QString> cells;
    std::map<TableKind, QList<int>> tables;
    QList<QByteArray> photos; ///< empty for one that cannot be read
    // Mutable because `photo` is const. It logs each request, so tests can check both the widths
    // and that nothing was drawn needlessly.
    mutable QList<int> photoWidths;

    std::optional<QByteArray> fieldValue(int number, int record) const override
    {
        // Records count from 0 and printed rows from 1, so record 4 gives "5". The extra row has
        // an empty number, which is still a known value.
        if (number == kRowNumberField)
            return record == kExtraRow ? QByteArray() : QByteArray::number(record + 1);
        if (number == kAllPhotosField) { // drawn one after another, as a report draws them
            QByteArray all;
            for (int index = 0; index < photoCount(); ++index)
                all += photo(index, 0).value_or(QByteArray());
            return all;
        }
        // A cell for this very record goes before a plain field of the same number.
        const auto cell = cells.find({number, record});
        if (cell != cells.end())
            return EscapeRtfText(cell->second);
        const auto field = fields.find(number);
        // No value means the number is unknown, and the engine leaves its marker in the text; an
        // empty value makes the marker vanish.
        if (field == fields.end())
            return std::nullopt;
        return EscapeRtfText(field->second);
    }
    QList<int> tableRecords(TableKind kind) const override
    {
        const auto table = tables.find(kind);
        return table == tables.end() ? QList<int>() : table->second;
    }
    int photoCount() const override { return photos.size(); }
    std::optional<QByteArray> photo(int index, int widthTwips) const override
    {
        photoWidths << widthTwips;
        if (photos[index].isEmpty())
            return std::nullopt;
        return photos[index];
    }
};

class Template : public testing::Test {
protected:
    // Takes a copy because `fill` rewrites its argument in place.
    QByteArray filled(QByteArray text)
    {
        EXPECT_TRUE(ReportTemplate(source).fill(text));
        return text;
    }

    FakeSource source;
    ExpectedMessages messages;
};

TEST_F(Template, MarkersTakeTheirValuesAndTheRestStaysAsItIs)
{
    // Field 110 holds "[20]" and RTF signs: a value is escaped and not searched for markers again,
    // so its "[20]" must survive. Field 10 is known but empty, while 999 is unknown and stays.
    source.fields = {{10, ""}, {110, "Жук [20] {\\b}"}, {20, "01.02.2011"}, {30, "10:15"}};
    EXPECT_EQ(filled(R"({\rtf1 [12a] [] [ 12] [10]<[20][30]> [999] [110] [20)"),
              R"({\rtf1 [12a] [] [ 12] <01.02.201110:15> [999] )" + EscapeRtfText(u"Жук [20] {\\b}") +
                  " [20");
    // The bytes of a picture are no text, whatever they hold.
    const QByteArray picture = QByteArray("{\\pict\\bin9 [20]\\{\\}\x00]}", 22);
    // The nine bytes after "\bin9 " include a "[20]" that must stay, while the same marker after
    // the picture is replaced. The length is passed explicitly because the constant contains a
    // zero byte.
    EXPECT_EQ(filled(picture + "[20]"), picture + "01.02.2011");
}

TEST_F(Template, BlocksStayOrGoByTheirConditions)
{
    // "1 320,00" has to compare as the number 1320: above 1000, equal to 1320 and not below it,
    // hence "ab". Strings compare with case, so "ДА" does not match "да". Field 100 is known and
    // empty, so ='' holds, whereas the unknown 555 leaves its whole block untouched.
    source.fields = {{240, "да"}, {420, "1 320,00"}, {10, "А-900"}, {100, ""}, {250, "ёж"}};
    const struct {
        QByteArray text;
        QByteArray report;
    } cases[] = {
        {R"(\{240='\'e4\'e0'\}yes\{240\}\{240<>'\'e4\'e0'\}no\{240\})", "yes"},
        {"\\{240='\xe4\xe0'\\}raw\\{240\\}", "raw"},
        {R"(\{250='\'b8\'e6'\}yo\{250\})", "yo"},                    // however the editor wrote the letters
        {R"(\{250='{\loch\u1105\'3f\u1078\'3f}'\}yo\{250\})", "yo"}, // or the office
        {R"(\{240='\'C4\'C0'\}case\{240\})", ""},
        {R"(\{420>1000\}over\{420\}\{420<=1000\}under\{420\})", "over"},
        {R"(\{420>=1320\}a\{420\}\{420=1320\}b\{420\}\{420<1320\}c\{420\})", "ab"},
        {R"(\{100=''\}no firm\{100\})", "no firm"},
        {R"(\{10='\'c0-900'\}[10]\{100='x'\}[100]\{100\}\{10\}.)", EscapeRtfText(u"А-900") + '.'},
        {R"(\{420>1\}\{10='x'\}gone\{10\}kept\{420\})", "kept"},
        {R"(\{420>1\}open)", R"(\{420>1\}open)"},
        {R"(\{555>1\}unknown\{555\})", R"(\{555>1\}unknown\{555\})"},
        {R"(\{420 > 1\}x\{420\} \{\} \{420\})", R"(\{420 > 1\}x\{420\} \{\} \{420\})"},
        {R"(\{420>x\}never\{420\}.)", "."},
    };
    for (const auto& [text, report] : cases)
        EXPECT_EQ(filled(text), report) << text.toStdString();
}

TEST_F(Template, AMalformedTagStopsTheReport)
{
    // A comma in the number, a quote that never closes, and text after the closing quote. Unlike a
    // block without an end, which stays as text, these make `fill` return false.
    source.fields = {{420, "1 320,00"}};
    for (QByteArray text : {QByteArray(R"(\{420>1000,5\}x\{420\})"), QByteArray(R"(\{420='abc\}x\{420\})"),
                            QByteArray(R"(\{420='abc'x\{420\})")}) {
        messages.expect("Шаблон отчета составлен неверно.");
        EXPECT_FALSE(ReportTemplate(source).fill(text));
        messages.verify();
    }
}

constexpr auto kPartsRow = R"(\trowd\cellx1000\cellx5000 [1]\cell [512]\cell\row)";

TEST_F(Template, ATableRowIsRepeatedForEachRecordOfItsList)
{
    // The row number follows the record and not the position in the list: records 1, 4 and 8 print
    // 2, 5 and 9. The extra row finds its name under record -1 and has no number.
    source.tables = {{TableKind::Parts, {0, 1, ReportSource::kExtraRow}}, {TableKind::PaintWorks, {1, 4, 8}}};
    source.cells = {{{512, 0}, "Фара"}, {{512, 1}, "Бампер"}, {{512, -1}, "Мелкие детали"},
                    {{503, 1}, "a"},    {{503, 4}, "b"},      {{503, 8}, "c"}};
    source.fields = {{10, "А-1"}};
    // This row has no markers, so it appears once, as it stands.
    const QByteArray head = R"(\trowd\cellx1000 N\cell Name\cell\row)";
    const QByteArray works = R"(\trowd\cellx1000 [1]\cell [503]\cell\row)";
    const QByteArray report = filled(head + kPartsRow + works + "[10]");
    EXPECT_EQ(report, head + R"(\trowd\cellx1000\cellx5000 1\cell )" + EscapeRtfText(u"Фара") +
                          R"(\cell\row)" + R"(\trowd\cellx1000\cellx5000 2\cell )" +
                          EscapeRtfText(u"Бампер") + R"(\cell\row)" + R"(\trowd\cellx1000\cellx5000 \cell )" +
                          EscapeRtfText(u"Мелкие детали") + R"(\cell\row)" +
                          R"(\trowd\cellx1000 2\cell a\cell\row\trowd\cellx1000 5\cell b\cell\row)" +
                          R"(\trowd\cellx1000 9\cell c\cell\row)" + EscapeRtfText(u"А-1"));
    source.tables.clear();
    EXPECT_EQ(filled(kPartsRow + QByteArray("{x}")), "{x}") << "an empty list leaves no row";
}

TEST_F(Template, ARowOfDifferentListsIsLeftOut)
{
    // 512 belongs to the parts, 522 to the materials and 10 to no list. A row mixing them is
    // dropped with a message, yet `fill` succeeds and the text around the row is still filled.
    source.tables = {{TableKind::Parts, {0}}, {TableKind::Materials, {0}}};
    source.fields = {{10, "1"}};
    for (const QByteArray row :
         {R"(\trowd [512]\cell [522]\cell\row)", R"(\trowd [512]\cell [10]\cell\row)"}) {
        messages.expect("В строке таблицы содержатся данные разных типов.");
        EXPECT_EQ(filled("<" + row + ">[10]"), "<>1");
        messages.verify();
    }
    // The row number alone names no list to repeat over, so its row goes as well.
    EXPECT_EQ(filled(R"(<\trowd [1]\cell\row>)"), "<>");
}

TEST_F(Template, PhotographsFillTheCellsOfARowAsWideAsTheyAre)
{
    // Photograph 4 cannot be read. Its cell stays empty and the later ones keep their places.
    for (int i = 0; i < 7; ++i)
        source.photos << (i == 4 ? QByteArray() : "{P" + QByteArray::number(i) + "}");
    // The width asked for is the distance between cell edges: 3000, 3000 and 9689 - 6000 = 3689.
    // Seven photographs in rows of three make three rows, and the last two cells request nothing.
    const QByteArray row = R"(\trowd\cellx3000\cellx6000\cellx9689 [680]\cell [681]\cell [682]\cell\row)";
    EXPECT_EQ(filled(row), R"(\trowd\cellx3000\cellx6000\cellx9689 {P0}\cell {P1}\cell {P2}\cell\row)"
                           R"(\trowd\cellx3000\cellx6000\cellx9689 {P3}\cell \cell {P5}\cell\row)"
                           R"(\trowd\cellx3000\cellx6000\cellx9689 {P6}\cell \cell \cell\row)");
    EXPECT_THAT(source.photoWidths, testing::ElementsAre(3000, 3000, 3689, 3000, 3000, 3689, 3000));
}

/// A condition on the photographs asks how many there are, and draws none of them to know it.
TEST_F(Template, ThePhotographsStandInAConditionByTheirNumber)
{
    const QByteArray text =
        R"(\{680<>''\}Photos\{680\}\{680=''\}None\{680\}\{680>1\}, many\{680\}\{680=2\}: two\{680\}.)";
    // No photographs count as the empty string, so =''  holds for 0 only. With 2, the blocks <>'',
    // >1 and =2 all stay.
    const std::pair<int, QByteArray> cases[] = {{0, "None."}, {1, "Photos."}, {2, "Photos, many: two."}};
    for (const auto& [count, report] : cases) {
        source.photos.fill("{P}", count);
        EXPECT_EQ(filled(text), report) << count;
    }
    EXPECT_TRUE(source.photoWidths.isEmpty());
}

/// Takes every message without a word, for templates that are broken on purpose.
class AnyMessages final : public MessagePresenter {
public:
    // Restoring the previous presenter matters because the fixture's own message object outlives
    // this one, which is a local of the test.
    AnyMessages() : m_previous(setMessagePresenter(this)) {}
    ~AnyMessages() override { setMessagePresenter(m_previous); }
    MessageResult show(const Message&) override { return MessageResult::Ok; }
    void showDatabaseError(const QString&, const QString&) override {}

private:
    MessagePresenter* m_previous;
};

TEST_F(Template, ABrokenTemplateGivesWhatCanBeReadAndNeverMore)
{
    source.fields = {{10, "А-1"}, {240, "да"}, {420, "1 320,00"}};
    source.tables = {{TableKind::Parts, {0, 1}}};
    // The second part is named like a marker. Were values searched again, the text would keep
    // growing.
    source.cells = {{{512, 0}, "Фара"}, {{512, 1}, "[512]"}};
    source.photos = {"{P}"};
    // One template with every construct: a plain marker, nested conditions, a parts row, a
    // photograph row and binary data.
    const QByteArray whole = R"({\rtf1 [10] \{240='\'e4\'e0'\}yes \{420>1000\}[420]\{420\}\{240\})"
                             R"(\trowd\cellx500 [1]\cell [512]\cell\row \trowd\cellx900 [680]\cell\row )"
                             "{\\pict\\bin4 [10]}}";
    // Signs that mean something to the engine, so that a changed byte often hits its syntax. The
    // length is explicit because of the zero byte in the middle.
    static constexpr QByteArrayView kBytes("[]\\{}'\0 0123456789<>=trowdcel", 29);
    const AnyMessages anything;
    // A fixed seed gives the same templates on every run, so a failure can be repeated.
    std::mt19937 random(20261229);
    // Every length from nothing to the whole, eight times each; mutation 0 is the plain cut.
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        for (int mutation = 0; mutation < 8; ++mutation) {
            QByteArray text = whole.left(cut);
            if (mutation > 0 && !text.isEmpty())
                text[random() % text.size()] = kBytes[random() % kBytes.size()];
            const qsizetype length = text.size();
            // Refusing a broken template is a valid outcome, so only accepted ones are measured.
            if (ReportTemplate(source).fill(text)) {
                // Two parts, each row number, a name and a photograph are the most a template can gain.
                EXPECT_LE(text.size(), 2 * length + 200);
            }
        }
    }
}

} // namespace
