/*
 * Declares the card for clients and experts, with its record, list row and name forms. The table
 * name is fixed at construction, and the firm table, the firm column and the rules for a complete
 * record follow from it. LoadLookups fills the firm, post and address lists that the accessors
 * hand out; until then the card has none to offer.
 */
#pragma once

#include "documents/address_book.h"
#include "documents/card_item.h"

struct PersonRecord {
    __PERSONS person;
    __ADRESS_FULL address;

    qint64 id() const { return person.ID; }
    bool operator==(const PersonRecord& other) const;
};

// Keeps the IDs of firm and post beside the name, so the list can be matched against them without
// reading each person.
struct NLIST_PERSON {
    qint64 ID = 0;
    qint64 FirmId = 0;
    qint64 POSTS_ID = 0;
    QString FullName;

    void Assign(const PersonRecord& record);
    void read(const fb::Statement& fetched) { fetched.read(ID, FirmId, POSTS_ID, FullName); }
};

enum class NameForm {
    Full = 1,         ///< "Иванов Пётр Сергеевич"
    WithInitials = 2, ///< "Иванов П. С."
};

/// A client or an expert.
class CPersonCardItem final : public CardItem<PersonRecord, NLIST_PERSON> {
public:
    /// `kClientsTable` or `kExpertsTable`.
    explicit CPersonCardItem(QString table) : m_table(std::move(table)) {}

    // A table other than the clients' makes the card an expert's, with the valuers' firms and a
    // required firm.
    bool isClient() const { return m_table == kClientsTable; }
    QString firmTable() const { return isClient() ? kClientFirmsTable : kValuerFirmsTable; }
    QString FormatName(NameForm form) const;

    void LoadLookups();
    /// False when another user has added a firm, post or place that the record refers to.
    bool lookupsCoverRecord() const;
    const CVectorOfPtr<__FIRMS>& firms() const { return m_firms; }
    const NameList& posts() const { return m_posts; }
    AddressBook& addressBook() { return m_addressBook; }

    QString GetTableName() const override { return m_table; }
    void StartMask() override;
    Validity IsValid() const override;
    QString BuildListSelect() const override;
    void AppendMaskFilter(QString& sql) const override;
    void AppendListOrder(QString& sql) const override { sql += " order by UPPER(A.S_NAME)"; }

private:
    Record read(qint64 id) override;
    void write(Record& document) override;
    // The address belongs to this one person, so it is deleted along with the record.
    void deleteDependents() override { deleteAddress(record.address); }
    std::unique_ptr<_SQLITEM> mainTable() const override;
    void onStored() override;
    // The column is named after the firm table: a table called X gives "A.X_ID". It carries the
    // alias A and so fits only queries that define it.
    QString firmColumn() const { return "A." + firmTable() + "_ID"; }

    QString m_table;
    CVectorOfPtr<__FIRMS> m_firms;
    NameList m_posts;
    AddressBook m_addressBook;
};
