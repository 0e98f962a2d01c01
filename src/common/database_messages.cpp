#include "common/database_messages.h"

#include "platform/firebird/exceptions.h"
#include "platform/firebird/service.h"

std::optional<Message> knownDatabaseError(int engineCode)
{
    using namespace fb::engine;
    switch (engineCode) {
    case kGeneratorMissing:
        return Message{"GENERATOR не найден", "Для правильной работы программы необходим GENERATOR с именем "
                                              "GEN_имя таблицы_имя ключа."};
    case kLockConflict:
    case kDeadlock: // what Firebird 3 calls a write to a row that someone else has changed
        return Message{"Произошел конфликт изменения данных.",
                       "Данные были изменены одновременно несколькими пользователями, что могло привести к "
                       "потере части данных.\nПожалуйста, перезагрузите данные снова и проверьте их "
                       "целостность."};
    case kNoPermission:
        return Message{"У Вас нет прав доступа для данной операции.",
                       "Обратитесь к администратору программы."};
    case kUnavailable:
        return Message{"Не удалось соединиться с сервером Базы данных.",
                       "Убедитесь, что сервер Firebird запущен."};
    case kBadLogin:
        return Message{"Неверные Имя пользователя или Пароль."};
    case kNetworkError:
        return Message{"Сервер Базы данных не найден.",
                       "Убедитесь, что сервер Firebird запущен. Если сервер находится на удаленном "
                       "компьютере, укажите имя или IP-адрес компьютера."};
    case kDatabaseShutDown:
        return Message{"База данных закрыта для обслуживания.",
                       "Администратор проверяет Базу данных или делает ее резервную копию, либо эта работа "
                       "была прервана. Повторите вход через несколько минут. Если сообщение повторится, "
                       "обратитесь к администратору: при входе под именем SYSDBA программа предложит открыть "
                       "Базу данных для всех пользователей."};
    case kShutdownModeInvalid:
        return Message{"База данных уже закрыта для обслуживания.",
                       "Ее закрыла работа, которая была прервана. Войдите в программу под именем SYSDBA: "
                       "программа предложит открыть Базу данных для всех пользователей."};
    case kBackupDiskFull:
        return Message{"Недостаточно места на диске.",
                       "Резервная копия не записана: на диске, куда ее записывает сервер, закончилось "
                       "свободное место. Освободите место или выберите другую папку и повторите попытку."};
    case kNoAnswer:
        return Message{
            "Сервер Базы данных не отвечает.",
            "Связь с сервером прервана. Проверьте подключение к сети (Wi-Fi, VPN) и работу сервера "
            "Firebird, затем повторите действие: соединение будет открыто заново. Несохраненные "
            "изменения остались в окне."};
    case kCancelled:
        return Message{
            "Ожидание ответа сервера Базы данных прервано.",
            "Связь с сервером закрыта и будет открыта заново при следующем действии. Несохраненные "
            "изменения остались в окне."};
    case kConnectionRejected: // "connection rejected by remote interface"
        return Message{"Сервер Базы данных не принял подключение.",
                       "Возможно, связь с сервером прервалась, сервер перегружен или останавливается. "
                       "Проверьте подключение к сети (Wi-Fi, VPN), имя сервера и работу сервера Firebird, "
                       "затем повторите попытку."};
    default:
        if (isConnectionLost(engineCode))
            return Message{kNoConnectionText, "Убедитесь, что сервер Firebird запущен, и повторите попытку."};
        return std::nullopt;
    }
}
