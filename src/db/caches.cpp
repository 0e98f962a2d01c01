/*
 * Loads small reference tables on demand and answers lookups from them. Each Acquire function
 * hands out a shared lease: the first one reads the table, later ones share it, and the end of the
 * last empties the cache. The lookups never load anything, so a caller must hold the lease for as
 * long as it uses them.
 */
#include "db/caches.h"

#include "common/words.h"
#include "db/records.h"

namespace {

template <class TableClass>
CacheLease acquire(CVectorOfPtr<typename TableClass::Row>& cache)
{
    // One per table class, since each instantiation of the template has its own static. Being
    // weak, it does not keep the cache filled.
    static std::weak_ptr<const void> holders;
    CacheLease lease = holders.lock();
    if (!lease) {
        // The deleter clears the rows but leaves the vector, which is a global. The lease exists
        // before the select, so if reading throws, the cache is cleared and the next call reads
        // again.
        holders = lease = CacheLease(&cache, [](auto* rows) { rows->Clear(); });
        const CTransactionGuard guard(fb::Access::Read);
        cache = selectRows(TableClass());
    }
    return lease;
}

} // namespace

CacheLease AcquireMoneyCache()
{
    return acquire<_MONEY>(MoneyCache);
}

CacheLease AcquireWorksNumCache()
{
    return acquire<_WORKS_NUM>(WorksNumCache);
}

CacheLease AcquireUnitCodesCache()
{
    return acquire<_UNIT_CODES>(UnitCodesCache);
}

CacheLease AcquireKoefUtsCache()
{
    return acquire<_KOEF_UTS>(KoefUtsCache);
}

QString GetMoneyText(qint64 moneyId, MoneyText variant)
{
    const __MONEY* money = MoneyCache.GetById(moneyId);
    if (!money)
        return {};
    switch (variant) {
    case MoneyText::Name:
        return money->NAME;
    case MoneyText::ShortName:
        return money->SHORT_NAME;
    case MoneyText::Symbol:
        return money->SYMBOL;
    case MoneyText::NameWithSymbol:
        return money->GetMoneyDisplayName();
    }
    // Reached only by a value that names no variant, such as 3.
    return {};
}

QString MoneyToWords(double amount, int decimals, qint64 moneyId)
{
    const __MONEY* money = MoneyCache.GetById(moneyId);
    if (!money)
        return {};
    // A currency whose COIN1 is empty gets no coins in the text.
    return MoneyToWords(amount, decimals, {money->NAME1, money->NAME2, money->NAME5},
                        {money->COIN1, money->COIN2, money->COIN5});
}

QString GetWorksNumText(qint64 worksNumId, WorkText variant)
{
    const __WORKS_NUM* work = WorksNumCache.GetById(worksNumId);
    if (!work)
        return {};
    return variant == WorkText::CodeAndName ? work->codeText() + " | " + work->NAME : work->NAME;
}

QString GetWorksNumCode(qint64 worksNumId)
{
    const __WORKS_NUM* work = WorksNumCache.GetById(worksNumId);
    return work ? work->codeText() : QString();
}

QString GetUnitCodeName(qint64 unitId, UnitText variant)
{
    const __UNIT_CODES* unit = UnitCodesCache.GetById(unitId);
    if (!unit)
        return {};
    return variant == UnitText::Short ? unit->SHORT_NAME : unit->FULL_NAME;
}
