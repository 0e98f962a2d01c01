/*
 * Turns failures into messages: an engine code with a text of its own gets that text, another
 * error the dialog with the structure version added. The two functions for catch blocks rethrow
 * the current exception to sort it by type; `reportCurrentException` handles server errors itself
 * and leaves the rest to `reportServiceException`.
 */
#include "db/errors.h"

#include "common/messages.h"
#include "db/settings.h"
#include "db/structure.h"
#include "platform/code_page.h"
#include "platform/firebird/exceptions.h"

#include <utility>

bool CheckStorableText(std::initializer_list<QStringView> texts)
{
    for (const QStringView text : texts) {
        if (const QString character = cp1251::firstUnsupported(text); !character.isEmpty()) {
            const fb::UnsupportedCharacter refusal(character);
            ShowTaskMessage(refusal.problem(), refusal.advice());
            return false;
        }
    }
    return true;
}

void ReportDbError(const QString& message, int engineCode)
{
    if (const auto known = knownDatabaseError(engineCode)) {
        ShowTaskMessage(*known);
        return;
    }
    messagePresenter().showDatabaseError(
        message + "\nСборка БД: " + QString::number(kStructureVersion) + '\n', GetSettingsSupportUrl());
}

void reportCurrentException()
{
    try {
        // With no exception being handled, this bare throw would end the program.
        throw;
    } catch (const fb::SQLException& error) {
        // Reads and clears the flag in one step, so a second server error stays silent until the
        // flag is set again.
        if (std::exchange(ReportErrorOnce, false))
            ReportDbError(error.message(), error.engineCode());
    } catch (...) {
        // Still inside the handler, so the throw in there finds the same exception.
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
