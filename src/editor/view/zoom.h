#pragma once

// The zoom of the page in percent, and the status bar's slider, whose middle means 100%.

namespace editor::zoom {

inline constexpr int kMinimum = 10;
inline constexpr int kMaximum = 500;
inline constexpr int kStandard = 100;
inline constexpr int kSliderEnd = 1000;
inline constexpr int kStep = 10;

int ofSliderPosition(int position);
int sliderPosition(int zoom);
/// Dragging the slider: near 100% it is 100%.
int tracked(int position);
/// The buttons beside the slider go to the next multiple of ten.
int out(int zoom);
int in(int zoom);
int clamped(int zoom);

} // namespace editor::zoom
