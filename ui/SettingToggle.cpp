/*
 * Every change goes through SetIsOn, including the stored value Awake reads, so picture, store and
 * listeners stay in step.
 */
#include "ui/SettingToggle.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsRange.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Racer {

std::string SettingToggle::key() const {
    return "Settings." + gameObject().name;
}

void SettingToggle::SetIsOn(bool value) {
    active = value;
    // The indicator marks the off position.
    if (auto* i = indicator.get()) i->SetEnabled(!value);
    Platform::PlayerPrefs::SetInt(key(), value ? 1 : 0);
    OnChange.Invoke();
}

void SettingToggle::Awake() {
    // Writes the value straight back, so the key exists after creation even when the default was
    // used.
    SetIsOn(Platform::PrefsRange::Int(key(), 0, 1, startsOn ? 1 : 0) == 1);
}

bool SettingToggle::Await(Platform::Vector2 p, TouchEvent e) {
    if (e != TouchEvent::Release || !Hits(p)) return false;
    Toggle();
    return true;
}

void SettingToggle::Toggle() {
    SetIsOn(!active);
    Platform::Transform& t = transform();
    // Ends a punch still running, so quick toggles don't start from a half-shrunk scale.
    Platform::Tweens::Complete(&t);
    Platform::Tweens::PunchScale(t, Platform::Vector3(-0.2f, -0.2f, -0.2f), 0.2f, 4, 0.5f);
}

}  // namespace Racer
