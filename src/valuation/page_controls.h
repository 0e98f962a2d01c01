#pragma once

// Controls that the pages of acts and calculations share.

class QLineEdit;
class QString;

/// A figure that the page shows and the user cannot type over; a click still selects it for copying.
QLineEdit* readOnlyEdit(const QString& name);
