/*
 * Looks up the caption and the database role of an access mode in one table.
 */
#include "db/access_mode.h"

namespace {

struct ModeNames {
    const char* caption;
    const char* role;
};

// Indexed by the value of AccessMode, so the rows must keep the order of the enum.
constexpr ModeNames kModeNames[] = {
    {"Администрирование", "ROLE_ADMIN"},
    {"Редактирование", "ROLE_USER"},
    {"Просмотр", "ROLE_VIEWER"},
    {"Нет доступа", ""},
    {"SYSDBA", ""},
};

} // namespace

QString roleName(AccessMode mode)
{
    return kModeNames[static_cast<int>(mode)].role;
}

QString accessModeCaption(AccessMode mode)
{
    return kModeNames[static_cast<int>(mode)].caption;
}
