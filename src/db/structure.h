#pragma once

/// The structure version of the database that the program is built for.
inline constexpr int kStructureVersion = 2103;
/// The oldest structure that can still be read.
inline constexpr int kOldestStructureVersion = 2100;
