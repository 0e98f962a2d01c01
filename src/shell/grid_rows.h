#pragma once

// Grid records and items that know the database. The rows that they are made from must outlive them, and
// their window holds the caches that names are looked up in.

#include "db/tables/parts.h"
#include "db/tables/vehicles.h"
#include "db/tables/works.h"
#include "shared/grid/record.h"

/// A currency, by its name and sign whatever the column offers.
class CItemComboMoney final : public CItemCombo {
public:
    using CItemCombo::CItemCombo;
    QString caption(const ItemPlace& = {}) const override;
};

/// A source of prices, by its name whatever the column offers.
class CItemComboSource final : public CItemCombo {
public:
    /// The value of a choice that changes nothing.
    static constexpr qint64 kNoChoice = -1;

    CItemComboSource(qint64* field, const CVectorOfPtr<__PRICE_SOURCE>& sources)
        : CItemCombo(field), m_sources(sources)
    {
    }

    QString caption(const ItemPlace& = {}) const override;
    void choose(qint64 value) override;

private:
    const CVectorOfPtr<__PRICE_SOURCE>& m_sources;
};

enum class CheckColumn { Without, With };

/// A work: number, code, name, count of operations and hours.
class CWorkRecord final : public CListRecord {
public:
    /// From the catalogue; `link` is the line of the complex that it is part of. A check column is left
    /// empty.
    explicit CWorkRecord(__KOMPLEX& komplex, const __KOMP_LIST* link = nullptr,
                         CheckColumn check = CheckColumn::Without);
    /// From a document, with a status item first.
    explicit CWorkRecord(__WORKS& work);
    /// The source's texts after a check box, for choosing among a complex's operations: unticked and red when
    /// it is `AlreadyPresent`, ticked for good when it has children. Those are not copied.
    explicit CWorkRecord(const CWorkRecord* source);

    /// Of a record from the catalogue, after its row was edited.
    void Refresh();

    /// Null in a record from a document; see `__WORKS::SourceKomplex`.
    __KOMPLEX* komplex() const { return m_komplex; }
    const __KOMP_LIST* link() const { return m_link; }
    __WORKS* work() const { return m_work; }

    bool AlreadyPresent = false; ///< the document has this operation

private:
    enum Text { Number, Code, Name, Count, Hours, TextCount };

    void addTexts();
    GridItem& text(Text which) const { return *item(itemCount() - TextCount + which); }
    void show(const QString& number, qint64 worksNumId, const QString& name, double count, double hours);

    __KOMPLEX* m_komplex = nullptr;
    const __KOMP_LIST* m_link = nullptr;
    __WORKS* m_work = nullptr;
};

/// A norm of depreciation: name, percent a year and percent per 1000 km. A heading has no figures.
class CNormaRecord final : public CListRecord {
public:
    explicit CNormaRecord(const __NORMA& norma);

    const __NORMA& norma() const { return m_norma; }
    bool HasId(qint64 id) const { return m_norma.ID == id; }

private:
    const __NORMA& m_norma;
};

/// A part of the catalogue: number, name, price and its date. The last two are empty unless the part has
/// `ConvertRules`.
class CPartRecord final : public CListRecord {
public:
    explicit CPartRecord(__PARTS& part, CheckColumn check = CheckColumn::Without);

    /// After the part was edited.
    void Refresh();
    __PARTS& part() const { return m_part; }

private:
    enum Cell { Number, Name, Price, Date };

    int indexOf(Cell cell) const { return m_first + cell; }

    __PARTS& m_part;
    int m_first;
};

/// A blank row of a calculation's parts.
class CPartsRecord final : public CListRecord {
public:
    enum Column { Status, Number, Name, Price, Quantity, Cost, Wear, CostWithWear };
    CPartsRecord();
};

/// A blank row of a calculation's materials.
class CMatsRecord final : public CListRecord {
public:
    enum Column { Status, Part, Material, Price, Quantity, Cost };
    CMatsRecord();
};
