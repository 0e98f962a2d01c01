// The rule of the price cells that every price list follows.

#include "db/tables/prices.h"
#include "support/testing.h"

namespace {

// Passed to EditPrice as the current day, so results do not depend on the clock. It differs from
// kEarlier to show whether a date was kept or set.
const QDate kToday(2025, 4, 1);
const QDate kEarlier(2024, 9, 1);
// Supplies the keys of a price that has yet to be created; every case expects these two ids
// afterwards.
const __ITEM_MONEY kBlank{.MONEY_ID = 2, .ITEM_ID = 7};

struct Case {
    const char* what;
    // Empty means that the cell has no price behind it.
    std::optional<__ITEM_MONEY> price;
    RowState state;
    // Holds either a cost or a date, depending on which cell was edited.
    PriceInput input;
    PriceKind kind;
    // Afterwards:
    bool changed;
    // Empty means that no price may exist after the edit.
    std::optional<std::pair<double, QDate>> cost; ///< of the kind edited
    RowState after;
};

// COST_USER has no date here, so editing it must take kToday and not borrow kEarlier from the
// catalogue cost.
const __ITEM_MONEY kStored{.COST_0 = 50, .COST_USER = 60, .DATE_0 = kEarlier, .MONEY_ID = 2, .ITEM_ID = 7};
const __ITEM_MONEY kUndated{.COST_0 = 50, .MONEY_ID = 2, .ITEM_ID = 7};

using enum RowState;
using enum PriceKind;

// The cases vary one thing at a time. For example, 55 typed over 50 keeps kEarlier in kStored but
// takes kToday in kUndated, and 0 creates no price where none exists but brings a deleted one back
// as Changed.
const Case kCases[] = {
    {"0 creates nothing", {}, Unchanged, 0.0, Catalogue, false, {}, Unchanged},
    {"an empty date creates nothing", {}, Unchanged, QDate(), Catalogue, false, {}, Unchanged},
    {"a cost creates a price of today", {}, Unchanged, 12.5, Catalogue, true, {{12.5, kToday}}, New},
    {"a date creates a price of 0", {}, Unchanged, kEarlier, Catalogue, true, {{0, kEarlier}}, New},
    {"a new cost keeps the date", kStored, Unchanged, 55.0, Catalogue, true, {{55, kEarlier}}, Changed},
    {"a new cost dates an undated price",
     kUndated,
     Unchanged,
     55.0,
     Catalogue,
     true,
     {{55, kToday}},
     Changed},
    {"the same cost changes nothing",
     kStored,
     Unchanged,
     50.0,
     Catalogue,
     false,
     {{50, kEarlier}},
     Unchanged},
    {"a new price stays new", kStored, New, kToday, Catalogue, true, {{50, kToday}}, New},
    {"an edit takes back a deletion", kStored, Deleted, 0.0, Catalogue, true, {{0, kEarlier}}, Changed},
    {"the user's cost is dated apart", kStored, Unchanged, 65.0, User, true, {{65, kToday}}, Changed},
    {"the user's 0 keeps the row", kStored, Unchanged, 0.0, User, true, {{0, kToday}}, Changed},
};

TEST(PriceCells, FollowOneRule)
{
    for (const Case& example : kCases) {
        SCOPED_TRACE(example.what);
        // Price and state are copied because EditPrice changes both in place, while the table is
        // constant.
        std::optional<__ITEM_MONEY> price = example.price;
        RowState state = example.state;
        EXPECT_EQ(EditPrice(price, state, example.input, example.kind, kBlank, kToday), example.changed);
        EXPECT_EQ(state, example.after);
        // Stops the test on a mismatch, since both optionals are dereferenced below.
        ASSERT_EQ(price.has_value(), example.cost.has_value());
        if (!price)
            continue;
        EXPECT_EQ(std::pair(price->cost(example.kind), price->date(example.kind)), *example.cost);
        EXPECT_EQ(std::pair(price->MONEY_ID, price->ITEM_ID), std::pair(kBlank.MONEY_ID, kBlank.ITEM_ID));
        // The kind that was not edited must keep its cost and date; a newly created price is
        // compared with kBlank instead.
        const PriceKind other = example.kind == User ? Catalogue : User;
        const __ITEM_MONEY before = example.price.value_or(kBlank);
        EXPECT_EQ(std::pair(price->cost(other), price->date(other)),
                  std::pair(before.cost(other), before.date(other)));
    }
}

} // namespace
