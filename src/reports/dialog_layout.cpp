/*
 * Builds the button row of a dialog and stacks it under a layout of fields; layOutFieldsDialog
 * calls addDialogButtons for the row and sizes the dialog last.
 */
#include "reports/dialog_layout.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

QPushButton* addDialogButtons(QBoxLayout& row, QDialog& dialog, QPushButton* help,
                              const DialogButton& accepting, const DialogButton& rejecting)
{
    auto* accept = new QPushButton(accepting.text, &dialog);
    accept->setObjectName(accepting.name);
    accept->setDefault(true);
    QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* reject = new QPushButton(rejecting.text, &dialog);
    reject->setObjectName(rejecting.name);
    QObject::connect(reject, &QPushButton::clicked, &dialog, &QDialog::reject);

    row.addWidget(help);
    // The stretch takes up the spare width, which keeps help at the left edge and the other two at
    // the right.
    row.addStretch();
    row.addWidget(accept);
    row.addWidget(reject);
    return accept;
}

void layOutFieldsDialog(QDialog& dialog, QLayout* fields, QPushButton* help, const DialogButton& accepting,
                        const DialogButton& rejecting, int minimumWidth)
{
    auto* buttons = new QHBoxLayout;
    addDialogButtons(*buttons, dialog, help, accepting, rejecting);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    dialog.setMinimumWidth(minimumWidth);
    // sizeHint is computed from the layout, so both parts must be in it by now.
    dialog.setFixedHeight(dialog.sizeHint().height());
}
