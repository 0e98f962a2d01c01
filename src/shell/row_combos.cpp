/*
 * Refills the currency combo from the cache and returns the selection read back from it.
 */
#include "shell/row_combos.h"

#include "db/caches.h"

qint64 FillMoneyCombo(QComboBox& combo, qint64 moneyId)
{
    combo.clear();
    for (const __MONEY& money : MoneyCache)
        combo.addItem(money.GetMoneyDisplayName(), money.ID);
    SelectComboItemById(combo, moneyId);
    return GetComboSelectedId(combo);
}
