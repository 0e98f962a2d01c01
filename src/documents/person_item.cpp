/*
 * Implements the card shared by clients and experts, whose rows differ in table, firm table and
 * firm column. A person is read and stored together with an address row, and searched by using the
 * current record as the mask. Firms, posts and address lookups are loaded separately through
 * LoadLookups, and lookupsCoverRecord tells whether they still suffice for the record on the card.
 */
#include "documents/person_item.h"

#include "common/text.h"
#include "db/records.h"

bool PersonRecord::operator==(const PersonRecord& other) const
{
    // PostName is compared by itself too, so a card on which only the typed post differs counts as
    // changed.
    return person == other.person && person.PostName == other.person.PostName &&
           isSameAddress(address, other.address);
}

void NLIST_PERSON::Assign(const PersonRecord& record)
{
    const __PERSONS& person = record.person;
    *this = {person.ID, person.FirmId, person.POSTS_ID, person.GetFullName()};
}

QString CPersonCardItem::FormatName(NameForm form) const
{
    const QString surname = TrimLeft(record.person.S_NAME);
    const QString first = TrimLeft(record.person.F_NAME);
    const QString middle = TrimLeft(record.person.M_NAME);
    if (form == NameForm::Full)
        return surname + ' ' + first + ' ' + middle;
    // An absent first or middle name loses its full stop as well: with no middle name the result
    // is the surname and "П. ". The space after the surname stays in either case.
    return surname + ' ' + (first.isEmpty() ? "" : ToUpper(first.left(1)) + ". ") +
           (middle.isEmpty() ? "" : ToUpper(middle.left(1)) + '.');
}

void CPersonCardItem::LoadLookups()
{
    // The guard spans all the loads, so the lists are read under one read access.
    const CTransactionGuard guard(fb::Access::Read);
    m_firms = selectRows(_FIRMS(firmTable()));
    m_posts = selectRows(_ID_NAME("POSTS"));
    m_addressBook.load();
}

bool CPersonCardItem::lookupsCoverRecord() const
{
    const __PERSONS& person = record.person;
    // An ID of 0 means that nothing was chosen, and so needs no entry in the list.
    return (person.FirmId == 0 || m_firms.GetById(person.FirmId)) &&
           (person.POSTS_ID == 0 || m_posts.GetById(person.POSTS_ID)) && m_addressBook.knows(record.address);
}

void CPersonCardItem::StartMask()
{
    CardItem::StartMask();
    // Set after the base has started the mask. Experts are searched with this same value whatever
    // their record holds.
    record.person.FACE = kEither;
}

Validity CPersonCardItem::IsValid() const
{
    // The surname is enough for a client, while an expert must belong to a firm as well.
    const bool complete =
        !record.person.S_NAME.trimmed().isEmpty() && (isClient() || record.person.FirmId != 0);
    return complete ? Validity::Valid : Validity::Incomplete;
}

QString CPersonCardItem::BuildListSelect() const
{
    // NLIST_PERSON reads these four columns by position, with the joined name last.
    return "select A.ID, " + firmColumn() + ", A.POSTS_ID, A.S_NAME||' '||A.F_NAME||' '||A.M_NAME from " +
           m_table + " A";
}

void CPersonCardItem::AppendMaskFilter(QString& sql) const
{
    const __PERSONS& mask = record.person;
    ListFilter filter = filterWithAddress(sql);
    filter.addFlagCondition("A.FACE", isClient() ? mask.FACE : kEither)
        .AddIdCondition(firmColumn(), mask.FirmId)
        .AddIdCondition("A.POSTS_ID", mask.POSTS_ID)
        .AddTextCondition("A.F_NAME", mask.F_NAME)
        .AddTextCondition("A.S_NAME", mask.S_NAME)
        .AddTextCondition("A.M_NAME", mask.M_NAME)
        .AddTextCondition("A.INFO", mask.INFO);
    addAddressConditions(filter, record.address);
    sql = filter.text();
}

PersonRecord CPersonCardItem::read(qint64 id)
{
    const __PERSONS person = selectById(_PERSONS(m_table), id);
    return {person, readAddress(person.ADRESS_FULL_ID)};
}

void CPersonCardItem::write(Record& document)
{
    // Storing the address yields the ID that the person row must carry, so it comes first.
    document.person.ADRESS_FULL_ID = writeAddress(document.address);
    storeRow(_PERSONS(m_table), document.person);
}

std::unique_ptr<_SQLITEM> CPersonCardItem::mainTable() const
{
    return std::make_unique<_PERSONS>(m_table, record.person);
}

void CPersonCardItem::onStored()
{
    // Runs after the save, when a post name typed by hand can join the list without loading it
    // again.
    adoptTypedName(m_posts, record.person.POSTS_ID, record.person.PostName);
    m_addressBook.AddNewLookups(record.address);
}
