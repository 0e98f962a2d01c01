#include "reports/engine/rtf_text.h"
#include "support/testing.h"

namespace {

TEST(RtfText, NothingTypedIsReadAsRtfAndEveryLetterReadsInAnyFont)
{
    const struct {
        QString typed;
        QByteArray rtf;
    } cases[] = {
        {"Жук", R"({\uc1 \u1046\'c6\u1091\'f3\u1082\'ea})"},
        {R"({\b [10]})", R"(\'7b\'5cb [10]\'7d)"},
        {"К-2024/001", R"({\uc1 \u1050\'ca-2024/001})"},
        // Windows-1251's bytes 0x80 to 0xBF are letters of no Western font either.
        {"№ 5 «ё»", R"({\uc1 \u8470\'b9 5 \u171\'ab\u1105\'b8\u187\'bb})"},
        {"один\r\nдва\nтри",
         R"({\uc1 \u1086\'ee\u1076\'e4\u1080\'e8\u1085\'ed\line \u1076\'e4\u1074\'e2\u1072\'e0)"
         R"(\line \u1090\'f2\u1088\'f0\u1080\'e8})"},
        {"Ё € ∀ \U0001D11E", R"({\uc1 \u1025\'a8 \u8364\'88 \u8704? \u-10188?\u-8930?})"},
        {"1 320,00", "1 320,00"},
    };
    for (const auto& [typed, rtf] : cases) {
        EXPECT_EQ(EscapeRtfText(typed), rtf) << typed.toStdString();
        EXPECT_EQ(RtfToText(rtf), QString(typed).replace("\r\n", "\n")) << rtf.toStdString();
    }
}

TEST(RtfText, TextIsReadAsEachWriterSpellsIt)
{
    const struct {
        QByteArray rtf;
        QString text;
    } cases[] = {
        {R"(\'c6\'f3\'ea)", "Жук"},                               // as the shipped templates store it
        {R"({\loch \u1046\'3f\u1091\'3f\u1082\'3f})", "Жук"},     // as the office writes it
        {R"({\uc0 \u1046\u1091}\u1082?)", "Жук"},                 // no fallback in that group only
        {R"(\uc2 \u1046\'c6\'c6\u1091 xx\u1082\'ea\'ea)", "Жук"}, // two fallback characters
        {R"(\b 10\b0 \tab 1\par 2\{3\}\\)", "10\t1\n2{3}\\"},
    };
    for (const auto& [rtf, text] : cases)
        EXPECT_EQ(RtfToText(rtf), text) << rtf.toStdString();
}

} // namespace
