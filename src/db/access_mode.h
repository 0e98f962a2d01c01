#pragma once

#include <QString>

/// What the logged-in user may do. Among the first four a smaller value is the more powerful.
enum class AccessMode { Admin = 0, User = 1, Viewer = 2, NoAccess = 3, Sysdba = 4 };

inline constexpr auto kSuperuserName = "SYSDBA";

/// Fixed at login.
inline AccessMode CurrentAccessMode = AccessMode::NoAccess;

/// The database role that grants the mode; empty for `NoAccess` and `Sysdba`.
QString roleName(AccessMode mode);
QString accessModeCaption(AccessMode mode);
