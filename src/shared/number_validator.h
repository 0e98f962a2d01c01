#pragma once

#include "common/numbers.h"

#include <QValidator>

class QLineEdit;

/// Lets only a number be typed into its line edit, with no more decimals than the field keeps. A period
/// becomes the decimal comma: left alone it would end the number, and "12.5" would be read as 12. A keystroke
/// that is refused says why in a tooltip at the field. Text pasted or dropped in one piece may carry group
/// separators as other programs write them ("1.234,56", "1,234.56"), and is read as the number it means.
class NumberValidator final : public QValidator {
public:
    explicit NumberValidator(QLineEdit* edit, int decimals = kAllDecimals);
    State validate(QString& text, int& position) const override;

private:
    State refuse(const QString& why) const;

    QLineEdit& m_edit;
    int m_decimals;
    QString m_shown; ///< the edit's text before the change that is validated
};
