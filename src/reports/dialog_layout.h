#pragma once

#include <QString>

class QBoxLayout;
class QDialog;
class QLayout;
class QPushButton;

struct DialogButton {
    const char* name;
    QString text;
};

/// Fills the bottom row of a dialog: `help` at the left, and at the right the button that accepts the dialog,
/// which Enter presses, and the one that rejects it. Gives the accepting one.
QPushButton* addDialogButtons(QBoxLayout& row, QDialog& dialog, QPushButton* help,
                              const DialogButton& accepting, const DialogButton& rejecting);

/// The fields above the row of buttons, in a dialog that is at least `minimumWidth` wide and only as high as
/// they need.
void layOutFieldsDialog(QDialog& dialog, QLayout* fields, QPushButton* help, const DialogButton& accepting,
                        const DialogButton& rejecting, int minimumWidth);
