#pragma once

/// The widths, in characters, of text columns that the user types into; see database/schema.sql.
namespace column_width {

inline constexpr int kCode = 20; ///< house fields, VIN, numbers of documents and operations
inline constexpr int kDocumentNumber = 50;
inline constexpr int kName = 128;
inline constexpr int kLongName = 2048;
inline constexpr int kText = 8000;

} // namespace column_width
