/*
 * Gives callers the program's version text, taken unchanged from TAVO_VERSION.
 */
#include "platform/version.h"

QString GetProgramVersion()
{
    return TAVO_VERSION;
}
