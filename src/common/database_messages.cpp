#include "common/database_messages.h"

#include "platform/firebird/exceptions.h"

namespace {

/// "connection rejected by remote interface": the server turned the attachment away, as one does that is
/// shutting down or has no room for another, or a link in between broke it off.
constexpr int kConnectionRejected = 335544421;

} // namespace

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
    case kConnectionRejected:
        return Message{"Сервер Базы данных отклонил подключение.",
                       "Возможно, сервер перегружен, останавливается или связь с ним прервалась. Повторите "
                       "попытку позже; если ошибка повторяется, обратитесь к администратору."};
    case kNetworkError:
        return Message{"Сервер Базы данных не найден.",
                       "Убедитесь, что сервер Firebird запущен. Если сервер находится на удаленном "
                       "компьютере, укажите имя или IP-адрес компьютера."};
    default:
        if (isConnectionLost(engineCode))
            return Message{kNoConnectionText, "Убедитесь, что сервер Firebird запущен, и повторите попытку."};
        return std::nullopt;
    }
}
