#pragma once

#include <functional>

class QWidget;

/// Enter in `field` (an edit or an editable combo box) runs `action` and goes no further, so that it does not
/// also press the dialog's default button as well.
void onEnter(QWidget& field, std::function<void()> action);
