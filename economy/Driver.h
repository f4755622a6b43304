#pragma once
// Turns screen taps into boosts of the idle car, pays an extra income payout for a tap at most
// once a second, drives the driver figure's animation and counts the taps of the tutorial's
// tapping step.
#include <functional>

#include "economy/Vehicle.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "services/TapDriver.h"
#include "utility/scheduling/TimedBool.h"

namespace Racer {

class Car;
class Income;
class Toggleable;

class Driver : public Platform::Behaviour, public TapDriver {
public:
    // The driver figure's animation parameters ("speed" and "Push"), read by the figure.
    struct Animator {
        float speed = 0;
        bool Push = false;
    };

    Platform::Ref<Car> car;
    Platform::Ref<Income> income;
    Animator animator;
    // State index 1 means vibration on.
    Platform::Ref<Toggleable> vibration;
    bool cheatMode = false;
    float Speed = 0;
    float Boost = 0;
    Utility::Scheduling::TimedBool extraIncome = Utility::Scheduling::For(false, 1);
    int tapCount = 0;

    // The device's vibrator (milliseconds, amplitude); the scene connects it.
    std::function<void(int, float)> vibrate;
    // Up or down one tier on mount 0 (engine), 1 (wheels) or 2 (body), for the debug keys.
    std::function<void(int mount, bool up)> mountCheat;

    Car* GetCar() const { return car.get(); }
    void OnTap(bool automatic) override;
    // "Push" is on exactly when the car has no engine.
    void SetPush(int engineTier);
    void DEBUG_Cheating(bool mode);

    void Update() override;
};

}  // namespace Racer
