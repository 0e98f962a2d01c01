/*
 * Maps slider positions to zoom percentages and back along two straight lines that meet at the
 * middle, 500, so each half has its own scale: position 250 gives 55%, 750 gives 300%.
 */
#include "editor/view/zoom.h"

#include "editor/app/measurements.h"

#include <algorithm>

namespace editor::zoom {

namespace {

constexpr int kMiddle = kSliderEnd / 2;
/// Dragged anywhere strictly between these, the slider gives 100%.
constexpr int kSnapBelow = 90;
constexpr int kSnapAbove = 150;

} // namespace

int ofSliderPosition(int position)
{
    if (position <= kMiddle)
        return kMinimum + mulDiv(position, kStandard - kMinimum, kMiddle);
    return kStandard + mulDiv(position - kMiddle, kMaximum - kStandard, kMiddle);
}

int sliderPosition(int zoom)
{
    if (zoom < kStandard)
        return mulDiv(zoom - kMinimum, kMiddle, kStandard - kMinimum);
    return kMiddle + mulDiv(zoom - kStandard, kMiddle, kMaximum - kStandard);
}

int tracked(int position)
{
    // Position 550 converts to 140% and snaps to 100%; 600 converts to 180%, outside the range,
    // and is kept.
    const int zoom = ofSliderPosition(position);
    return zoom > kSnapBelow && zoom < kSnapAbove ? kStandard : zoom;
}

int out(int zoom)
{
    return std::max(kMinimum, zoom / kStep * kStep - kStep);
}

int in(int zoom)
{
    return std::min(kMaximum, zoom / kStep * kStep + kStep);
}

int clamped(int zoom)
{
    return std::clamp(zoom, kMinimum, kMaximum);
}

} // namespace editor::zoom
