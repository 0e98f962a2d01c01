#pragma once

#include <QIcon>

/// The small pictures of cells and column headers. The first four have the values of `RowState`.
enum class GridIcon : qint8 {
    None = -1,
    Unchanged = 0,
    Changed = 1,
    New = 2,
    Deleted = 3,
    FromAct = 4,
    UserRow = 5, ///< an unchanged row of the user's own
    Camera = 6,
    Clip = 7,
    Page = 8,
    Ticked = 9,
    Operation = 10, ///< a work inside a complex
    Work = 11,
    Person = 12,
    // Vehicles, by kind.
    Car = 13,
    Truck = 14,
    Bus = 15,
    Motorcycle = 16,
};

QIcon gridIcon(GridIcon icon);
