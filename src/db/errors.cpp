#include "db/errors.h"

#include "common/messages.h"
#include "db/settings.h"
#include "db/structure.h"
#include "platform/firebird/exceptions.h"

#include <utility>

namespace {

std::optional<Message> knownError(int engineCode)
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
    default:
        if (isConnectionLost(engineCode))
            return Message{kNoConnectionText, "Убедитесь, что сервер Firebird запущен, и повторите попытку."};
        return std::nullopt;
    }
}

} // namespace

void ReportDbError(const QString& message, int engineCode)
{
    if (const auto known = knownError(engineCode)) {
        ShowTaskMessage(*known);
        return;
    }
    messagePresenter().showDatabaseError(
        message + "\nСборка БД: " + QString::number(kStructureVersion) + '\n', GetSettingsSupportUrl());
}

void reportCurrentException()
{
    try {
        throw;
    } catch (const fb::SQLException& error) {
        if (std::exchange(ReportErrorOnce, false))
            ReportDbError(error.message(), error.engineCode());
    } catch (...) {
        reportServiceException();
    }
}

void reportServiceException()
{
    try {
        throw;
    } catch (const fb::SQLException& error) {
        ReportDbError(error.message(), error.engineCode());
    } catch (const fb::ValueException& error) {
        ShowTaskMessage(error.problem(), error.advice());
    } catch (const std::exception& error) {
        ReportDbError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportDbError("Неопознанная ошибка Базы данных.");
    }
}
