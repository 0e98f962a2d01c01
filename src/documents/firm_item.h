/*
 * Declares the card for a firm together with its address. The table name given at construction
 * goes into each query and row access, so one class serves both firm tables. The address book
 * supplies the address lookups and takes in new ones once a record is stored.
 */
#pragma once

#include "documents/address_book.h"
#include "documents/card_item.h"

struct FirmRecord {
    __FIRMS firm;
    __ADRESS_FULL address;

    qint64 id() const { return firm.ID; }
    // The address takes part, so a record whose address alone was edited counts as different.
    bool operator==(const FirmRecord& other) const
    {
        return firm == other.firm && isSameAddress(address, other.address);
    }
};

struct NLIST_FIRMA {
    qint64 ID = 0;
    QString NAME;

    void Assign(const FirmRecord& record) { *this = {record.firm.ID, record.firm.NAME}; }
    void read(const fb::Statement& fetched) { fetched.read(ID, NAME); }
};

/// A client firm or a valuer firm.
class CFirmaCardItem final : public CardItem<FirmRecord, NLIST_FIRMA> {
public:
    /// `kClientFirmsTable` or `kValuerFirmsTable`.
    explicit CFirmaCardItem(QString table) : m_table(std::move(table)) {}

    void LoadLookups();
    AddressBook& addressBook() { return m_addressBook; }

    QString GetTableName() const override { return m_table; }
    Validity IsValid() const override;
    // The alias A is relied on by the mask conditions and the order clause, and the two columns
    // stand in the order in which NLIST_FIRMA reads them.
    QString BuildListSelect() const override { return "select A.ID, A.NAME from " + m_table + " A"; }
    void AppendMaskFilter(QString& sql) const override;
    void AppendListOrder(QString& sql) const override { sql += " order by UPPER(A.NAME)"; }

private:
    Record read(qint64 id) override;
    void write(Record& document) override;
    void deleteDependents() override { deleteAddress(record.address); }
    std::unique_ptr<_SQLITEM> mainTable() const override;
    void onStored() override { m_addressBook.AddNewLookups(record.address); }

    QString m_table;
    AddressBook m_addressBook;
};
