#pragma once
// An on/off switch stored as the int 1 or 0 under "Settings." + the object's name. It toggles
// on a release over it. Its creation step replaces the touch area's, so the dispatcher finds
// it only when it collects the areas present at its start. `OnChange` tells the setting's owner
// each time the switch is set, the read on creation included, once the value is stored.
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "ui/TouchReceiver.h"

namespace Racer {

class SettingToggle : public TouchReceiver {
public:
    Platform::Ref<Platform::UI::Image> icon, indicator;
    bool active = false;
    // The position read when nothing is stored: off, except for a switch of a setting that
    // starts on (the sound), whose key a new game's wiped store no longer holds.
    bool startsOn = false;
    Platform::Event<> OnChange;

    bool isOn() const { return active; }
    void SetIsOn(bool value);
    std::string key() const;

    void Awake() override;
    bool Await(Platform::Vector2 touchPoint, TouchEvent touchEvent) override;
    void Toggle();
};

}  // namespace Racer
