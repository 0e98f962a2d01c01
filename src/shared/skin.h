#pragma once

// The look of both programs. There is no application-wide style sheet, so palettes work as usual.

#include <QColor>

class QWidget;

namespace skin {

inline constexpr QColor kMissing(250, 170, 170);  ///< a required field that is empty
inline constexpr QColor kReadOnly(234, 242, 253); ///< a field that cannot be changed
inline constexpr QColor kHeading(21, 66, 139);
inline constexpr QColor kCaption(84, 113, 158); ///< explanations beside a heading
inline constexpr QColor kBorder(160, 184, 216);
inline constexpr QColor kBackdropTop(226, 236, 249);
inline constexpr QColor kBackdropBottom(178, 202, 234);

} // namespace skin

/// Style, palette, font, icon theme and Qt's own Russian texts. Call it before the first window is made.
///
/// The skin owns the palettes of edits, spin boxes and combo boxes: it colours them when they are read-only,
/// disabled or missing.
void applySkin();

/// Sets the field's dynamic property `missing`, which the skin shows as `skin::kMissing`.
void markMissing(QWidget& field, bool missing);

QString ribbonStyleSheet();
QString helpStyleSheet();
