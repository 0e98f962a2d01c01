// The value of each report field.

#include "common/dates.h"
#include "common/numbers.h"
#include "db/caches.h"
#include "db/queries.h"
#include "reports/engine/report_context.h"
#include "reports/engine/rtf_text.h"

namespace {

using Value = ReportContext::Value;

// The three forms in which dateForm can print a date; the first also serves the fields that have a
// single date form.
constexpr auto kDayFormat = "%d.%m.%Y";
constexpr auto kLongDateFormat = "%d %B %Y";
constexpr auto kYearFormat = "%Y";

// Used for percentages, hours and coefficients as well as sums, so a change of kMoneyDecimals
// alters all of them on paper.
QString money(double amount)
{
    return FormatNumber(amount, kMoneyDecimals);
}

/// "%.1f%%": with a point, as the percentages of the extra rows have always been shown.
QString percentWithPoint(double percent)
{
    // QString::number ignores the locale, which is what gives the point: 12.5 becomes "12.5%".
    return QString::number(percent, 'f', 1) + '%';
}

/// n = 1, 2, 3 of a date group.
QString dateForm(QDate date, int n)
{
    // The caller subtracts the base of its group, so field 22 arrives as 2 and gives the long
    // form, 23 as 3 and gives the year. Any other n gives an empty text.
    static constexpr const char* kForms[] = {kDayFormat, kLongDateFormat, kYearFormat};
    return n >= 1 && n <= 3 ? FormatDate(date, kForms[n - 1]) : QString();
}

// The condition on E.ID rejects firms that have no matching expert, so despite the outer join the
// query finds just the firm of this expert.
QString firmOfExpert(qint64 expertId)
{
    return LoadQueryText(
        "select F.NAME from FIRM_EXE F left outer join EXPERTS E on(E.FIRM_EXE_ID=F.ID)where E.ID=?",
        expertId);
}

// Only 0 selects the first document; any other stored value gives the rules of 2010.
QString methodText(short methodology)
{
    if (methodology == 0) {
        return "\"Методического руководства по определению стоимости автомототранспортных средств с учетом "
               "естественного износа и технического состояния на момент предъявления (РД 37.009.015-98) с "
               "изменениями №№ 1, 2, 3, 4, 5, 6 и 7\"";
    }
    return "\"Правил установления размера расходов на материалы и запасные части при восстановительном ремонте "
           "транспортных средств\", утвержденных постановлением правительства РФ № 361 от 24 мая 2010 года";
}

// Here n is the last digit of the field number, as addressValue passes it. Part 6 brings its own
// slash, so that a template can set it right after part 5: house 10 with the addition 2 reads
// "10/2", and without an addition no slash is left behind.
QString addressPart(const __ADRESS_FULL& address, int n)
{
    switch (n) {
    case 1:
        return address.CountryName;
    case 2:
        return address.RegionName;
    case 3:
        return address.CityName;
    case 4:
        return address.StreetName;
    case 5:
        return address.HOUSE_NUM;
    case 6:
        return address.HOUSE_DOP.isEmpty() ? QString() : '/' + address.HOUSE_DOP;
    case 7:
        return address.OFFICE_NUM;
    case 8:
        return address.FLATE_NUM;
    case 9:
        return address.PHONES;
    default:
        return {};
    }
}

// Null for a position outside the vector, which covers negative markers too. Positions count
// deleted rows as well, matching those that tableRecords gives; a deleted row is not filtered out
// here.
template <class Row>
const Row* rowAt(const CVectorOfPtr<Row>& rows, int record)
{
    return record >= 0 && record < rows.size() ? &rows[record] : nullptr;
}

} // namespace

// Tries the groups of fields in turn and takes the first that knows the number. Nullopt means that
// the number has no field, while an empty text is a valid value of a field with nothing to show.
// The callers depend on this difference: appendFieldValue returns false only for nullopt.
std::optional<Value> ReportContext::GetFieldValue(int number, int record) const
{
    // The row number must be settled before the table lookup. It counts from 1, so record 0 prints
    // "1", and the extra row carries no number.
    if (number == kRowNumberField)
        return record == kExtraRow ? QString() : FormatInteger(record + 1);
    // tableValue has no values for photos, so kAllPhotosField is kept out of it and looked up
    // among the single values.
    if (GetFieldTableKind(number) != TableKind::None && number != kAllPhotosField)
        return tableValue(number, record);
    // These two return nullopt for numbers outside their groups, which lets the search go on to
    // singleValue.
    if (std::optional<Value> value = personValue(number))
        return value;
    if (std::optional<Value> value = addressValue(number))
        return value;
    return singleValue(number);
}

// The number without its last digit chooses the person and the last digit the detail: 71 is the
// owner's full name, 703 the post of the calculation's expert. Numbers that fit no pair are left
// to the later lookups.
std::optional<Value> ReportContext::personValue(int number) const
{
    const CPersonCardItem* person = nullptr;
    switch (number / 10) {
    case 6:
        person = &AktExpert;
        break;
    // Both groups read Owner, which for a contract holds its client, as LoadReferences fills it.
    case 7:
    case 61:
        person = &Owner;
        break;
    case 8:
        person = &Representative;
        break;
    case 70:
        person = &ConclExpert;
        break;
    default:
        return std::nullopt;
    }
    switch (number % 10) {
    // Without a person, or without a part of the name, no blanks stand in for what is missing.
    case 1:
        return person->FormatName(NameForm::Full).simplified();
    case 2:
        return person->FormatName(NameForm::WithInitials).simplified();
    case 3:
        return LoadQueryText("select NAME from POSTS where ID=?", person->record.person.POSTS_ID);
    case 4:
        return person->record.person.INFO;
    default:
        return std::nullopt;
    }
}

// Works like personValue: 563 splits into 56 and 3 and gives the city of the owner, 721 the
// country of the calculation's firm.
std::optional<Value> ReportContext::addressValue(int number) const
{
    const __ADRESS_FULL* address = nullptr;
    switch (number / 10) {
    case 56:
    case 62:
        address = &Owner.record.address;
        break;
    case 63:
        address = &FirmAddress;
        break;
    case 72:
        address = &ConclFirmAddress;
        break;
    case 75:
        address = &Representative.record.address;
        break;
    default:
        return std::nullopt;
    }
    // A round number is no part of an address. The digits 1 to 9 that remain are all known to
    // addressPart.
    if (number % 10 == 0)
        return std::nullopt;
    return addressPart(*address, number % 10);
}

// Values that stand for the whole document. Costs kept in the calculation's record are multiplied
// by the display rate here, so a rate of 0 prints them as 0; the figures in CalcTotals are used as
// they are and must not be multiplied again.
std::optional<Value> ReportContext::singleValue(int number) const
{
    const __AKTS& a = act();
    const __CONCLUSIONS& c = concl();
    const double rate = c.SHOW_RATE;
    // Words name the display currency, so the amount passed in has to be in that currency already.
    const auto words = [&](double amount) { return MoneyToWords(amount, kMoneyDecimals, c.SHOW_MONEY_ID); };

    switch (number) {
    case 10:
        return a.AKT_NUM;
    case 21:
    case 22:
    case 23:
        return dateForm(a.AKT_DATE, number - 20);
    case 30:
        return FormatTime(a.AKT_TIME, "%H:%M");
    case 41:
    case 42:
    case 43:
        return dateForm(a.DTP_DATE, number - 40);
    case 51:
        return AktDogovor.NAME;
    case 52:
        return AktDogovor.NUM_DOG;
    case 53:
        return FormatDate(AktDogovor.WR_DATE, kDayFormat);
    case 90:
        return a.PLACE;
    // A contract names its firm directly; for the other kinds the firm is found through the act's
    // expert.
    case 100:
        if (Kind == ReportType::Contract)
            return LoadQueryText("select NAME from FIRM_EXE where ID=?", AktDogovor.FIRM_EXE_ID);
        return firmOfExpert(a.EXPERTS_ID);
    case 710:
        return firmOfExpert(c.EXPERTS_ID);
    case 110:
        return LoadQueryText("select NAME from MOD_MOD where ID=?", a.MOD_MOD_ID);
    case 120:
        return LoadQueryText("select NAME from COLORS where ID=?", a.COLORS_ID);
    case 570:
        return LoadQueryText("select NAME from BODY_TYPE where ID=?", a.BODY_TYPE_ID);
    case 131:
    case 132:
    case 133:
        return dateForm(a.PRODUCE_DATE, number - 130);
    case 141:
        return FormatNumber(a.ENG_POW_KWT, 2);
    case 142:
        return FormatNumber(a.ENG_POW_LS, 2);
    case 150:
        return FormatNumber(a.ENG_VOL, 0);
    case 160:
        return FormatNumber(c.WearBlock.Wear, 2);
    case 170:
        return a.CODE_VIN;
    case 180:
        return a.BODY_NUM;
    case 190:
        return a.ENG_NUM;
    case 200:
        return a.RACK_NUM;
    case 210:
        return a.GOS_NUM;
    case 221:
        return a.SR_SERIE;
    case 222:
        return a.SR_NUM;
    case 223:
        return FormatDate(a.SR_DATE, kDayFormat);
    case 231:
        return a.PTS_SERIE;
    case 232:
        return a.PTS_NUM;
    case 233:
        return FormatDate(a.PTS_DATE, kDayFormat);
    case 240:
        return QString(a.PTS_OK != 0 ? "да" : "нет");
    case 250:
        return a.EXP_CONCL;
    case 260:
        return a.DEFECTS;
    case 270:
        return a.NOTE;
    case 280:
        return FormatNumber(a.ACT_PROBEG, 0);
    case 290:
        return c.NUM_CONCL;
    case 301:
    case 302:
    case 303:
        return dateForm(c.CONCL_DATE, number - 300);
    case 311:
    case 312:
    case 313: {
        // A contract has no calculation to take a display currency from, so its own is used. The
        // number then indexes kTexts: 311 gives the name, 312 the short name, 313 the symbol.
        const qint64 currency = Kind == ReportType::Contract ? AktDogovor.MONEY_ID : c.SHOW_MONEY_ID;
        static constexpr MoneyText kTexts[] = {MoneyText::Name, MoneyText::ShortName, MoneyText::Symbol};
        return GetMoneyText(currency, kTexts[number - 311]);
    }
    case 320:
        return money(c.MOD_MOD_COST * rate);
    case 330:
        return money(c.K_NDS);
    case 340:
        return money(c.K_NSP);
    case 350:
        return FormatNumber(c.K_UNITS, 3);
    case 360:
        return FormatNumber(c.K_MATS, 3);
    case 370:
    case 380:
    case 390:
    case 400:
    case 410:
        // The number is turned into a category by arithmetic: 370 gives 1 and 410 gives 5. The
        // values of WorkCategory therefore have to keep their order, or the totals would land in
        // the wrong fields.
        return money(c.GetCategoryTotal(static_cast<WorkCategory>((number - 360) / 10)));
    case 420:
    case 421:
    case 430:
    case 431:
    case 433:
    case 440:
    case 441:
    case 450:
    case 451:
    case 453:
        // GetSummaryValue is given the field number itself, so a new number in this list has to be
        // known there too.
        return money(GetSummaryValue(c, number));
    case 422:
    case 432:
    case 434:
    case 442:
    case 452:
    case 454:
        return words(GetSummaryValue(c, number));
    // Without the value before the accident, or without parts and materials, there is no percentage.
    case 531:
        return repairAsPercentOfValue(c) ? money(*repairAsPercentOfValue(c)) : QString();
    case 532:
        return worksAsPercentOfGoods(c) ? money(*worksAsPercentOfGoods(c)) : QString();
    case 533:
        return money(GetUtsCoefficient(c, a));
    // The loss that the calculation counts: none for a vehicle too old or too worn to have one.
    case 534:
        return money(c.CalcTotals.UTS == kNotCalculated ? 0 : c.CalcTotals.UTS);
    case 535:
        // The marker kNotCalculated is replaced by 0 here as in 534, so that the words and the
        // figures agree.
        return words(c.CalcTotals.UTS == kNotCalculated ? 0 : c.CalcTotals.UTS);
    case 541:
        return money(c.COST_DOP_OBORUD * rate);
    case 542:
        return money(c.COST_DOP_KOMPL * rate);
    case 543:
        return money(c.COST_FUNK_USTAR * rate);
    case 544:
        return money(c.COST_ECON_USTAR * rate);
    case 545:
        return money(c.CalcTotals.MARKET_VALUE_COST);
    case 546:
        return words(c.CalcTotals.MARKET_VALUE_COST);
    case 554:
        return money(c.CalcTotals.MARKET_VALUE_CMP);
    case 555:
        return words(c.CalcTotals.MARKET_VALUE_CMP);
    // Returned as bytes, which fieldValue and appendFieldValue pass on as finished RTF. That is
    // why the names are escaped here, one by one; a QString would be escaped by those callers.
    case 580: {
        QByteArray names;
        for (const __EXTRAS& extra : AktItem.record.extras) {
            if (extra.isDeleted())
                continue;
            if (!names.isEmpty())
                names += ", ";
            names += EscapeRtfText(extra.NAME);
        }
        return names;
    }
    case 590:
        return FormatDate(AktDogovor.BEGIN_DATE, kDayFormat);
    case 600:
        return FormatDate(AktDogovor.END_DATE, kDayFormat);
    case 640:
        return money(AktDogovor.HONORAR);
    case 650:
        return money(AktDogovor.COST);
    case 660:
        return money(AktDogovor.PRICE);
    case 670:
        return AktDogovor.TEXT;
    case 680:
        // Also finished RTF, pictures included, and so not to be turned into a QString.
        return allPhotos();
    case 731:
        return ConclDogovor.NAME;
    case 732:
        return ConclDogovor.NUM_DOG;
    case 733:
        return FormatDate(ConclDogovor.WR_DATE, kDayFormat);
    case 761:
        return money(c.MOD_COST_OLD * rate);
    case 762:
        return money(c.GO_K_Z);
    case 763:
        return money(GetSalvageAgeFactor(a));
    case 764:
        return money(c.GO_K_OP);
    case 767:
        return money(c.CalcTotals.SUM_CI);
    case 768:
        return money(c.CalcTotals.GODN_OSTAT_VALUE);
    case 769:
        return words(c.CalcTotals.GODN_OSTAT_VALUE);
    case 770:
        return money(c.MOD_COST_OLD * rate);
    case 780:
        return methodText(c.METODIK);
    default:
        return std::nullopt;
    }
}

// The record is a position in the vector of the table concerned. Where the row is missing, the
// known columns give an empty text rather than nullopt.
std::optional<Value> ReportContext::tableValue(int number, int record) const
{
    const Calculation& calculation = ConclItem.record;
    const __CONCLUSIONS& c = concl();
    // The extra row stands for no element of a vector, so it has to be answered before rowAt,
    // which would find nothing for it.
    if (record == kExtraRow)
        return extraRowValue(number);

    switch (GetFieldTableKind(number)) {
    case TableKind::ReplaceWorks:
    case TableKind::RepairWorks:
    case TableKind::RemovalWorks:
    case TableKind::ControlWorks:
    case TableKind::PaintWorks:
    case TableKind::AllWorks:
        // All kinds of works lie in one vector and share their columns; the choice of rows for a
        // kind was made by tableRecords.
        return workValue(number, record);
    case TableKind::Parts: {
        const __CONCL_PARTS* part = rowAt(calculation.parts, record);
        if (!part)
            return QString();
        switch (number) {
        case 511:
            return part->FULL_NUM;
        case 512:
            return part->GetDisplayName();
        case 513:
            return money(CalcPartCost(c, *part, PartQuantity::Line, PartWear::Without));
        case 514:
            return money(GetPartWear(c, *part));
        case 515:
            return money(CalcPartCost(c, *part, PartQuantity::Line, PartWear::With));
        case 516:
            // The price of one part is multiplied by the display rate here, unlike the line costs
            // of 513 and 515, which are printed as CalcPartCost returns them.
            return money(CalcPartCost(c, *part, PartQuantity::One, PartWear::Without) * c.SHOW_RATE);
        case 517:
            return FormatNumber(part->KOL, 0);
        default:
            return std::nullopt;
        }
    }
    case TableKind::Materials: {
        const __CONCL_MATS* material = rowAt(calculation.materials, record);
        if (!material)
            return QString();
        // The display rate already goes into this price, so field 525 multiplies by the quantity
        // alone: a price of 100 and a quantity of 2.5 give 250.
        const double price = CalcItemCost(*material, c.K_MATS, c.SHOW_RATE);
        // A row without a positive ID leaves quantity and price blank but still prints its names
        // and its amount.
        const bool stored = material->ID > 0;
        switch (number) {
        case 521:
            return material->PART_NAME;
        case 522:
            return material->NAME;
        case 523:
            return stored ? FormatNumber(material->QUANTITY, 2) + ' ' +
                                GetUnitCodeName(material->UNIT_CODES_ID, UnitText::Short)
                          : QString();
        case 524:
            return stored ? money(price) : QString();
        case 525:
            return money(price * material->QUANTITY);
        default:
            return std::nullopt;
        }
    }
    case TableKind::Analogues: {
        const __CONCL_MOD_COST* analogue = rowAt(calculation.analogues, record);
        // Without a row the columns up to 553 are empty, while a higher number stays unknown, as
        // it is with a row.
        if (!analogue)
            return number <= 553 ? std::optional<Value>(QString()) : std::nullopt;
        switch (number) {
        case 551:
            return analogue->MODEL;
        case 552:
            return analogue->SOURCE;
        case 553:
            return money(analogue->COST * c.SHOW_RATE);
        default:
            return std::nullopt;
        }
    }
    case TableKind::Damages: {
        const __AKTS_DAMAGES* damage = rowAt(AktItem.record.damages, record);
        // The number is checked before the row, so an unknown column gives nullopt even where the
        // row is missing.
        if (number < 691 || number > 693)
            return std::nullopt;
        if (!damage)
            return QString();
        return number == 691 ? damage->PART_NAME : number == 692 ? damage->DAMAGE : damage->ACTION;
    }
    case TableKind::SalvageItems: {
        const __CONCL_GODN_OSTAT* item = rowAt(calculation.salvage, record);
        if (!item)
            return QString();
        // Field 765 is the name; any other number of this table gives the percentage.
        return number == 765 ? ConclItem.GetGodnOstatName(item->GODN_OSTAT_ID) : money(item->PROCENT);
    }
    case TableKind::Photos:
    case TableKind::None:
        break;
    }
    return std::nullopt;
}

// The last digit chooses the column and the tens play no part, so 463 and 473 would both give the
// name of the work at that position.
std::optional<Value> ReportContext::workValue(int number, int record) const
{
    const int n = number % 10;
    // This leaves 1 to 8, which the switch below relies on: its default branch is column 8.
    if (number < 460 || n < 1 || n > 8)
        return std::nullopt; // 2 to 9 count among the replacements only for their table

    const Calculation& calculation = ConclItem.record;
    const __WORKS* work = rowAt(calculation.works, record);
    if (!work)
        return QString();
    const double hours = GetWorkNormHours(concl(), *work);
    // The display rate is passed in, so column 8 is simply cost times hours: 500 for an hour and
    // 1.5 hours give 750.
    const double rate = GetWorkCost(calculation, *work, concl().SHOW_RATE);
    switch (n) {
    case 1:
        return work->NUM_OP;
    case 2:
        return GetWorksNumCode(work->WORK_NUM_ID);
    case 3:
        return work->GetDisplayName();
    case 4:
        return work->NOTE;
    case 5:
        return money(work->OP_CNT * work->PROCENT);
    case 6:
        return money(hours);
    case 7:
        return money(rate);
    default:
        return money(rate * hours);
    }
}

// The row that tableRecords appends for small parts or additional materials. Its figures come from
// the totals and coefficients of the calculation, not from a list. A column with nothing to show
// is empty and not unknown, so the row still fills the whole table.
QString ReportContext::extraRowValue(int number) const
{
    const __CONCLUSIONS& c = concl();
    switch (number) {
    case 512:
        return "Мелкие детали";
    case 513:
        return money(c.CalcTotals.SUM_SMALL_PARTS);
    case 514:
        // The wear printed for small parts is the one of the calculation, as there is no part
        // record to ask.
        return money(c.WearBlock.Wear);
    case 515:
        return money(c.CalcTotals.SUM_SMALL_PARTS_WEAR);
    case 516:
        return percentWithPoint(c.K_SMALL_PARTS);
    case 522:
        return "Сопутствующие материалы";
    case 524:
        return percentWithPoint(c.K_DOP_MATS);
    case 525:
        return money(c.CalcTotals.SUM_DOP_MATS);
    default:
        return {};
    }
}
