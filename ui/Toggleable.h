#pragma once
// Cycles through `count` positions, kept as a fraction in the preference store under
// "Settings." + the object's name.
#include <string>

#include "platform/runtime/Behaviour.h"

namespace Racer {

class Toggleable : public Platform::Behaviour {
public:
    int count = 1;
    int index = 0;

    std::string key() const;
    float value() const;

    void Awake() override;
    virtual void Toggle();
    void Reset();

protected:
    Toggleable() = default;
    // At least one position; a bad count from the scene data is logged and read as 1.
    int positions() const;
};

}  // namespace Racer
