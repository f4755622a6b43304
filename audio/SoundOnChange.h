#pragma once
// Sounds a moment that a component shows in its state rather than announces: each frame it
// reads a value and, when the value differs from the last frame's, hands both to `play`.
// The first reading only sets the start. For the scenes to attach where no event exists,
// e.g. the lucky wheel's multiplier (a tick per zone) or the race's status (the jingle).
#include <functional>
#include <optional>

#include "platform/runtime/Behaviour.h"

namespace Racer {

class SoundOnChange : public Platform::Behaviour {
public:
    std::function<int()> read;
    std::function<void(int from, int to)> play;

    // Reads once; true when the value changed and `play` ran.
    bool Poll();
    void OnEnable() override { last_.reset(); }
    void LateUpdate() override { Poll(); }

private:
    std::optional<int> last_;
};

}  // namespace Racer
