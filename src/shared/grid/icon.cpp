/*
 * Turns a `GridIcon` into its picture by using the value as an index, so the names must keep the
 * enum's order: Truck, 14, gives "row-truck".
 */
#include "shared/grid/icon.h"

#include "shared/icons.h"

#include <array>

QIcon gridIcon(GridIcon icon)
{
    static constexpr std::array kNames{
        "row-unchanged", "row-changed", "row-new",   "row-deleted", "row-from-act",  "row-user",
        "row-camera",    "row-clip",    "row-page",  "row-ticked",  "row-operation", "row-work",
        "row-person",    "row-car",     "row-truck", "row-bus",     "row-motorcycle"};
    // None is -1 and must be caught before the cast.
    return icon == GridIcon::None ? QIcon() : namedIcon(kNames.at(static_cast<size_t>(icon)));
}
