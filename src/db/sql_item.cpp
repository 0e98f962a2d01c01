/*
 * Tells from the structure version and build whether names are stored scrambled.
 */
#include "db/sql_item.h"

#include "db/settings.h"

bool _SQLITEM::UseScrambledNames() const
{
    constexpr int kFirstScramblingStructure = 2102;
    return Version >= kFirstScramblingStructure && GetSettingsBuild() % 10 >= 1;
}
