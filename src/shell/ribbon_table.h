/*
 * Describes the ribbon as nested data, tabs of groups of commands, from which the main frame
 * creates its buttons.
 */
#pragma once

#include "shell/commands.h"

#include <vector>

struct RibbonCommandSpec {
    Command command;
    const char* caption;
    const char* description;
};

struct RibbonGroupSpec {
    const char* caption;
    std::vector<RibbonCommandSpec> commands;
};

struct RibbonTabSpec {
    const char* caption;
    std::vector<RibbonGroupSpec> groups;
};

/// The main frame's ribbon.
std::vector<RibbonTabSpec> ribbonTable();
