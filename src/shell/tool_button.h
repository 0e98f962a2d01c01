#pragma once

#include "shell/commands.h"

class CIconButton;
class QBoxLayout;
class QWidget;

/// A button of a list's tools with the icon of `icon`, added to `tools`. A button without a caption has `tip`
/// as its tooltip and its name for screen readers.
CIconButton* addToolButton(QBoxLayout& tools, QWidget& parent, const char* name, Command icon,
                           const QString& caption, const QString& tip = {});
