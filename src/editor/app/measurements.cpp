/*
 * Turns typed lengths into whole twips and back through kUnits, with kCurrentUnit standing in when
 * the text names no unit. Formatting rounds, so a trip there and back can shift a length: 1701
 * twips show as "2,99 см", which reads as 1698.
 */
#include "editor/app/measurements.h"

#include "common/numbers.h"

#include <cmath>

namespace editor {

std::optional<int> ParseMeasurement(const QString& text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i - start;
    };
    qsizetype count = digits();
    if (i < text.size() && text[i] == DecimalSeparator) {
        ++i;
        count += digits();
    }
    // Digits on either side of the separator are enough: ",5" and "5," pass, while "-" or ","
    // alone gives none.
    if (count == 0)
        return std::nullopt;
    QString number = text.left(i);
    number.replace(DecimalSeparator, u'.');
    const auto value = static_cast<float>(number.toDouble());

    const QString rest = text.mid(i).trimmed();
    const UnitInfo* unit = &kUnits[kCurrentUnit];
    if (!rest.isEmpty()) {
        const auto found = std::ranges::find_if(kUnits, [&](const UnitInfo& candidate) {
            return rest.compare(QString::fromUtf8(candidate.abbreviation), Qt::CaseInsensitive) == 0;
        });
        if (found == kUnits.end())
            return std::nullopt;
        unit = &*found;
    }
    // "2,5 см" arrives here as 2.5 and 568 and gives 1420.
    return static_cast<int>(std::lround(static_cast<double>(value) * unit->twipsPerUnit));
}

QString FormatMeasurement(int twips, int decimals)
{
    const UnitInfo& unit = kUnits[kCurrentUnit];
    return FormatNumber(static_cast<double>(twips) / unit.twipsPerUnit, decimals, NumberFormat::TrimZeros) +
           (unit.blankBefore ? " " : "") + QString::fromUtf8(unit.abbreviation);
}

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is formed in double, since it could overflow an int; -5 * 1 / 2 gives -3.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

} // namespace editor
