#pragma once

#include "db/caches.h"
#include "documents/card_item.h"
#include "documents/valuation.h"

class CAktCardItem;

struct NLIST_CONCL : Stamps {
    qint64 ID = 0;
    qint64 EXPERTS_ID = 0;
    QString NUM_CONCL;
    QDate CONCL_DATE;

    void Assign(const Calculation& record);
    void read(const fb::Statement& fetched);
};

/// A calculation. Its totals are fresh after every load, save and change of prices; whoever edits `record`
/// calls `Recalculate`. Once it has had a record it holds the caches that the arithmetic reads.
class CConclCardItem final : public CardItem<Calculation, NLIST_CONCL> {
public:
    /// The act that the window was opened from, which outlives the item: searches keep to it and new
    /// calculations are filled from it.
    void SetParentAkt(const CAktCardItem* act) { m_parentAct = act; }
    bool HasParentAkt() const { return m_parentAct != nullptr; }
    const CAktCardItem* parentAkt() const { return m_parentAct; }

    void Recalculate() { ::Recalculate(record); }
    double GetDefaultWorkKoef() const;
    const CVectorOfPtr<__GODN_OSTAT>& salvageDictionary() const { return m_salvageDictionary; }
    QString GetGodnOstatName(int id) const { return FindNameById(m_salvageDictionary, id); }

    // These replace the rows of the lists. False, with nothing changed, after a database error.

    /// Takes the prices of the vehicle, hours, parts and materials in MONEY_ID from the price lists; prices
    /// that the user typed stay. False also without a vehicle.
    bool RefreshPrices();
    /// Makes this a calculation of that act, at today's prices, with the act's works and their parts and
    /// materials in place of the rows it had.
    bool FillFromAkt(qint64 actId);
    /// Reads the act and its works again, after they were edited elsewhere; the calculation's own works stay.
    bool ReloadAct();

    QString GetTableName() const override { return "CONCLUSIONS"; }
    void StartMask() override;
    void NewRecord() override;
    bool HasChangedRows() const override;
    Validity IsValid() const override;
    QString BuildListSelect() const override;
    void AppendMaskFilter(QString& sql) const override;
    void AppendListOrder(QString& sql) const override { sql += " order by UPPER(NUM_CONCL)"; }

private:
    Record read(qint64 id) override;
    void write(Record& document) override;
    std::unique_ptr<_SQLITEM> mainTable() const override
    {
        return std::make_unique<_CONCLUSIONS>(record.concl);
    }
    void onStored() override;
    static void SaveChildRows(Record& document);

    void loadDictionaries();
    bool changeFromDatabase(const std::function<void(Calculation&)>& change);

    const CAktCardItem* m_parentAct = nullptr;
    CVectorOfPtr<__GODN_OSTAT> m_salvageDictionary;
    CacheLease m_workKinds;
    CacheLease m_lossRanges;
};
