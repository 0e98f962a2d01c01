#pragma once

#include "db/row_list.h"
#include "shared/combo_box.h"

enum class EmptyEntry { Without, First };

/// Replaces the items by the names of rate profiles, or of any rows with ID and NAME. Gives the number of
/// rows.
template <class Row>
int FillProfileCombo(QComboBox& combo, const CVectorOfPtr<Row>& rows, EmptyEntry emptyEntry)
{
    combo.clear();
    if (emptyEntry == EmptyEntry::First)
        combo.addItem(QString(), qint64{0});
    for (const Row& row : rows)
        combo.addItem(row.NAME, row.ID);
    return rows.size();
}

/// Replaces the items by the currencies of `MoneyCache` and selects one. Gives its ID, or 0 when it is not
/// there.
qint64 FillMoneyCombo(QComboBox& combo, qint64 moneyId);
