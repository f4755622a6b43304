#pragma once
// The opponent's car beside the player's in the workshop, with its name and flag above it.
#include "merge/UpgradeSystem.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/UserDB.h"

namespace Racer {

class Opponent : public Platform::Behaviour {
public:
    Platform::Ref<UpgradeSystem> car;
    Platform::Ref<Platform::UI::Image> countryIcon;
    Platform::Ref<Platform::UI::Text> nameLabel;
    User user;

    void AttachUser(const User& u);
    // Repaints the car's paint job, if it has one.
    void Prepare();
    void Start() override { Prepare(); }
};

}  // namespace Racer
