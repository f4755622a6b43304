#pragma once
// The workshop's screen panel: the root canvas with the pointer and the touch dispatch, the
// wallet label, the stage and progress labels and the race button. The shop buttons and the
// other panels are added below `root` by their own builders.
namespace Platform {
class Transform;
namespace UI {
class Text;
class RectTransform;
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
    // The coin beside the balance, where a reward's coins land.
    Platform::UI::RectTransform* coin = nullptr;
    Platform::UI::Text* stage = nullptr;
    Platform::UI::Text* progress = nullptr;
    TapButton* race = nullptr;
};

Hud BuildHud();

}  // namespace Racer::Scenes
