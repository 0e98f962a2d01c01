#include "shared/number_validator.h"

#include "common/numbers.h"

#include <QRegularExpression>

QValidator::State NumberValidator::validate(QString& text, int&) const
{
    static const QRegularExpression number(R"(^ *[+-]?[0-9 \x{A0}]*(,[0-9 ]*)?$)");
    text.replace('.', DecimalSeparator);
    return number.match(text).hasMatch() ? Acceptable : Invalid;
}
