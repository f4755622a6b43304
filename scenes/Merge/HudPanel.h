#pragma once
// The workshop's screen panel: the root canvas with the pointer and the touch dispatch, the
// wallet label, the stage and progress labels and the race button. The shop buttons and the
// other panels are added below `root` by their own builders.
namespace Platform {
class Transform;
namespace UI {
class Text;
}
}  // namespace Platform

namespace Racer {
class TapButton;
class TextMoneyLabel;
}  // namespace Racer

namespace Racer::Scenes {

struct Hud {
    Platform::Transform* root = nullptr;
    TextMoneyLabel* wallet = nullptr;
    Platform::UI::Text* stage = nullptr;
    Platform::UI::Text* progress = nullptr;
    TapButton* race = nullptr;
};

Hud BuildHud();

}  // namespace Racer::Scenes
