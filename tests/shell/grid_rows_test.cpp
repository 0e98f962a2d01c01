/*
 * Builds grid records from structures filled by hand and compares what their cells show: texts,
 * colours, icons and tooltips. The records look up kinds of work and currencies in caches, which
 * the fixture holds for the length of each test. A record is built from its structure, and a later
 * change to that structure is shown after Refresh().
 */
#include "db/caches.h"
#include "shell/grid_rows.h"
#include "support/database_test.h"

namespace {

class GridRows : public DatabaseTest {
protected:
    // Joins the cells so that one string checks them all, empty ones included: a name followed by
    // two empty cells reads "Легковые||".
    static QString texts(const CListRecord& record)
    {
        QStringList all;
        for (int index = 0; index < record.itemCount(); ++index)
            all << record.GetItemText(index);
        return all.join('|');
    }

    const CacheLease money = AcquireMoneyCache();
    const CacheLease workNumbers = AcquireWorksNumCache();
};

TEST_F(GridRows, WorksShowTheirHoursAndWhatTheUserChanged)
{
    const __WORKS_NUM& kind = WorksNumCache[0];
    const QString start = "28-1|" + kind.codeText();
    __KOMPLEX komplex{.ID = 5, .WORKS_NUM_ID = kind.ID, .NUM_OP = "28-1", .NAME = "Снять", .NORM = 3};
    // These numbers give the operation a count of 3 × 0.5 = 1.5 and, once the norm is 4, hours of
    // 1.5 × 4 = 6. The complex has no link, so it counts as 1 and shows its plain norm, 3.
    const __KOMP_LIST link{.PARENT = 4, .OP_CNT = 3, .PROCENT = 0.5};
    CWorkRecord complex(komplex);
    auto& operation = complex.addChild<CWorkRecord>(komplex, &link);
    EXPECT_EQ(texts(complex), start + "|Снять|1,0|3,00");
    EXPECT_EQ(complex.item(1)->toolTip(), kind.NAME);
    komplex.NORM = 4;
    operation.Refresh();
    EXPECT_EQ(texts(operation), start + "|Снять|1,5|6,00");

    // The same flag gives opposite results below: the complex comes out ticked and fixed, the
    // operation unticked, editable and red.
    complex.AlreadyPresent = operation.AlreadyPresent = true;
    const CWorkRecord top(&complex);
    const CWorkRecord child(&operation);
    EXPECT_TRUE(top.isChecked(0) && !top.item(0)->isEditable() && !top.item(3)->color().isValid());
    EXPECT_TRUE(!child.isChecked(0) && child.item(0)->isEditable() && child.item(3)->color() == Qt::red);
    // The copy has a check column in front, whose cell has no text, hence the leading bar. It also
    // moves the other cells up by one index.
    EXPECT_EQ(texts(child), '|' + texts(operation));
    EXPECT_EQ(child.link(), &link);

    __WORKS work(komplex, &link, 0, nullptr);
    const CWorkRecord plain(work);
    EXPECT_EQ(texts(plain), '|' + texts(operation));
    EXPECT_EQ(plain.item(0)->icon(), GridIcon::New);
    EXPECT_EQ(plain.item(1)->icon(), GridIcon::Operation);
    EXPECT_FALSE(plain.item(3)->color().isValid() || plain.item(5)->color().isValid());
    // The user's own name and norm replace the computed ones and are coloured. The hours become
    // 7,00 as typed, not 1.5 × 7, while the count stays 1,5.
    work.NAME_USER = "Своё";
    work.NORM = 7;
    const CWorkRecord own(work);
    EXPECT_EQ(texts(own), '|' + start + "|Своё|1,5|7,00");
    EXPECT_TRUE(own.item(3)->color() == kUserValueColor && own.item(5)->color() == kUserValueColor);
}

TEST_F(GridRows, AConvertedPriceIsGreenAndNamesItsCurrency)
{
    __PARTS part{.CHNMOD = "2110", .CHN = "2803015", .NAME = "Бампер"};
    // There are no conversion rules yet, so a price in currency 2 is not shown, nor is its date.
    part.PriceList = {{.COST_0 = 10, .DATE_0 = QDate(2010, 3, 1), .MONEY_ID = 2}};
    EXPECT_EQ(texts(CPartRecord(part)), "2110-2803015|Бампер||");

    // The price of 10 in currency 2 becomes 10 × 75 = 750 in currency 1, whose coefficient is 1.
    part.ConvertRules = std::make_shared<const ConvertRuleList>(
        ConvertRuleList{{.SRC_MONEY_ID = 1, .COEF = 1}, {.SRC_MONEY_ID = 2, .COEF = 75}});
    CPartRecord record(part, CheckColumn::With);
    EXPECT_EQ(texts(record), "|2110-2803015|Бампер|750,00|01.03.2010");
    EXPECT_EQ(record.item(4)->color(), QColor(0, 150, 0));
    EXPECT_EQ(record.item(3)->toolTip(), "Цена сконвертирована из USD");

    // A price already in currency 1 is shown as it is, without the colour that marks a converted
    // one.
    part.PriceList[0].MONEY_ID = 1;
    record.Refresh();
    EXPECT_EQ(record.GetNumber(3), 10);
    EXPECT_TRUE(!record.item(3)->color().isValid() && record.item(4)->toolTip().isEmpty());
}

TEST_F(GridRows, NormsCurrenciesAndSourcesAreNamedOrLeftEmpty)
{
    // A norm left at zero shows empty cells instead of "0,0"; in the next record, which has a
    // norm, the other zero is written out.
    EXPECT_EQ(texts(CNormaRecord({.NAME = "Легковые"})), "Легковые||");
    EXPECT_EQ(texts(CNormaRecord({.NAME = "Малые", .NORMA = 14.3})), "Малые|14,3|0,0");
    EXPECT_EQ(CItemComboMoney(2).caption(), "Доллар США (USD)");
    EXPECT_EQ(CItemComboMoney(99).caption(), "");

    const CVectorOfPtr<__PRICE_SOURCE> sources{{.ID = 10'000, .NAME = "Свой"}};
    // The item works on this variable through the pointer. The id 7 is not among the sources, so
    // the caption is empty. Choosing a source writes its id here, while kNoChoice leaves the last
    // one in place.
    qint64 id = 7;
    CItemComboSource source(&id, sources);
    EXPECT_EQ(source.caption(), "");
    source.choose(10'000);
    source.choose(CItemComboSource::kNoChoice);
    EXPECT_EQ(id, 10'000);
    EXPECT_EQ(source.caption(), "Свой");
}

} // namespace
