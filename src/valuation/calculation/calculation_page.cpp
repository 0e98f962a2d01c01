/*
 * Looks up the symbols of the calculation's own currency and its display currency by id.
 */
#include "valuation/calculation/calculation_page.h"

#include "db/caches.h"

QString CConclPage::moneySymbol() const
{
    return GetMoneyText(concl().MONEY_ID, MoneyText::Symbol);
}

QString CConclPage::showMoneySymbol() const
{
    return GetMoneyText(concl().SHOW_MONEY_ID, MoneyText::Symbol);
}
