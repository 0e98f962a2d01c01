#pragma once

#include "db/tables/parts.h"
#include "db/tables/people.h"
#include "db/tables/vehicles.h"
#include "shell/commands.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

/// The makers and models that lists offer, and every modification, by model and then by name.
struct VehicleLists {
    CVectorOfPtr<__FIRMS> makers;
    CVectorOfPtr<__MODELS> models;
    CVectorOfPtr<__MOD_MOD> modifications;

    /// Inside a transaction.
    void load();
};

/// A line that stops at the width of its column.
QLineEdit* limitedEdit(const char* name, int maxLength);

/// The three parts of a part's number: "modelCode", "number" and "suffix". Their parent takes them over.
struct PartNumberEdits {
    PartNumberEdits();

    QLineEdit* modelCode;
    QLineEdit* number;
    QLineEdit* suffix;
};

/// A label that gives its control the focus by its shortcut, and names it to screen readers.
QLabel* buddyLabel(const QString& text, QWidget* buddy);

/// A button with the command's icon, which Enter does not press.
QPushButton* commandButton(QWidget& owner, const char* name, const QString& text, Command icon);
