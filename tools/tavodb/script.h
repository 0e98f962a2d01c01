#pragma once

#include "platform/firebird/database.h"

#include <QStringList>

/// The statements of a script: they end with ";", and "--" begins a comment. An insert with several rows of
/// values, which Firebird 3 does not know, becomes one insert for each.
QStringList splitScript(const QString& script);

/// Runs a UTF-8 script and commits; statements that change the structure are committed one by one.
/// In it, `file('path')` stands for a file's bytes, `rtf('path')` for a UTF-8 RTF file in the stored form
/// (Windows-1251, every character beyond ASCII as "\'xx"; one that the code page lacks stops the script), and
/// `png('path')` and `jpeg('path')` for an SVG drawing rendered in that format; paths are relative to the
/// script. Drawings hold no text: that needs fonts.
void runScript(const fb::Database& database, const QString& path);

/// After loading many rows: the server plans queries by figures that it takes only when told to.
void refreshIndexStatistics(const fb::Database& database);
