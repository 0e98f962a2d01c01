#pragma once

// Controls that the pages of acts and calculations share.

#include "shell/form.h"

#include <initializer_list>

class QLineEdit;
class QString;
class QWidget;

/// A figure that the page shows and the user cannot type over; a click still selects it for copying.
QLineEdit* readOnlyEdit(const QString& name);

/// Controls that stand in one cell of a form, side by side; the one at `stretchOf` takes the room left, or
/// none does when it is -1.
QWidget* inOneRow(std::initializer_list<QWidget*> controls, int stretchOf = 0);

/// A field's label before controls that stand in one row: the field's own first, then units or more fields.
Form::Cell labelledRow(const Field& field, std::initializer_list<QWidget*> controls, int stretchOf = -1);

/// A unit after a figure: "км", "КВт".
QWidget* unitLabel(const QString& unit);
