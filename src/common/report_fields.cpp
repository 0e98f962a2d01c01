/*
 * Holds the tables behind report fields and looks them up by field code, an integer that joins a
 * number with the bits of a kind. A caption is searched for by the whole code first and then
 * derived from the kind and the number's last digit. That digit matters for fields with a kind: 0
 * stands for the group and 1 to 9 for its parts. The lists of fields for each report type are
 * built at compile time and handed out as views.
 */
#include "common/report_fields.h"

#include <algorithm>
#include <array>

namespace {

using enum FieldKind;

// The code is the complete one, kind bits included: a row written with another kind than the
// caller's code is not found.
struct OwnCaption {
    int code;
    const char* caption;
};

constexpr int code(FieldKind kind, int number)
{
    return fieldCode(kind, number);
}

// The formula letters of the salvage value, in the markup of the grid.
#define TAVO_LETTER "<TextBlock FontFamily='Times New Roman' FontSize='13' FontStyle='Italic'>"
// Opens a Run that the caption has to close, along with the TextBlock opened by the letter macro.
// The size must be a string literal, since it is joined to its neighbours by the compiler.
#define TAVO_SUBSCRIPT(size) "<Run BaselineAlignment='Subscript' FontSize='" size "'>"
// Closes the TextBlock itself, so a caption that ends with it only has to open one.
#define TAVO_SHARE_CI                                                                                        \
    "<Run FontFamily='Times New Roman' FontSize='13' FontStyle='Italic'>C</Run><Run FontFamily='Times New "  \
    "Roman' FontSize='10' FontStyle='Italic' BaselineAlignment='Subscript'>i</Run></TextBlock>"

// The parts of a kind without a row in kDerivedCaptions have to be spelled out here, as 511 to 517
// are; otherwise their caption is empty. The first match counts, so a second row with the same
// code would never be reached. Captions 761 to 764, 766 and 767 are markup and the rest are plain
// text.
constexpr OwnCaption kOwnCaptions[] = {
    // The row and the act
    {1, "Номер строки"},
    {10, "Номер акта осмотра"},
    {code(Date, 20), "Дата осмотра"},
    {30, "Время осмотра"},
    {code(Date, 40), "Дата ДТП"},
    {90, "Место осмотра"},
    {100, "Фирма-оценщик"},
    {240, "Данные ПТС верны (да/нет)"},
    {250, "Заключение эксперта"},
    {260, "Результаты осмотра"},
    {270, "Примечание"},
    {280, "Пробег"},
    {580, "Дополнительное оборудование"},
    {680, "Фотографии"},
    // Persons
    {code(Person, 60), "Эксперт"},
    {code(Person, 70), "Владелец"},
    {code(Person, 80), "Доверенное лицо"},
    {code(Person, 610), "Клиент"},
    {code(Person, 700), "Эксперт"},
    // Addresses
    {code(Address, 560), "Адрес владельца"},
    {code(Address, 620), "Адрес клиента"},
    {code(Address, 630), "Адрес фирмы-оценщика"},
    {code(Address, 720), "Адрес фирмы-оценщика"},
    {code(Address, 750), "Адрес доверенного лица"},
    // The vehicle
    {110, "Модель АМТС"},
    {120, "Цвет"},
    {code(Date, 130), "Дата выпуска АМТС"},
    {code(EnginePower, 140), "Мощность двигателя"},
    {code(EnginePower, 141), "КВт"},
    {code(EnginePower, 142), "ЛС"},
    {150, "Объём двигателя"},
    {160, "Износ АМТС"},
    {170, "Номер VIN"},
    {180, "Номер кузова"},
    {190, "Номер двигателя"},
    {200, "Номер шасси"},
    {210, "Регистрационный номер"},
    {code(RegDocument, 220), "Свид. о регистрации"},
    {code(RegDocument, 230), "ПТС"},
    {570, "Тип кузова"},
    // Contracts
    {code(Contract, 50), "Договор на услуги"},
    {code(Contract, 51), "Название договора"},
    {code(Contract, 52), "Номер договора"},
    {code(Contract, 53), "Дата договора"},
    {code(Contract, 730), "Договор на услуги"},
    {code(Contract, 731), "Название договора"},
    {code(Contract, 732), "Номер договора"},
    {code(Contract, 733), "Дата договора"},
    {590, "Срок действия с"},
    {600, "Срок действия по"},
    {640, "Вознаграждение"},
    {650, "Сумма издержек"},
    {660, "Цена договора"},
    {670, "Текст договора"},
    // The calculation
    {290, "Номер калькуляции"},
    {code(Date, 300), "Дата калькуляции"},
    {code(Currency, 310), "Валюта"},
    {code(Currency, 311), "Название"},
    {code(Currency, 312), "Сокращение"},
    {code(Currency, 313), "Код"},
    {320, "Стоимость нового АМТС"},
    {330, "НДС"},
    {340, "НСП"},
    {350, "Коэф. к ценам на детали"},
    {360, "Коэф. к ценам на материалы"},
    {370, "Стоимость работ по замене"},
    {380, "Стоимость работ по ремонту"},
    {390, "Стоимость работ по снятию и установке"},
    {400, "Стоимость работ по контролю и диагностике"},
    {410, "Стоимость работ по окраске"},
    {710, "Фирма-оценщик"},
    {770, "Доаварийная стоимость АМТС"},
    {780, "Методика расчета"},
    // Works
    {code(Works, 460), "Работы по замене деталей и узлов"},
    {code(Works, 470), "Работы по ремонту деталей и узлов"},
    {code(Works, 480), "Работы по снятию и установке деталей и узлов"},
    {code(Works, 490), "Работы по контролю и диагностике (техобслуживанию)"},
    {code(Works, 500), "Работы по окраске"},
    {code(Works, 740), "Все работы"},
    // Parts
    {code(Parts, 510), "Детали"},
    {code(Parts, 511), "Номер детали"},
    {code(Parts, 512), "Наименование детали"},
    {code(Parts, 513), "Стоимость"},
    {code(Parts, 514), "Износ детали"},
    {code(Parts, 515), "Стоимость с износом"},
    {code(Parts, 516), "Цена одной детали"},
    {code(Parts, 517), "Количество деталей"},
    // Materials
    {code(Materials, 440), "Стоимость материалов"},
    {code(Materials, 441), "Числом"},
    {code(Materials, 442), "Прописью"},
    {code(Materials, 520), "Материалы"},
    {code(Materials, 521), "Наименование детали"},
    {code(Materials, 522), "Наименование материала"},
    {code(Materials, 523), "Количество материала"},
    {code(Materials, 524), "Цена за единицу"},
    {code(Materials, 525), "Стоимость материала"},
    // Totals
    {code(AmountInWords, 420), "Стоимость всех работ"},
    {code(AmountInWords, 421), "Числом"},
    {code(AmountInWords, 422), "Прописью"},
    {code(WearAmount, 430), "Стоимость деталей"},
    {code(WearAmount, 450), "Стоимость ремонта"},
    // Damages
    {code(Damages, 690), "Повреждения"},
    {code(Damages, 691), "Деталь"},
    {code(Damages, 692), "Повреждение"},
    {code(Damages, 693), "Действие"},
    // Loss of marketable value
    {code(LossOfValue, 530), "УТС"},
    {code(LossOfValue, 531), "А"}, // Cyrillic
    {code(LossOfValue, 532), "B"}, // Latin
    {code(LossOfValue, 533), "K"}, // Latin
    {code(LossOfValue, 534), "Сумма УТС (числом)"},
    {code(LossOfValue, 535), "Сумма УТС (прописью)"},
    // Market value
    {code(AmountInWords, 540), "Стоимость АМТС - Затратный подход"},
    {code(AmountInWords, 541), "Стоимость дополнительного оборудования"},
    {code(AmountInWords, 542), "Стоимость дополнительной комплектации"},
    {code(AmountInWords, 543), "Потеря стоимости из-за функционального устаревания"},
    {code(AmountInWords, 544), "Потеря стоимости из-за экономического устаревания"},
    {code(AmountInWords, 545), "Стоимость АМТС (числом)"},
    {code(AmountInWords, 546), "Стоимость АМТС (прописью)"},
    {code(AmountInWords, 550), "Стоимость АМТС - Сравнительный подход"},
    {code(AmountInWords, 551), "Модель"},
    {code(AmountInWords, 552), "Источник"},
    {code(AmountInWords, 553), "Цена"},
    {code(AmountInWords, 554), "Стоимость АМТС (числом)"},
    {code(AmountInWords, 555), "Стоимость АМТС (прописью)"},
    // Salvage value
    {code(SalvageValue, 760), "Годные остатки"},
    {code(SalvageValue, 761), TAVO_LETTER "Ц</TextBlock>"},
    {code(SalvageValue, 762), TAVO_LETTER "К" TAVO_SUBSCRIPT("10") "з</Run></TextBlock>"},
    {code(SalvageValue, 763), TAVO_LETTER "К" TAVO_SUBSCRIPT("10") "в</Run></TextBlock>"},
    {code(SalvageValue, 764), TAVO_LETTER "К" TAVO_SUBSCRIPT("9") "оп</Run></TextBlock>"},
    {code(SalvageValue, 765), "Наименование агрегата"},
    {code(SalvageValue, 766), "<TextBlock>Процент " TAVO_SHARE_CI},
    {code(SalvageValue, 767), "<TextBlock>Сумма " TAVO_SHARE_CI},
    {code(SalvageValue, 768), "Стоимость годных остатков (числом)"},
    {code(SalvageValue, 769), "Стоимость годных остатков (прописью)"},
};

#undef TAVO_LETTER
#undef TAVO_SUBSCRIPT
#undef TAVO_SHARE_CI

// One row serves every group of its kind, so the parts of Person 60 and of Person 610 get the same
// captions.
struct DerivedCaptions {
    FieldKind kind;
    // Shorter lists are filled up with null pointers, which GetFieldCaption tests for.
    std::array<const char*, 9> captions; ///< of n = 1 to 9; null for none
};

// A caption's place is the last digit of the number less one, so inserting one in the middle
// renames all the parts after it. Works 463 and 473 both give the third text of their row,
// "Наименование работы". A part that needs a wording of its own gets a row in kOwnCaptions, which
// is searched first.
constexpr DerivedCaptions kDerivedCaptions[] = {
    {Person, {"ФИО полностью", "Фамилия и инициалы", "Должность", "Доп. информация"}},
    {Works,
     {"Номер работы", "Код работы", "Наименование работы", "Описание работы", "Количество операций",
      "Норматив", "Стоимость нормо-часа", "Стоимость работы"}},
    {RegDocument, {"Серия", "Номер", "Дата"}},
    {WearAmount,
     {"С учётом износа (числом)", "С учётом износа (прописью)", "Без учёта износа (числом)",
      "Без учёта износа (прописью)"}},
    {Address, {"Страна", "Регион", "Город", "Улица", "Дом", "Корпус", "Офис", "Кв./помещ.", "Телефон"}},
    {Date, {"Формат: 01.01.2001", "Формат: 01 января 2001", "Формат: 2001"}},
};

/// The kind bits that can derive a caption; 0x400000 is no kind.
constexpr int kDerivingKindMask = 0x3BFFC00;

// Groups are entered by their head alone, the number that ends in 0: Person 60 stands for its
// parts 61 to 64 as well. The codes carry the same kinds as in kOwnCaptions, so that each one
// finds its caption.
constexpr int kActFields[] = {
    10,
    code(Date, 20),
    30,
    code(Date, 40),
    code(Contract, 50),
    code(Person, 60),
    100,
    code(Address, 630),
    code(Person, 70),
    code(Address, 560),
    code(Person, 80),
    code(Address, 750),
    90,
    110,
    120,
    code(Date, 130),
    code(EnginePower, 140),
    150,
    170,
    570,
    180,
    190,
    200,
    210,
    280,
    code(RegDocument, 220),
    code(RegDocument, 230),
    240,
    250,
    260,
    270,
    580,
    code(Damages, 690),
    680,
};

// Only what a calculation adds to its act; kCalculationFields joins the two. A field that is
// already in kActFields would appear twice if it were entered here.
constexpr int kCalculationOwnFields[] = {
    290,
    code(Date, 300),
    code(Person, 700),
    710,
    code(Address, 720),
    code(Contract, 730),
    code(Currency, 310),
    160,
    350,
    360,
    320,
    770,
    code(Works, 740),
    code(Works, 460),
    code(Works, 470),
    code(Works, 480),
    code(Works, 490),
    code(Works, 500),
    code(Parts, 510),
    code(Materials, 520),
    370,
    380,
    390,
    400,
    410,
    code(AmountInWords, 420),
    code(WearAmount, 430),
    code(Materials, 440),
    code(WearAmount, 450),
    code(LossOfValue, 530),
    code(AmountInWords, 540),
    code(AmountInWords, 550),
    code(SalvageValue, 760),
    780,
};

/// A calculation report shows its act too.
constexpr auto kCalculationFields = [] {
    // The size is taken from both lists, so a field added to either makes room for itself.
    std::array<int, std::size(kActFields) + std::size(kCalculationOwnFields)> fields{};
    // The inner copy returns the place after the last act field, and the outer one goes on from
    // there: the act's 34 fields fill indexes 0 to 33 and the calculation's own start at 34.
    std::ranges::copy(kCalculationOwnFields, std::ranges::copy(kActFields, fields.begin()).out);
    return fields;
}();

// Unlike the other two lists this one names parts: the contract's 51 to 53 stand singly in place
// of their head 50. Some entries, such as 100 and Address 630, belong to the act's list too, so a
// code does not tell the report type.
constexpr int kContractFields[] = {
    code(Contract, 51),
    code(Contract, 52),
    code(Contract, 53),
    590,
    600,
    670,
    code(Person, 610),
    code(Address, 620),
    100,
    code(Address, 630),
    640,
    650,
    660,
    code(Currency, 310),
};

} // namespace

// Empty for a code that has neither a caption of its own nor a derived one. Person 62 has no row
// of its own; its last digit 2 picks the second caption of Person, "Фамилия и инициалы".
QString GetFieldCaption(int fieldCodeWithKind)
{
    // Compares the whole code, so a code with one more bit set misses its own caption and goes on
    // to the derived ones.
    const auto own = std::ranges::find(kOwnCaptions, fieldCodeWithKind, &OwnCaption::code);
    if (own != std::end(kOwnCaptions))
        return QString::fromUtf8(own->caption);

    // Clears the low ten bits and also 0x400000, so a code that carries this bit still finds the
    // captions of its kind.
    const auto kind = static_cast<FieldKind>(fieldCodeWithKind & kDerivingKindMask);
    const int n = fieldNumber(fieldCodeWithKind) % 10;
    const auto derived = std::ranges::find(kDerivedCaptions, kind, &DerivedCaptions::kind);
    // The order of the tests matters: a group's head, with n = 0, would index before the array,
    // and a kind without a row must not be dereferenced. RegDocument 224 passes both but meets a
    // null, as that kind has three captions.
    if (n == 0 || derived == std::end(kDerivedCaptions) || !derived->captions[n - 1])
        return {};
    return QString::fromUtf8(derived->captions[n - 1]);
}

// Takes the bare number without kind bits. Dropping the last digit lets a group's head and its
// parts share a case: 510 and 517 both give 51.
TableKind GetFieldTableKind(int number)
{
    switch (number / 10) {
    // Numbers 0 to 9, with the row number 1 among them, are answered like the replacement works.
    case 0:
    case 46:
        return TableKind::ReplaceWorks;
    case 47:
        return TableKind::RepairWorks;
    case 48:
        return TableKind::RemovalWorks;
    case 49:
        return TableKind::ControlWorks;
    case 50:
        return TableKind::PaintWorks;
    case 51:
        return TableKind::Parts;
    case 52:
        return TableKind::Materials;
    case 69:
        return TableKind::Damages;
    case 68:
        return TableKind::Photos;
    // The group is split: 550 to 553 belong to the table of analogues, while 554 and 555, the
    // value in figures and in words, stand outside it.
    case 55:
        return number <= 553 ? TableKind::Analogues : TableKind::None;
    case 74:
        return TableKind::AllWorks;
    // The head 760 gives None here, unlike 510 or 740, whose heads give the table of their parts.
    case 76:
        return number == 765 || number == 766 ? TableKind::SalvageItems : TableKind::None;
    default:
        return TableKind::None;
    }
}

// The last digit alone would not do, as fields without a kind, such as 10 or 680, end in 0 too.
// Date 20 is a group and Date 21 is one of its parts.
bool isFieldGroup(int fieldCodeWithKind)
{
    return fieldKind(fieldCodeWithKind) != FieldKind::Single && fieldNumber(fieldCodeWithKind) % 10 == 0;
}

// The spans point into constants that live as long as the program, so callers may keep them.
std::span<const int> ReportFieldLists(ReportType type)
{
    switch (type) {
    case ReportType::Act:
        return kActFields;
    case ReportType::Calculation:
        return kCalculationFields;
    case ReportType::Contract:
        return kContractFields;
    }
    // Reached only by a value that is none of the enumerators above, which gets an empty list.
    return {};
}
