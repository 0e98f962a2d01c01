/*
 * Carries an inspection act between the database and its card. ActRecord is the whole document,
 * which CardItem copies, saves and swaps in as one value, while NLIST_AKT is the short row kept
 * for the search results. CAktCardItem supplies the SQL, the checks and the read and write steps;
 * the base class owns the transactions and the order of calls.
 */
#pragma once

#include "db/tables/acts.h"
#include "db/tables/works.h"
#include "documents/card_item.h"

struct ActRecord {
    __AKTS act;
    CVectorOfPtr<__WORKS> works;
    CVectorOfPtr<__EXTRAS> extras;
    CVectorOfPtr<__REPLACE_PARTS> replacedParts;
    CVectorOfPtr<__AKTS_PHOTOS> photos;
    CVectorOfPtr<__AKTS_DAMAGES> damages;

    qint64 id() const { return act.ID; }
    /// Edits of the lists show in their row states.
    bool operator==(const ActRecord& other) const { return act == other.act; }
};

struct NLIST_AKT : Stamps {
    // Assign fills these members by position, so their order is part of its code.
    qint64 ID = 0;
    qint64 OWNER_ID = 0;
    qint64 EXPERTS_ID = 0;
    qint64 MOD_MOD_ID = 0;
    QString AKT_NUM;
    QDate AKT_DATE;

    void Assign(const ActRecord& record);
    void read(const fb::Statement& fetched);
};

/// An inspection act.
class CAktCardItem final : public CardItem<ActRecord, NLIST_AKT> {
public:
    QString GetTableName() const override { return "AKTS"; }
    void StartMask() override;
    bool HasChangedRows() const override;
    /// An act that has a calculation is for administrators only.
    bool IsEditable() const override;
    Validity IsValid() const override;
    QString BuildListSelect() const override;
    void AppendMaskFilter(QString& sql) const override;
    void AppendListOrder(QString& sql) const override { sql += " order by UPPER(AKT_NUM)"; }

private:
    Record read(qint64 id) override;
    void write(Record& document) override;
    std::unique_ptr<_SQLITEM> mainTable() const override { return std::make_unique<_AKTS>(record.act); }
    static void SaveChildRows(Record& document);
};
