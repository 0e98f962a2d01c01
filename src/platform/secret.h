#pragma once

#include <QString>

/// Encrypts a text with a random key kept in a file that only this user can read.
/// Empty when the key can be neither read nor made.
QString protectSecret(const QString& secret);

/// Empty when the text was not protected by this user, or is damaged.
QString unprotectSecret(const QString& protectedText);
