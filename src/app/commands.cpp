#include "app/commands.h"

CommandTable commandTable()
{
    return {};
}
