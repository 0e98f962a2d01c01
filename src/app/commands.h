#pragma once

#include "shell/main_frame.h"

/// Joins each ribbon command to its opener.
CommandTable commandTable();
