#pragma once
// The idle car: the car and its driver on the root, the body frame that leans and bobs, and a
// mount per kind (engine, wheels, body) holding the model of its tier.
#include <array>

namespace Racer {
class Car;
class Driver;
class Mount;
}  // namespace Racer

namespace Racer::Scenes {

struct IdleCar {
    Car* car = nullptr;
    Driver* driver = nullptr;
    std::array<Mount*, 3> mounts{};
};

IdleCar BuildIdleCar();

}  // namespace Racer::Scenes
