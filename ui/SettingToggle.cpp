#include "ui/SettingToggle.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/tween/Tweens.h"

std::string SettingToggle::key() const {
    return "Settings." + gameObject().name;
}

void SettingToggle::SetIsOn(bool value) {
    active = value;
    if (auto* i = indicator.get()) i->SetEnabled(!value);
    Engine::PlayerPrefs::SetInt(key(), value ? 1 : 0);
}

void SettingToggle::Awake() {
    SetIsOn(Engine::PlayerPrefs::GetInt(key(), 0) == 1);
}

bool SettingToggle::Await(Engine::Vector2 p, TouchEvent e) {
    if (e != TouchEvent::Release || !hitBox.Contains(p)) return false;
    Toggle();
    return true;
}

void SettingToggle::Toggle() {
    SetIsOn(!active);
    Engine::Transform& t = transform();
    Engine::Tweens::Complete(&t);
    Engine::Tweens::PunchScale(t, Engine::Vector3(-0.2f, -0.2f, -0.2f), 0.2f, 4, 0.5f);
}
