#pragma once

#include <QString>

/// Encrypts a text with a random key kept in a file that only this user can read.
/// Empty when the key can be neither read nor made, or when others may read or change it.
QString protectSecret(const QString& secret);

/// Empty when the text was not protected by this user, or is damaged, or the key is not used.
QString unprotectSecret(const QString& protectedText);

/// What keeps the key from being used and what the user may do about it; empty when nothing does. A key that
/// others may read or change, as one copied with a profile, is not used: what it sealed may be known.
QString secretKeyProblem();
