/*
 * Compares the program's report grid with a QTreeWidget, both of one size and filled from the same
 * 20,000 rows of text. Each run empties its widget, fills it again and paints it. The texts are
 * made once, outside the timing, and the grid may take 1.5 times as long as Qt's list.
 */
#include "bench.h"

#include "shared/grid/report_control.h"
#include "shared/skin.h"

#include <QTreeWidget>

namespace {

constexpr int kRows = 20'000;
constexpr QSize kSize(1000, 600);

/// Filling and painting a grid of real records, against Qt's own list of items with the same texts.
const Benchmark gridFill("grid-fill", [] {
    applySkin();
    QList<QStringList> rows;
    for (int i = 0; i < kRows; ++i)
        rows.append({QString("2110-%1").arg(i), QString("Деталь %1").arg(i), "1 234,50", "01.03.2010"});

    CReportControl grid;
    grid.AddNumberColumn();
    for (const char* caption : {"Номер", "Наименование", "Цена", "Дата"})
        grid.AddColumn({.caption = caption, .width = 100, .autoSize = true});
    grid.resize(kSize);
    grid.show();
    QTreeWidget plain;
    plain.setColumnCount(static_cast<int>(rows.first().size()));
    // Spares Qt from measuring every row, so the reference is a fast one.
    plain.setUniformRowHeights(true);
    plain.resize(kSize);
    plain.show();

    const TimedRun ours = timed([&] {
        grid.ClearRecords();
        for (const QStringList& texts : rows)
            grid.addRecord<CCDLRecord>(texts);
        grid.Populate();
        // grab paints into a pixmap before it returns, so the painting falls within the timed run.
        grid.grab();
    });
    const TimedRun reference = timed([&] {
        plain.clear();
        QList<QTreeWidgetItem*> items;
        for (const QStringList& texts : rows)
            items << new QTreeWidgetItem(texts);
        // The tree takes ownership of the items here, and clear deletes them in the next run.
        plain.addTopLevelItems(items);
        plain.grab();
    });
    const TurnTimes times = bestInTurns(ours, reference);
    require(grid.rowCount() == kRows, "every row");
    return QList<Measurement>{{"grid-fill", times.ours, times.reference, 1.5}};
});

} // namespace
