/*
 * Holds the program's single set of window hooks, created on the first call.
 */
#include "valuation/calculation/calculation_links.h"

CalculationLinks& calculationLinks()
{
    static CalculationLinks links;
    return links;
}
