#pragma once
// The rating popup: a darkened card, the panel with its question, the five stars and the
// "Later" and "Rate" buttons, all run by a RateManager.
#include "platform/runtime/Transform.h"
#include "services/RateManager.h"
#include "services/ServiceSettings.h"

namespace Racer {

namespace Scenes::Services {

RateManager* BuildRatePopup(Platform::Transform& canvas, const ServiceSettings& settings);

}  // namespace Scenes::Services

}  // namespace Racer
