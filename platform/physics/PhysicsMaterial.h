#pragma once
// Surface response of a collider: friction and bounciness, and how two surfaces combine.
#include <memory>
#include <string>

namespace Platform {

class PhysicsMaterial {
public:
    // How the values of two touching surfaces combine. When the two differ, the one
    // later in this list wins (Maximum over Multiply over Minimum over Average).
    enum class Combine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

    std::string name;
    float dynamicFriction = 0.6f;  // while sliding
    float staticFriction = 0.6f;   // to start sliding
    float bounciness = 0;          // 0 no bounce, 1 keeps the whole speed
    Combine frictionCombine = Combine::Average;
    Combine bounceCombine = Combine::Average;

    PhysicsMaterial() = default;
    explicit PhysicsMaterial(std::string n) : name(std::move(n)) {}

    static float CombineValues(float a, Combine ca, float b, Combine cb);
};

using PhysicsMaterialPtr = std::shared_ptr<PhysicsMaterial>;

}  // namespace Platform
