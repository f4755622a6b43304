#pragma once
// A development tool: the Space key, or three taps each within half a second of the one before,
// reload the first scene of the build. Debug builds only (it sits under a DebugElement): in the
// workshop a player taps the car quickly on purpose.
#include "platform/runtime/Behaviour.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class Reloader : public Platform::Behaviour {
public:
    // How long a tap keeps the run of taps open for the next one.
    static constexpr float tapWindow = 0.5f;

    int requiredTapCount = 3;
    Utility::Scheduling::TimedBool justTapped;

    int taps() const { return _taps; }

    void Awake() override;
    void Update() override;

private:
    int _taps = 0;
};

}  // namespace Racer
