#pragma once

#include <QString>

#include <functional>

/// Only http and https count: addresses come from settings and must not be able to start anything else.
bool isWebAddress(const QString& address);
/// Opens the address in the user's browser; false, and nothing happens, when it is no web address.
bool openWebAddress(const QString& address);
/// Opens the file in the program that the desktop has for its kind.
bool openDocument(const QString& path);

/// What opens documents in place of the desktop, as tests need; an empty one restores the desktop. Gives the
/// previous one.
using DocumentOpener = std::function<bool(const QString& path)>;
DocumentOpener setDocumentOpener(DocumentOpener opener);
