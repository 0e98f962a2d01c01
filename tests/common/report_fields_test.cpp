/*
 * Checks the codes of report fields, which join a kind with a number, and what is derived from
 * them: the caption, the kind of table and the lists offered for a type of report. The last test
 * ties these together by asking a caption for each code in the lists and, for a group, at least
 * one captioned field under it.
 */
#include "common/report_fields.h"
#include "support/testing.h"

namespace {

using enum FieldKind;

TEST(ReportFields, CaptionsAreOwnOrDerivedFromTheKind)
{
    // The caption belongs to the pair of kind and number: 60 has none by itself or under Works,
    // and an unknown pair gives an empty text instead of an error.
    const struct {
        int code;
        QString caption;
    } cases[] = {
        {fieldCode(Person, 65), ""},
        {fieldCode(Person, 61), "ФИО полностью"},
        {fieldCode(Person, 704), "Доп. информация"},
        {fieldCode(Address, 565), "Дом"},
        {fieldCode(Address, 636), "Корпус"},
        {fieldCode(Works, 749), ""},
        {fieldCode(Works, 508), "Стоимость работы"},
        {fieldCode(Date, 303), "Формат: 2001"},
        {fieldCode(Parts, 513), "Стоимость"},
        {fieldCode(Currency, 311), "Название"},
        {fieldCode(Contract, 733), "Дата договора"},
        {60, ""}, // without its kind
        {fieldCode(Works, 60), ""},
        {1, "Номер строки"},
        {0x400000 | 561, ""},
    };
    for (const auto& [code, caption] : cases)
        EXPECT_EQ(GetFieldCaption(code), caption) << std::hex << code;

    // Some numbers from 700 on repeat the captions of others, here 720 those of 630 and 700 those
    // of 60.
    EXPECT_EQ(GetFieldCaption(fieldCode(Address, 720)), GetFieldCaption(fieldCode(Address, 630)));
    EXPECT_EQ(GetFieldCaption(fieldCode(Person, 700)), GetFieldCaption(fieldCode(Person, 60)));
    // This caption is markup, so only its beginning is compared.
    EXPECT_TRUE(GetFieldCaption(fieldCode(SalvageValue, 762)).startsWith("<TextBlock"));
}

TEST(ReportFields, TableKindsGoByTensOfTheNumber)
{
    // Some tens are not used to their end: 553 still belongs to the analogues and 554 to nothing,
    // and the salvage items stop at 766. The single digits from 1 to 9 count as replacement works,
    // but 10 does not.
    const std::pair<int, TableKind> cases[] = {
        {1, TableKind::ReplaceWorks},  {9, TableKind::ReplaceWorks},   {465, TableKind::ReplaceWorks},
        {478, TableKind::RepairWorks}, {481, TableKind::RemovalWorks}, {499, TableKind::ControlWorks},
        {508, TableKind::PaintWorks},  {512, TableKind::Parts},        {525, TableKind::Materials},
        {553, TableKind::Analogues},   {550, TableKind::Analogues},    {554, TableKind::None},
        {559, TableKind::None},        {682, TableKind::Photos},       {693, TableKind::Damages},
        {741, TableKind::AllWorks},    {765, TableKind::SalvageItems}, {766, TableKind::SalvageItems},
        {767, TableKind::None},        {10, TableKind::None},          {420, TableKind::None},
    };
    for (const auto& [number, kind] : cases)
        EXPECT_EQ(GetFieldTableKind(number), kind) << number;
}

TEST(ReportFields, EachTypeOffersItsFieldsAndEachHasACaption)
{
    const auto act = ReportFieldLists(ReportType::Act);
    const auto calculation = ReportFieldLists(ReportType::Calculation);
    const auto contract = ReportFieldLists(ReportType::Contract);
    EXPECT_EQ(act.size(), 34u);
    EXPECT_EQ(calculation.size(), 68u);
    EXPECT_EQ(contract.size(), 14u);
    EXPECT_EQ(act.front(), 10);
    EXPECT_EQ(contract.front(), fieldCode(Contract, 51));
    // The list for a calculation begins with the whole list for an act in the same order. Only the
    // end of the first list is passed, so the second has to be at least as long, here 68 against
    // 34.
    EXPECT_TRUE(std::equal(act.begin(), act.end(), calculation.begin()));
    EXPECT_EQ(calculation.back(), 780);

    for (const ReportType type : {ReportType::Act, ReportType::Calculation, ReportType::Contract}) {
        for (const int code : ReportFieldLists(type)) {
            EXPECT_FALSE(GetFieldCaption(code).isEmpty()) << std::hex << code;
            if (!isFieldGroup(code))
                continue;
            int subFields = 0;
            // The fields of a group have the nine codes after its own, and those without a number
            // in use have an empty caption.
            for (int n = 1; n <= 9; ++n)
                subFields += !GetFieldCaption(code + n).isEmpty();
            EXPECT_GT(subFields, 0) << std::hex << code;
        }
    }
    EXPECT_TRUE(isFieldGroup(fieldCode(Person, 60)));
    // Being a multiple of ten does not make a group.
    EXPECT_FALSE(isFieldGroup(100));
}

} // namespace
