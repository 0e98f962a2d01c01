#pragma once

#include "shell/commands.h"

class CIconButton;
class QBoxLayout;
class QWidget;

/// A button of the lists' tools with the icon of `icon`, added to `tools`; a button without a caption has
/// `tip` as its tooltip. Disabled where nothing may be stored.
CIconButton* addToolButton(QBoxLayout& tools, QWidget& parent, const char* name, Command icon,
                           const QString& caption, const QString& tip = {});
