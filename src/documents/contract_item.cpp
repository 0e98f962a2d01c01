/*
 * Supplies what the contract card needs for the DOGOVORS table: the list query, the search
 * conditions, the checks before a save, and the reading and writing of one row. A search starts
 * from the plain select, and the conditions are then built from the card's own record, which
 * doubles as the mask. List rows come either from fetched columns or from a record in memory, and
 * both ways fill the same seven fields.
 */
#include "documents/contract_item.h"

#include "common/numbers.h"
#include "db/filters.h"
#include "db/records.h"
#include "db/settings.h"
#include "documents/validation.h"

// The values follow the declaration order of the fields, not the column order of the select.
// CLIENTS_ID and FIRM_EXE_ID have the same type, so swapping them would still compile.
void NLIST_DOGOVOR::Assign(const __DOGOVORS& contract)
{
    *this = {contract.ID,         contract.CLIENTS_ID, contract.FIRM_EXE_ID, contract.NUM_DOG,
             contract.BEGIN_DATE, contract.END_DATE,   contract.WR_DATE};
}

// Columns are taken by position, so this order must match the one in BuildListSelect.
void NLIST_DOGOVOR::read(const fb::Statement& fetched)
{
    fetched.read(ID, NUM_DOG, BEGIN_DATE, END_DATE, WR_DATE, CLIENTS_ID, FIRM_EXE_ID);
}

QString CDogovorCardItem::BuildListSelect() const
{
    return "select ID, NUM_DOG, BEGIN_DATE, END_DATE, WR_DATE, CLIENTS_ID, FIRM_EXE_ID from DOGOVORS";
}

void CDogovorCardItem::AppendMaskFilter(QString& sql) const
{
    // The term dates bound the search from both sides: a mask from 1 March to 30 June finds a
    // contract that runs from 5 March to 1 June, but not one that ends in July.
    sql = ListFilter(sql)
              .AddTextCondition("NUM_DOG", record.NUM_DOG)
              .AddTextCondition("NAME", record.NAME)
              .AddTextCondition("TEXT", record.TEXT)
              .AddNumberCondition("HONORAR", record.HONORAR, kMoneyDecimals)
              .AddNumberCondition("COST", record.COST, kMoneyDecimals)
              .AddNumberCondition("PRICE", record.PRICE, kMoneyDecimals)
              .AddDateCondition("BEGIN_DATE", record.BEGIN_DATE, " >= ")
              .AddDateCondition("END_DATE", record.END_DATE, " <= ")
              .AddDateRangeCondition("WR_DATE", record.WR_DATE, record.WrDateTo)
              .AddIdCondition("CLIENTS_ID", record.CLIENTS_ID)
              .AddIdCondition("FIRM_EXE_ID", record.FIRM_EXE_ID)
              .AddIdCondition("MONEY_ID", record.MONEY_ID)
              .text();
}

void CDogovorCardItem::NewRecord()
{
    CardItem::NewRecord();
    record.MONEY_ID = GetSettingsMoneyId();
}

Validity CDogovorCardItem::IsValid() const
{
    const bool complete = !record.NUM_DOG.trimmed().isEmpty() && record.CLIENTS_ID != 0 &&
                          record.FIRM_EXE_ID != 0 && !IsEmptyDate(record.WR_DATE);
    // Tested before the dates, so an unfinished card shows no message about its term.
    if (!complete)
        return Validity::Incomplete;
    // Either date may be left empty, and equal dates pass as a term of one day.
    const bool endsBeforeItBegins = !IsEmptyDate(record.BEGIN_DATE) && !IsEmptyDate(record.END_DATE) &&
                                    record.END_DATE < record.BEGIN_DATE;
    return refuseIf(endsBeforeItBegins, "Неверный срок действия договора.",
                    "Дата окончания срока действия не может быть раньше даты его начала.")
               ? Validity::Refused
               : Validity::Valid;
}

ContractRecord CDogovorCardItem::read(qint64 id)
{
    return {selectById(_DOGOVORS(), id)};
}

void CDogovorCardItem::write(Record& document)
{
    storeRow(_DOGOVORS(), document);
}
