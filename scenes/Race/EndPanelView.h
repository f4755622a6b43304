#pragma once
// The end panel: a darkening overlay, the title and the reward, the lucky wheel with its five
// zones and needle, and the claim, retry and continue buttons.
namespace Platform {
class Transform;
}
namespace Racer {
class EndPanel;
}

namespace Racer::Scenes {

EndPanel* BuildEndPanel(Platform::Transform& canvas);

}  // namespace Racer::Scenes
