#pragma once

#include <QString>
#include <QVariant>

/// Keeps the setting in the profile; when the profile cannot be written, tells the user that `what` ("папка
/// резервных копий") was not kept. False then.
bool keepSetting(QAnyStringView key, const QVariant& value, const QString& what);
