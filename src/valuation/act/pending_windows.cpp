/*
 * Runs the catalogue's dialogs modally for the act and turns their outcome into a return value: a
 * cancelled dialog gives an empty optional or false.
 */
#include "valuation/act/pending_windows.h"

#include "documents/act_item.h"
#include "refdata/catalogue/model_chooser.h"
#include "refdata/catalogue/parts_selection.h"

bool isAvailable(PendingWindow window)
{
    return window != PendingWindow::Calculation;
}

std::optional<__MOD_MOD> ChooseActModel(qint64, QWidget* parent)
{
    CSelectModelDlg dialog(parent); // it opens with nothing chosen, whatever the act holds
    // An accepted dialog without a choice counts as cancelled, since the choice is dereferenced
    // below.
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen())
        return std::nullopt;
    // Returned as a copy, because the dialog ends with this function.
    return *dialog.chosen();
}

namespace {

bool selectParts(CAktCardItem& act, PartsSelectMode mode, QWidget* parent)
{
    CPartsSelectDlg dialog(act, mode, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool SelectReplacedParts(CAktCardItem& act, QWidget* parent)
{
    return selectParts(act, PartsSelectMode::ReplacedParts, parent);
}

bool SelectDamagedParts(CAktCardItem& act, QWidget* parent)
{
    return selectParts(act, PartsSelectMode::Damages, parent);
}

bool OpenNewCalculation(CAktCardItem&, QWidget*)
{
    return false;
}
