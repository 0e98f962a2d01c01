/*
 * Opens the windows that the act needs from the catalogue and the calculation card. Both parts
 * selections use one dialog on the same act and differ in the mode they pass.
 */
#include "valuation/act/linked_windows.h"

#include "documents/act_item.h"
#include "refdata/catalogue/model_chooser.h"
#include "refdata/catalogue/parts_selection.h"
#include "valuation/calculation/calculation_card.h"

std::optional<__MOD_MOD> ChooseActModel(qint64, QWidget* parent)
{
    CSelectModelDlg dialog(parent); // it opens with nothing chosen, whatever the act holds
    // An accepted dialog without a chosen model counts as cancelled.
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

void OpenNewCalculation(CAktCardItem& act, QWidget* parent)
{
    // The ID 0 names no calculation; the act is passed instead.
    OpenConclCard(parent, 0, Opening::Modal, &act);
}
