#pragma once
// An on/off switch stored as the int 1 or 0 under "Settings." + the object's name. It toggles
// on a release over it. Its creation step replaces the touch area's, so the dispatcher finds
// it only when it collects the areas present at its start.
#include <string>

#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "ui/TouchReceiver.h"

namespace Racer {

class SettingToggle : public TouchReceiver {
public:
    Platform::Ref<Platform::UI::Image> icon, indicator;
    bool active = false;

    bool isOn() const { return active; }
    void SetIsOn(bool value);
    std::string key() const;

    void Awake() override;
    bool Await(Platform::Vector2 touchPoint, TouchEvent touchEvent) override;
    void Toggle();
};

}  // namespace Racer
