#pragma once
// The player's settings beside the sound ones (audio/GameAudio): each stored under its key
// and applied at once.
#include <string>

#include "utility/math/AmountStyle.h"

namespace Racer::Settings {

// How the race car is steered; the race reads it when it builds its input.
enum class Steering { TouchDrag = 0, TapAndHold = 1, Joystick = 2 };
inline constexpr int steeringCount = 3;
inline constexpr const char* steeringKey = "Settings.Steering";     // int, default touch drag
inline constexpr const char* numberFormatKey = "Settings.Numbers";  // int, default suffixes
// The vibration switch is a two-position toggle button of this object name, so its key is
// "Settings.Vibration" (a float: 0 off, 0.5 on) and the driver reads its index.
inline constexpr const char* vibrationObject = "Vibration";

Steering steering();
void SetSteering(Steering s);
const char* SteeringName(Steering s);
// The race start's line on how to drive in that mode.
const char* SteeringHint(Steering s);
// The race start's lines on the driving keys, for a player at a keyboard.
const char* KeysHint();

Utility::Math::AmountStyle::Kind numberFormat();
// Stores the format and makes the current world write amounts that way.
void SetNumberFormat(Utility::Math::AmountStyle::Kind kind);
// Applies the stored settings that are not read on demand (the number format) to the world.
void Apply();

}  // namespace Racer::Settings
