#pragma once

#include "common/messages.h"

#include <optional>

inline constexpr auto kNoConnectionText = "Связь с сервером Базы данных отсутствует.";

/// Our own text for a database error of that engine code, as both programs show it; none for an error that
/// has no text of ours, which is then shown with the server's own words.
std::optional<Message> knownDatabaseError(int engineCode);
