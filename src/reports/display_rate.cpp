/*
 * Recognises a calculation whose display currency has the rate 0 and words the messages about it.
 * mayPrintWithDisplayRate relies on lacksDisplayRate before it asks, while tellNoDisplayRate makes
 * no such check and chooses its text by the rate it is given. Both name the two currencies and the
 * day through rateName.
 */
#include "reports/display_rate.h"

#include "common/dates.h"
#include "common/messages.h"
#include "common/numbers.h"
#include "db/caches.h"

namespace {

/// As the card shows the rate.
constexpr int kRateDecimals = 6;

QString currency(qint64 moneyId)
{
    return "«" + GetMoneyText(moneyId, MoneyText::NameWithSymbol) + "»";
}

/// "курс валюты «Доллар США (USD)» к валюте «Российский рубль (RUB)» на 25.09.2011"
QString rateName(qint64 moneyId, qint64 showMoneyId, QDate day)
{
    return QString("курс валюты %1 к валюте %2 на %3")
        .arg(currency(moneyId), currency(showMoneyId), FormatDate(day));
}

} // namespace

bool lacksDisplayRate(const __CONCLUSIONS& concl)
{
    // Equal currencies need no rate, so a 0 between them is not reported. The comparison is exact:
    // 0.000001 counts as a rate.
    return concl.MONEY_ID != concl.SHOW_MONEY_ID && concl.SHOW_RATE == 0;
}

void tellNoDisplayRate(qint64 moneyId, qint64 showMoneyId, QDate day, double rate)
{
    // A rate other than 0 is an earlier one that the calculation keeps, so the text quotes it
    // instead of warning of zero sums.
    const QString consequence = rate == 0 ? "Пока курс равен 0, все суммы в валюте " + currency(showMoneyId) +
                                                " равны нулю. Введите курс в окне «Валюты» или в поле «Курс»."
                                          : "В калькуляции остается прежний курс " +
                                                FormatNumber(rate, kRateDecimals, NumberFormat::TrimZeros) +
                                                ": проверьте его или введите курс в окне «Валюты».";
    ShowTaskMessage("На дату калькуляции не задан курс валюты.",
                    "В окне «Валюты» нет курса на эту дату: " + rateName(moneyId, showMoneyId, day) + ". " +
                        consequence);
}

bool mayPrintWithDisplayRate(const __CONCLUSIONS& concl)
{
    if (!lacksDisplayRate(concl))
        return true;
    return askYesNo("Не задан курс валюты, все суммы отчета будут равны нулю.",
                    "Курс калькуляции равен 0: введите в окне «Валюты» " +
                        rateName(concl.MONEY_ID, concl.SHOW_MONEY_ID, concl.CONCL_DATE) +
                        " и выберите валюту показа в калькуляции снова, или укажите курс в поле «Курс». "
                        "Продолжить печать?");
}
