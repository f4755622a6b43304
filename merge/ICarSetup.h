#pragma once
// What the car builder needs of a race car: the mounted engine and wheels handed over, then the
// race statistics. The race car implements it; the builder finds it on its own object.
namespace Racer {

class Part;

class ICarSetup {
public:
    virtual ~ICarSetup() = default;
    // Offered the mounted engine part; the car keeps it when it is an engine it can drive with.
    virtual void TakeEngine(Part& part) = 0;
    // Offered the mounted wheels part; kept when it is a wheels part the car can roll on.
    virtual void TakeWheels(Part& part) = 0;
    virtual void Setup(float maxSpeed, float handling, float constitution) = 0;
};

}  // namespace Racer
