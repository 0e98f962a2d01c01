#pragma once

// Lengths as the ruler and the paragraph boxes show them. The editor works in centimetres, which count 568
// twips, so that the ruler's marks fall on whole twips.

#include <QString>

#include <array>
#include <optional>

namespace editor {

struct UnitInfo {
    int twipsPerUnit;
    int smallDivision; ///< twips between the ruler's short ticks
    int mediumDivision;
    int largeDivision; ///< twips between the numbers
    int minimumMove;   ///< a dragged mark snaps to multiples of this
    const char* abbreviation;
    bool blankBefore; ///< "2,5 см" but 2,5"
};

inline constexpr std::array<UnitInfo, 7> kUnits{{
    {1440, 180, 720, 1440, 90, "\"", false},
    {568, 142, 284, 568, 142, "см", true},
    {20, 120, 720, 720, 100, "пт", true},
    {240, 240, 1440, 1440, 120, "pi", true},
    {1440, 180, 720, 1440, 90, "in", false},
    {1440, 180, 720, 1440, 90, "inch", false},
    {1440, 180, 720, 1440, 90, "inches", false},
}};

inline constexpr int kCentimetres = 1;
inline constexpr int kPoints = 2;
/// The unit of the editor; it does not change.
inline constexpr int kCurrentUnit = kCentimetres;

/// "12,5 см", "2in" or "3": a number with a decimal comma, then blanks and an abbreviation of any unit in any
/// case, or nothing for the current unit. None for an empty text or an unknown unit.
std::optional<int> ParseMeasurement(const QString& text);
/// "2,99 см" for 1701 twips with two decimals; trailing zeros are left out.
QString FormatMeasurement(int twips, int decimals);

/// Windows' MulDiv: a * b / c rounded half away from zero.
int mulDiv(int a, int b, int c);

} // namespace editor
