#pragma once

#include <functional>

class QWidget;

/// Enter in `field` (an edit or an editable combo box) runs `action` and goes no further: it does not also
/// press the dialog's default button.
void onEnter(QWidget& field, std::function<void()> action);
/// Enter in `field` does what the field does with it, and no more.
void keepEnterInField(QWidget& field);
