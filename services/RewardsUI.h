#pragma once
// The panel of timed-reward buttons in the workshop. It makes its buttons from templates the
// first time a rewarded advert is ready once the tutorial's first chapter is passed (the ads
// manager calls Init whenever a rewarded advert has loaded), then updates them every frame and
// keeps each in exactly one of two sets: `available` (offered) and `active` (running).
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/World.h"
#include "services/RewardsUIBase.h"
#include "services/UpgradeTiers.h"

namespace Racer {

class Reward;

class RewardsUI : public RewardsUIBase {
public:
    // The reward buttons, scene data. Each builds a root object carrying a Reward.
    std::vector<Platform::Template> rewards;
    // In the order the rewards went in.
    std::vector<Platform::Ref<Reward>> available, active;
    bool initialized = false;
    bool tutorialStarted = false;

    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        if (rewards.empty()) check.Require("rewards", Platform::Template());
        for (const auto& t : rewards) check.Require("rewards", t);
    }

    // Makes the buttons, once, when the tutorial's Basics are passed and an advert is ready.
    void Init() override;
    void Activate(Reward& r) override;
    void Deactivate(Reward& r) override;
    // A listener of the car's upgrade event: the rewards chapter of the tutorial may begin
    // once every mount holds a part above tier 3.
    void BeginTutorialChapter(const UpgradeTiers& upgrader);

    void Awake() override;
    void Update() override;
};

}  // namespace Racer
