#pragma once
// The opponent's car beside the player's in the workshop, with its name above it.
#include "merge/UpgradeSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "world/UserDB.h"

namespace Racer {

class Opponent : public Platform::Behaviour {
public:
    Platform::Ref<UpgradeSystem> car;
    // The name over the car; the flag is shown on the versus panel (the world has no picture
    // objects to carry it over the car).
    Platform::Ref<Platform::TextMesh> nameLabel;
    User user;

    void AttachUser(const User& u);
    // Repaints the car's paint job, if it has one.
    void Prepare();
    void Start() override { Prepare(); }
};

}  // namespace Racer
