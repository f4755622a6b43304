#pragma once
// The race's heads-up display: the progress header with the opponent's blip and the rank
// badge, the speedometer, the nitro button with its stock and bar, the forfeit button, the red
// damage flash, the slow-motion overlay and the driving instructions.
namespace Platform {
class GameObject;
class Transform;
namespace UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace UI
}  // namespace Platform

namespace Racer {
class BoosterTracker;
class DamageScreen;
class JoystickUI;
class QuestionBox;
class RaceHeader;
class TapButton;
class speedOMeter;
}  // namespace Racer

namespace Racer::Scenes {

struct RaceHud {
    Platform::GameObject* canvas = nullptr;
    RaceHeader* header = nullptr;
    speedOMeter* meter = nullptr;
    BoosterTracker* boosters = nullptr;
    TapButton* nitroButton = nullptr;
    TapButton* forfeitButton = nullptr;
    DamageScreen* damage = nullptr;
    Platform::GameObject* bottom = nullptr;
    Platform::UI::Image* pauseOverlay = nullptr;
    Platform::UI::CanvasGroup* instructions = nullptr;
    Platform::UI::Text* hint = nullptr;  // the instructions' line
    Platform::UI::Text* keys = nullptr;  // and the driving keys' lines under it
};

RaceHud BuildRaceHud();
// "Quit the race?" with yes and no, over everything else on `canvas` (built last for that).
QuestionBox* BuildQuitQuestion(Platform::Transform& canvas);

// The on-screen joystick's ring and knob, hidden until a finger comes down, over the display.
JoystickUI* BuildJoystickRing(Platform::Transform& canvas);

}  // namespace Racer::Scenes
