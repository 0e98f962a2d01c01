/*
 * Checks, on the demonstration data, which entry the currency and profile combos select and what
 * their fillers return.
 */
#include "db/caches.h"
#include "shell/row_combos.h"
#include "support/database_test.h"

namespace {

using RowCombos = DatabaseTest;

TEST_F(RowCombos, OfferCurrenciesAndProfiles)
{
    const CacheLease money = AcquireMoneyCache();
    QComboBox combo;
    EXPECT_EQ(FillMoneyCombo(combo, 2), 2);
    EXPECT_EQ(combo.currentText(), "Доллар США (USD)");
    EXPECT_EQ(FillMoneyCombo(combo, 99), 0);

    const qint64 profiles = count("GROUP_WORKS_PROFILES");
    EXPECT_EQ(FillProfileCombo(combo, selected(_GROUP_WORKS_PROFILE()).Rows, EmptyEntry::First), profiles);
    // The empty entry adds one to the combo but not to the returned number.
    EXPECT_EQ(combo.count(), profiles + 1);
    EXPECT_TRUE(SelectComboItemById(combo, 0) && combo.currentText().isEmpty());
}

} // namespace
