#pragma once

// The look of both programs. There is no application-wide style sheet, so palettes work as usual.

#include <QColor>

class QPainter;
class QPalette;
class QRect;
class QWidget;

namespace skin {

inline constexpr QColor kMissing(250, 170, 170);  ///< a required field that is empty
inline constexpr QColor kReadOnly(234, 242, 253); ///< a field that cannot be changed
inline constexpr QColor kHeading(21, 66, 139);
inline constexpr QColor kCaption(84, 113, 158); ///< explanations beside a heading
inline constexpr QColor kBorder(160, 184, 216);
inline constexpr QColor kBackdropTop(226, 236, 249);
inline constexpr QColor kBackdropBottom(178, 202, 234);

// The ribbon, which paints itself in these.
inline constexpr QColor kRibbon(196, 217, 243);        ///< behind the row of tabs
inline constexpr QColor kRibbonPageTop(246, 250, 255); ///< also the chosen tab
inline constexpr QColor kRibbonPageBottom(223, 234, 249);
inline constexpr QColor kRibbonPageEdge(143, 171, 209);
inline constexpr QColor kRibbonTabHover(220, 233, 250);
inline constexpr QColor kRibbonGroupEdge(176, 198, 228);
inline constexpr QColor kRibbonButtonText(21, 48, 94);
inline constexpr QColor kRibbonButtonDisabled(132, 145, 163);
inline constexpr QColor kRibbonButtonHot(255, 241, 196);
inline constexpr QColor kRibbonButtonHotEdge(230, 197, 108);
inline constexpr QColor kRibbonButtonDown(255, 220, 138);
inline constexpr QColor kRibbonButtonDownEdge(208, 160, 64);

} // namespace skin

/// Style, palette, font, icon theme and Qt's own Russian texts. Call it before the first window is made.
///
/// The skin owns the palettes of edits, spin boxes and combo boxes: it colours them when they are read-only,
/// disabled or missing.
void applySkin();

/// Sets the field's dynamic property `missing`, which the skin shows as `skin::kMissing`.
void markMissing(QWidget& field, bool missing);

QString helpStyleSheet();

/// The dotted frame within a control that has the keyboard's focus, as on a button.
void drawFocusMark(QPainter& painter, const QRect& rect, const QPalette& palette);
