#pragma once
// Plays the workshop's music loop while enabled (faded in and out).
#include "platform/runtime/Behaviour.h"

namespace Racer {

class MusicPlayer : public Platform::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Racer
