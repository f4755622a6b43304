#pragma once
// A wheels part: spins its wheels with the car's speed, steers the front pivots and fits the
// car's body to the wheel size when mounted.
#include <array>

#include "merge/Part.h"
#include "race/simulation/WheelSetup.h"

namespace Racer {

class WheelManager : public Part {
public:
    WheelSetup wheelSetup;
    float frontRadius = 0.325f;
    float rearRadius = 0.325f;

    // Front wheels get frontRadius, rear wheels rearRadius.
    void Awake() override;
    // The car fits its body to the radii.
    void OnApply(Vehicle* v) override;
    // Spins the wheels by the car's speed this frame.
    void Run(Vehicle* v) override;
    // Steers the front pivots towards `amount` degrees (held within 60).
    void Turn(float amount);

    std::array<Wheel*, 4> All() const { return wheelSetup.All(); }
    std::array<Wheel*, 2> Front() const { return {wheelSetup.frontLeft.get(), wheelSetup.frontRight.get()}; }
    std::array<Wheel*, 2> Back() const { return {wheelSetup.rearLeft.get(), wheelSetup.rearRight.get()}; }

    // The spin of one frame, in degrees.
    static float SpinAngle(float dt, float speed, float displacementZ, float frontRadius, float rearRadius);
};

}  // namespace Racer
