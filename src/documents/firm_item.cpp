/*
 * Loads, stores and searches firms, each kept as a firm row plus an address row that it refers to
 * by ADRESS_FULL_ID. The same code serves whichever firm table the card was constructed with.
 */
#include "documents/firm_item.h"

#include "db/records.h"

void CFirmaCardItem::LoadLookups()
{
    const CTransactionGuard guard(fb::Access::Read);
    m_addressBook.load();
}

Validity CFirmaCardItem::IsValid() const
{
    return record.firm.NAME.trimmed().isEmpty() ? Validity::Incomplete : Validity::Valid;
}

void CFirmaCardItem::AppendMaskFilter(QString& sql) const
{
    ListFilter filter = filterWithAddress(sql);
    filter.AddTextCondition("A.NAME", record.firm.NAME)
        .AddTextCondition("A.FULL_NAME", record.firm.FULL_NAME);
    addAddressConditions(filter, record.address);
    sql = filter.text();
}

FirmRecord CFirmaCardItem::read(qint64 id)
{
    const __FIRMS firm = selectById(_FIRMS(m_table), id);
    // The firm row has to be read first, because it holds the ID of the address.
    return {firm, readAddress(firm.ADRESS_FULL_ID)};
}

void CFirmaCardItem::write(Record& document)
{
    // The address goes first, so that the firm row is stored with the ID it yields.
    document.firm.ADRESS_FULL_ID = writeAddress(document.address);
    storeRow(_FIRMS(m_table), document.firm);
}

std::unique_ptr<_SQLITEM> CFirmaCardItem::mainTable() const
{
    return std::make_unique<_FIRMS>(m_table, record.firm);
}
