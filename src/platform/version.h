#pragma once

#include <QString>

/// Four numbers with dots between them.
QString GetProgramVersion();
