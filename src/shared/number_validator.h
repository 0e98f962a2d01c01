#pragma once

#include <QValidator>

/// Lets only a number be typed. A period becomes the decimal comma: left alone it would end the number, and
/// "12.5" would be read as 12.
class NumberValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& position) const override;
};
