#include "reports/engine/rtf_text.h"
#include "support/testing.h"

namespace {

TEST(RtfText, NothingTypedIsReadAsRtf)
{
    const struct {
        QString typed;
        QByteArray rtf;
    } cases[] = {
        {"Жук", R"(\'c6\'f3\'ea)"},
        {R"({\b [10]})", R"(\'7b\'5cb [10]\'7d)"},
        {"№ 5 «ё»", "\xb9 5 \xab\xb8\xbb"}, // 0x80 to 0xBF stay as they are
        {"один\r\nдва\nтри", R"(\'ee\'e4\'e8\'ed\line \'e4\'e2\'e0\line \'f2\'f0\'e8)"},
        {"Ё € ∀", "\xa8 \x88 \\u8704?"},
    };
    for (const auto& [typed, rtf] : cases)
        EXPECT_EQ(EscapeRtfText(typed), rtf) << typed.toStdString();
}

} // namespace
