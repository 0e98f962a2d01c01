#pragma once

// What the four price lists share: hour rates, parts, vehicles and materials.

#include "db/caches.h"
#include "db/tables/prices.h"
#include "shared/grid/report_control.h"
#include "shell/commands.h"
#include "shell/list_dialog.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;

/// Where a grid shows an item's price in the window's currency. The row that a record stands for
/// (`setSource`) has `ID`, `RowState` and `std::optional<__ITEM_MONEY> Price`.
struct PriceColumns {
    int cost = -1;
    int date = -1;
    PriceKind kind = PriceKind::Catalogue;
};

/// A price list: a window of its own ribbon command with a list of currencies, saved as `CListEditDlg` saves.
/// Derive, build the content with `currencyList` in it, and implement the three members of the base and
/// `OnCurrencyChanged`.
class CPriceListDlg : public CListEditDlg {
    Q_OBJECT

public:
    /// Of the prices shown.
    qint64 currency() const { return m_currency; }

protected:
    enum class CurrencyChoice {
        LeavesEdits, ///< prices are read again, so choosing another currency asks first
        KeepsEdits,  ///< the edits have nothing to do with the currency
    };

    /// `icon` is the command whose icon the window has.
    CPriceListDlg(DialogId id, Command icon, CurrencyChoice choice, QWidget* parent);

    /// The drop-down list "Валюта" ("currency"), with its label, for the content to place.
    QComboBox* currencyList() const { return m_currencies; }
    QLabel* currencyLabel() const { return m_currencyLabel; }
    /// Fills the list and selects the currency; 0 is the default one of the settings.
    void showCurrencies(qint64 moneyId = 0);
    /// The user has chosen another currency, which `currency` now gives.
    virtual void OnCurrencyChanged() = 0;

    /// Has the grid's cells of a price follow the rule of `EditPrice`, in the window's currency, and show
    /// the outcome. `Row` is the type of the records' sources.
    template <class Row>
    void editPrices(CReportControl& grid, PriceColumns columns)
    {
        connect(&grid, &CReportControl::valueChanged, this, [this, &grid, columns](const GridCell& cell) {
            Row* row = cell.record ? cell.record->source<Row>() : nullptr;
            if (!row || (cell.column != columns.cost && cell.column != columns.date))
                return;
            const PriceInput input =
                cell.column == columns.cost ? PriceInput(cell.number()) : PriceInput(cell.date());
            EditPrice(row->Price, row->RowState, input, columns.kind,
                      {.MONEY_ID = m_currency, .ITEM_ID = row->ID});
            showPrice(*cell.record, *row, columns);
            grid.redraw();
        });
    }

    /// Appends the cells of the price, its cost and its date, to a record of the row.
    template <class Row>
    static void addPrice(CListRecord& record, const Row& row, PriceKind kind)
    {
        record.AddNumberItem(row.Price ? row.Price->cost(kind) : 0);
        record.AddDateItem(row.Price ? row.Price->date(kind) : QDate());
    }

    /// Sets the record's cells of a price, and its status, from its row.
    template <class Row>
    static void showPrice(CListRecord& record, const Row& row, PriceColumns columns)
    {
        record.SetNumber(columns.cost, row.Price ? row.Price->cost(columns.kind) : 0);
        record.SetDate(columns.date, row.Price ? row.Price->date(columns.kind) : QDate());
        record.SetRowState(shownState(row.RowState));
    }

    /// What the status column shows for a row of a price list: a new price is a change too.
    static RowState shownState(RowState state);

private:
    void chooseCurrency();

    CacheLease m_money;
    CurrencyChoice m_choice;
    qint64 m_currency = 0;
    QLabel* m_currencyLabel;
    QComboBox* m_currencies;
};

/// Brings the command's price list to the top, or makes one with `make` and registers it with the main frame.
void ShowPriceList(Command command, const std::function<std::unique_ptr<CPriceListDlg>()>& make);
