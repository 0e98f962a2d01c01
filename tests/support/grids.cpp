/*
 * Drives a QTreeView with synthetic mouse and key events and reads back the texts it shows.
 * Whatever acts on a cell first passes through one helper, which refuses cells that a user could
 * not reach, scrolls to the cell and lets events settle, so that rectangles taken afterwards
 * belong to the scrolled view. The two editing functions make the row current, send a key to the
 * grid and then work on the editor or menu it brings up.
 */
#include "support/grids.h"

#include "support/windows.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTreeView>

namespace {

QModelIndex reach(QTreeView& grid, int row, int column)
{
    const QModelIndex index = grid.model()->index(row, column);
    if (!grid.isVisible() || !grid.isEnabled() || !index.isValid() || grid.isColumnHidden(column))
        throw std::runtime_error("no such cell to use in " + grid.objectName().toStdString());
    grid.scrollTo(index);
    settle();
    // Looked up again, because events handled while settling may have changed the model and left
    // the first index stale.
    return grid.model()->index(row, column);
}

void pressOnCell(QTreeView& grid, int row, int column, Qt::Key key)
{
    grid.setFocus();
    grid.selectionModel()->setCurrentIndex(reach(grid, row, column),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(&grid, key);
}

} // namespace

QStringList gridRows(const QTreeView& grid)
{
    const QAbstractItemModel& model = *grid.model();
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column) {
            if (!grid.isColumnHidden(column))
                texts << model.index(row, column).data().toString();
        }
        // Column 0 is asked even when it is hidden; a valid description there replaces the texts
        // of the whole row.
        const QVariant heading = model.index(row, 0).data(Qt::AccessibleDescriptionRole);
        rows << (heading.isValid() ? '[' + heading.toString() + ']' : texts.join('|'));
    }
    return rows;
}

void clickCell(QTreeView& grid, int row, int column, std::optional<int> x)
{
    const QRect rect = grid.visualRect(reach(grid, row, column));
    QPoint point = rect.center();
    // In a cell spanning pixels 100 to 149, 5 clicks at 105 and -5 at 144.
    if (x)
        point.setX((*x < 0 ? rect.right() : rect.left()) + *x);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, point);
    settle();
}

void doubleClickCell(QTreeView& grid, int row, int column)
{
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                       grid.visualRect(reach(grid, row, column)).center());
    settle();
}

void clickCaption(QTreeView& grid, int column)
{
    const QHeaderView& header = *grid.header();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      {header.sectionViewportPosition(column) + header.sectionSize(column) / 2, 1});
    settle();
}

void editCell(QTreeView& grid, int row, int column, const QString& text)
{
    pressOnCell(grid, row, column, Qt::Key_F2);
    type(grid, "cellEditor", text + '\n');
    settle();
}

void chooseInCell(QTreeView& grid, int row, int column, const QString& entry)
{
    pressOnCell(grid, row, column, Qt::Key_F4);
    auto& menu = control<QMenu>(grid, "cellChoices");
    for (QAction* action : menu.actions()) {
        // Menu texts double a literal ampersand, so "A && B" matches the entry "A & B".
        if (action->text().replace("&&", "&") == entry) {
            menu.setActiveAction(action);
            QTest::keyClick(&menu, Qt::Key_Return);
            return settle();
        }
    }
    // Closed before throwing, so that the popup does not stay over the grid.
    menu.close();
    throw std::runtime_error("the cell does not offer " + entry.toStdString());
}
