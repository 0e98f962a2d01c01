#pragma once

// The report field catalogue: every value that a report template can show. A template names a field by its
// number alone, "[290]"; the full code adds the kind, which groups fields and gives sub-fields captions.

#include <QString>

#include <span>

inline constexpr int kFieldNumberMask = 0x3FF;

/// At most one of these stands above the number.
enum class FieldKind : int {
    Single = 0,
    Person = 0x400,
    Currency = 0x800,
    Works = 0x1000,
    Parts = 0x2000,
    Materials = 0x4000,
    RegDocument = 0x8000, ///< registration certificate or vehicle passport
    WearAmount = 0x10000, ///< with and without wear, in figures and in words
    EnginePower = 0x20000,
    Contract = 0x40000,
    Address = 0x80000,
    Damages = 0x100000,
    LossOfValue = 0x200000,
    AmountInWords = 0x800000,
    Date = 0x1000000, ///< in three formats
    SalvageValue = 0x2000000,
};

constexpr int fieldCode(FieldKind kind, int number)
{
    return static_cast<int>(kind) | number;
}
constexpr int fieldNumber(int code)
{
    return code & kFieldNumberMask;
}
constexpr FieldKind fieldKind(int code)
{
    return static_cast<FieldKind>(code & ~kFieldNumberMask);
}

/// The list of records over which a table row that holds the field is repeated.
enum class TableKind {
    None = 0, ///< a single value
    ReplaceWorks = 1,
    RepairWorks = 2,
    RemovalWorks = 3,
    ControlWorks = 4,
    PaintWorks = 5,
    Parts = 6,
    Materials = 7,
    Damages = 8,
    Photos = 9,
    Analogues = 10,
    AllWorks = 11,
    SalvageItems = 12,
};

/// The TYPE of a report template.
enum class ReportType { Act = 0, Calculation = 1, Contract = 2 };

/// "Номер строки": the position of the record, in any table row.
inline constexpr int kRowNumberField = 1;
/// "Фотографии": in a table row one photograph a marker, anywhere else all of them.
inline constexpr int kAllPhotosField = 680;

/// Empty when the code has none; a number without its kind has none.
QString GetFieldCaption(int code);
/// Of a field number, never of a full code. Numbers 0 to 9 count as replacement works.
TableKind GetFieldTableKind(int number);
/// A folder of fields: its sub-fields are those of the next nine numbers that have a caption.
bool isFieldGroup(int code);

/// The full codes that a template of the type may hold, in the order in which the editor offers them.
std::span<const int> ReportFieldLists(ReportType type);
