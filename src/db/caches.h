#pragma once

// Small reference tables that are read when the first window needs them and freed when the last lets go.
// The lookups give an empty text, or 0, for an unknown id and while nobody holds the cache.

#include "db/tables/money.h"
#include "db/tables/work_rates.h"

/// Holds a cache while it, or a copy of it, lives.
using CacheLease = std::shared_ptr<const void>;

/// The currencies dialog edits these rows in place.
inline CVectorOfPtr<__MONEY> MoneyCache;
inline CVectorOfPtr<__WORKS_NUM> WorksNumCache;
inline CVectorOfPtr<__UNIT_CODES> UnitCodesCache;
inline CVectorOfPtr<__KOEF_UTS> KoefUtsCache;

[[nodiscard]] CacheLease AcquireMoneyCache();
[[nodiscard]] CacheLease AcquireWorksNumCache();
[[nodiscard]] CacheLease AcquireUnitCodesCache();
[[nodiscard]] CacheLease AcquireKoefUtsCache();

enum class MoneyText { Name = 0, ShortName = 1, Symbol = 2, NameWithSymbol = 4 };
QString GetMoneyText(qint64 moneyId, MoneyText variant);
/// The amount in words of that currency.
QString MoneyToWords(double amount, int decimals, qint64 moneyId);

enum class WorkText { Name, CodeAndName };
QString GetWorksNumText(qint64 worksNumId, WorkText variant);
QString GetWorksNumCode(qint64 worksNumId);

enum class UnitText { Short, Full };
QString GetUnitCodeName(qint64 unitId, UnitText variant);

template <class Row>
QString FindNameById(const CVectorOfPtr<Row>& rows, qint64 id)
{
    const Row* row = rows.GetById(id);
    return row ? row->NAME : QString();
}
