/*
 * Steps an index round a fixed number of positions and stores it as index / count on each Toggle,
 * to be read back in Awake.
 */
#include "ui/Toggleable.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsRange.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "utility/math/FloatExtensions.h"

namespace Racer {

std::string Toggleable::key() const {
    return "Settings." + gameObject().name;
}

int Toggleable::positions() const {
    if (count >= 1) return count;
    Platform::Log::Error("Toggle " + gameObject().name + " has count " + std::to_string(count) + "; using 1", this);
    return 1;
}

float Toggleable::value() const {
    return static_cast<float>(index) / static_cast<float>(positions());
}

void Toggleable::Awake() {
    const int n = positions();
    const float stored = Platform::PrefsRange::Float(key(), 0, 1, value());
    // With 4 positions, index 3 is stored as 0.75 and comes back as 3; a stored 1 gives 4, which
    // wraps to 0.
    index = Utility::Math::Round(stored * static_cast<float>(n));
    // A fraction from an older count, or a hand-edited one, must still name a position.
    index = ((index % n) + n) % n;
}

void Toggleable::Toggle() {
    const int n = positions();
    index = (index + 1) % n;
    // The remainder keeps the sign: index -3 of 4 gives -2, then 2.
    if (index < 0) index += n;
    Platform::PlayerPrefs::SetFloat(key(), value());
}

// Only the stored fraction goes; index keeps its current position.
void Toggleable::Reset() {
    Platform::PlayerPrefs::DeleteKey(key());
}

}  // namespace Racer
