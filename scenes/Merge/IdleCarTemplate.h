#pragma once
// The idle car: the car and its driver on the root, the body frame that leans and bobs, and a
// mount per kind (engine, wheels, body) holding the running part of its tier: the wheels turn
// with the car's speed, the engine's exhaust grows with its boost, and mounting wheels suspends
// the car at their radius.
#include <array>

#include "merge/UpgradeType.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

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

// The object of a workshop car's mount of `kind`, placed for the running parts: the wheels hang
// from the car's root with their axles at its height (the root rides at the wheels' radius once
// they are on), the engine and the body ride on the frame, dropped by kBodyDrop.
Platform::GameObject* MountObject(const char* name, UpgradeType kind, Platform::Transform& root,
                                  Platform::Transform& frame);

}  // namespace Racer::Scenes
