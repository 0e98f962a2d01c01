#pragma once

/// The price list of materials, in the default currency, as a window of the main frame.
void ShowCostMatsDlg();
