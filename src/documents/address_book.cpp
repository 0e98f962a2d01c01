/*
 * Loads, compares, filters and stores addresses, whose parts are IDs into lookup lists, with a
 * name beside each ID. The loops run over kAddressParts, and m_names[i] always belongs to
 * kAddressParts[i]. After a save, AddNewLookups moves typed names into those lists.
 */
#include "documents/address_book.h"

#include "db/records.h"

void adoptTypedName(NameList& list, qint64 id, QString& name)
{
    if (id != 0 && !name.isEmpty() && !list.GetById(id))
        list.append({id, name});
    // Cleared in every case, since isSameAddress would take a leftover name for an edit.
    name.clear();
}

bool isSameAddress(const __ADRESS_FULL& left, const __ADRESS_FULL& right)
{
    return left == right && std::ranges::all_of(kAddressParts, [&](const AddressPart& part) {
               return left.*part.name == right.*part.name;
           });
}

__ADRESS_FULL readAddress(qint64 id)
{
    return selectById(_ADRESS_FULL(), id);
}

qint64 writeAddress(__ADRESS_FULL& address)
{
    // An emptied address only loses its link: the owner gets 0, and removing the old row is left
    // to deleteAddress.
    if (address.IsEmpty())
        address.ID = 0;
    else
        storeRow(_ADRESS_FULL(), address);
    return address.ID;
}

void deleteAddress(const __ADRESS_FULL& address)
{
    _ADRESS_FULL table(address);
    DbDeleteIfUnused(table);
}

ListFilter filterWithAddress(const QString& select)
{
    return ListFilter(select, " left outer join ADRESS_FULL C on (A.ADRESS_FULL_ID=C.ID) where ");
}

void addAddressConditions(ListFilter& filter, const __ADRESS_FULL& mask)
{
    filter.AddTextCondition("C.HOUSE_NUM", mask.HOUSE_NUM)
        .AddTextCondition("C.HOUSE_DOP", mask.HOUSE_DOP)
        .AddTextCondition("C.FLATE_NUM", mask.FLATE_NUM)
        .AddTextCondition("C.OFFICE_NUM", mask.OFFICE_NUM)
        .AddTextCondition("C.PHONES", mask.PHONES);
    for (const AddressPart& part : kAddressParts)
        filter.AddIdCondition(QString("C.%1_ID").arg(part.table), mask.*part.id);
}

void AddressBook::load()
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        m_names[i] = selectRows(_ID_NAME(kAddressParts[i].table));
}

bool AddressBook::knows(const __ADRESS_FULL& address) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        // An ID of 0 is a part left blank, not an unknown one.
        if (const qint64 id = address.*kAddressParts[i].id; id != 0 && !m_names[i].GetById(id))
            return false;
    }
    return true;
}

void AddressBook::AddNewLookups(__ADRESS_FULL& saved)
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        adoptTypedName(m_names[i], saved.*kAddressParts[i].id, saved.*kAddressParts[i].name);
}

CVectorOfPtr<__ADRESS_FULL> AddressBook::loadAddresses()
{
    // Opened before load, which needs a transaction.
    const CTransactionGuard guard(fb::Access::Read);
    load();
    auto addresses = selectRows(_ADRESS_FULL());
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        // The hash spares a list search for each address; an ID it lacks, such as 0, gives an
        // empty name.
        QHash<qint64, QString> names;
        for (const __ID_NAME& row : m_names[i])
            names.insert(row.ID, row.NAME);
        for (__ADRESS_FULL& address : addresses)
            address.*kAddressParts[i].name = names.value(address.*kAddressParts[i].id);
    }
    return addresses;
}
