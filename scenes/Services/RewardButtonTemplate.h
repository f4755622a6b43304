#pragma once
// The template of a timed-reward button: a raised round face with the reward's icon, the
// draining ring around it, the advert badge in its corner and a caption below.
#include <string>

#include "platform/math/Types.h"
#include "platform/runtime/World.h"

namespace Racer {

namespace Scenes::Services {

enum class RewardKind { DoubleIncome, AutoTap };

// `pos`: where the button sits in the panel.
Platform::Template RewardButtonTemplate(RewardKind kind, Platform::Vector2 pos);

}  // namespace Scenes::Services

}  // namespace Racer
