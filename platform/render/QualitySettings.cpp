/*
 * Turns a render scale setting and a screen size into the clamped scale to draw at, going by pixel
 * count when the setting is not positive.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float QualitySettings::EffectiveRenderScale(int widthPx, int heightPx) {
    return RenderScaleFor(renderScale, widthPx, heightPx);
}

float QualitySettings::RenderScaleFor(float setting, int widthPx, int heightPx) {
    float s = setting;
    if (!(s > 0)) {  // automatic (NaN too)
        const double pixels = static_cast<double>(std::max(widthPx, 1)) * std::max(heightPx, 1);
        // Pixel count grows with the square of the scale, hence the root.
        s = pixels <= kAutoScalePixels ? 1.0f : static_cast<float>(std::sqrt(kAutoScalePixels / pixels));
    }
    return std::clamp(s, kMinRenderScale, 1.0f);
}

}  // namespace Platform
