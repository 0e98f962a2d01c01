#pragma once

#include "db/tables/named_lists.h"

/// Starts the template editor `program` on the template and does not wait for it. The editor gets the body in
/// a file of this start's own and the login of the shared session; it stores the template itself. False after
/// the user was told why it did not start.
///
/// The editor's arguments, each one whole: "/f" file "/n" name "/i" ID "/t" type "/l" user "/r" role
/// "/s" server "/d" database, with the database last. The password comes alone on its standard input, as one
/// line in UTF-8.
bool startTemplateEditor(const QString& program, const __REPORTS& report);
