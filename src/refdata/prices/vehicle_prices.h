#pragma once

/// The price list of new vehicles in their base equipment, as a window of the main frame.
void ShowCostModDlg();
