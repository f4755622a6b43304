#pragma once
// The idle car: the car and its driver on the root, the body frame that leans and bobs, and a
// mount per kind (engine, wheels, body) holding the running part of its tier: the wheels turn
// with the car's speed, the engine's exhaust grows with its boost, and mounting wheels suspends
// the car at their radius.
#include <array>

namespace Racer {
class Car;
class Driver;
class Mount;
}  // namespace Racer

namespace Racer::Scenes {

// How far the engine and body models sit below the frame: on wheels of radius 0.35 (root at 0.35,
// elevation 0.02) they stand as modelled, on bigger wheels they ride higher.
inline constexpr float kBodyDrop = 0.36f;

struct IdleCar {
    Car* car = nullptr;
    Driver* driver = nullptr;
    std::array<Mount*, 3> mounts{};
};

IdleCar BuildIdleCar();

}  // namespace Racer::Scenes
