#pragma once

#include <QIcon>

/// Our own drawing of that name in icons/, or else the Breeze theme's.
QIcon namedIcon(const QString& name);
