#include "shared/icons.h"

#include <QFile>

QIcon namedIcon(const QString& name)
{
    const QString drawing = ":/icons/" + name + ".svg";
    return QFile::exists(drawing) ? QIcon(drawing) : QIcon::fromTheme(name);
}
