#pragma once
// The rating popup: a darkened shade, the card with its question, the five stars and the
// "Later" and "Rate" buttons, all run by a RateManager. The development scene shows it as a
// card among its other panels; the workshop shades the whole screen behind it.
#include "platform/math/Types.h"
#include "platform/runtime/Transform.h"
#include "services/RateManager.h"
#include "services/ServiceSettings.h"

namespace Racer {

namespace Scenes::Services {

struct RatePopupPlacement {
    // Where the card sits in `canvas`.
    Platform::Vector2 anchor{0.5f, 0.5f};
    Platform::Vector2 position{0, 0};
    // The shade around the card's centre; it takes every touch that misses the card.
    Platform::Vector2 shade{1000, 440};
};

RateManager* BuildRatePopup(Platform::Transform& canvas, const ServiceSettings& settings,
                            const RatePopupPlacement& placement = {});

}  // namespace Scenes::Services

}  // namespace Racer
