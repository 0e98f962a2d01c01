/*
 * Declares the contract card, its record and its list row. The record is the table row itself,
 * with no separate address or child list, so reading and storing handle one row.
 */
#pragma once

#include "db/tables/contracts.h"
#include "documents/card_item.h"

// Adds no fields, so a fetched row converts into it by plain aggregate initialisation.
struct ContractRecord : __DOGOVORS {
    qint64 id() const { return ID; }
};

// Assign fills it by the order of these fields, so reordering them means changing Assign too.
struct NLIST_DOGOVOR {
    qint64 ID = 0;
    qint64 CLIENTS_ID = 0;
    qint64 FIRM_EXE_ID = 0;
    QString NUM_DOG;
    QDate BEGIN_DATE, END_DATE, WR_DATE;

    void Assign(const __DOGOVORS& contract);
    void read(const fb::Statement& fetched);
};

/// A contract.
class CDogovorCardItem final : public CardItem<ContractRecord, NLIST_DOGOVOR> {
public:
    QString GetTableName() const override { return "DOGOVORS"; }
    void NewRecord() override;
    Validity IsValid() const override;
    QString BuildListSelect() const override;
    void AppendMaskFilter(QString& sql) const override;
    void AppendListOrder(QString& sql) const override { sql += " order by UPPER(NUM_DOG)"; }

private:
    Record read(qint64 id) override;
    void write(Record& document) override;
    std::unique_ptr<_SQLITEM> mainTable() const override { return std::make_unique<_DOGOVORS>(record); }
};
