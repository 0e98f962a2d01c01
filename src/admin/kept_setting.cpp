/*
 * Writes one value to the profile; if that fails, it tells the user what was not saved and in
 * which file, and returns false so that the caller can decide whether to go on.
 */
#include "admin/kept_setting.h"

#include "common/messages.h"
#include "platform/profile.h"

#include <QDir>

bool keepSetting(QAnyStringView key, const QVariant& value, const QString& what)
{
    Profile profile;
    if (profile.keep(key, value))
        return true;
    ShowTaskMessage("Настройка не сохранена.",
                    QString("Не удалось записать %1 в файл настроек %2: возможно, диск заполнен или папка "
                            "недоступна для записи. При следующем запуске программы будет прежнее значение.")
                        .arg(what, QDir::toNativeSeparators(profile.fileName())));
    return false;
}
