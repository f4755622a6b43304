/*
 * Keeps the steering and number format choices in the preference store and supplies the steering
 * texts. Steering is read from the store on each call, while the number format is also copied into
 * the current world's AmountStyle by Apply.
 */
#include "settings/Settings.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsRange.h"
#include "platform/runtime/World.h"

namespace Racer::Settings {

using Utility::Math::AmountStyle;

Steering steering() {
    // The upper bound is steeringCount - 1, here 2, so a new enumerator needs that count raised
    // too.
    return Steering(Platform::PrefsRange::Int(steeringKey, 0, steeringCount - 1, int(Steering::TouchDrag)));
}

void SetSteering(Steering s) {
    Platform::PlayerPrefs::SetInt(steeringKey, int(s));
}

const char* SteeringName(Steering s) {
    switch (s) {
        case Steering::TapAndHold:
            return "Tap and hold";
        case Steering::Joystick:
            return "Joystick";
        case Steering::TouchDrag:
            // Leaving the switch here lets a value outside the enum get the touch drag text as
            // well.
            break;
    }
    return "Touch drag";
}

const char* SteeringHint(Steering s) {
    switch (s) {
        case Steering::TapAndHold:
            return "HOLD TO DRIVE, SLIDE SIDEWAYS TO STEER";
        case Steering::Joystick:
            return "PUSH THE STICK TO DRIVE AND STEER";
        case Steering::TouchDrag:
            break;
    }
    return "HOLD TO DRIVE, DRAG LEFT AND RIGHT TO STEER";
}

const char* KeysHint() {
    return "UP OR W DRIVES, LEFT/RIGHT OR A/D STEER\nSPACE BURNS NITRO";
}

AmountStyle::Kind numberFormat() {
    return Platform::PrefsRange::Int(numberFormatKey, 0, 1, 0) == 1 ? AmountStyle::Kind::Scientific
                                                                    : AmountStyle::Kind::Suffixes;
}

void SetNumberFormat(AmountStyle::Kind kind) {
    Platform::PlayerPrefs::SetInt(numberFormatKey, int(kind));
    // Apply reads the format back from the store, so the write must come first.
    Apply();
}

void Apply() {
    if (auto* w = Platform::World::TryCurrent()) w->Get<AmountStyle>().kind = numberFormat();
}

}  // namespace Racer::Settings
