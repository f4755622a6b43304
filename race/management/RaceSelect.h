#pragma once
// Everything about a race that happens in the workshop: the race button opens the search, an
// opponent is named and stands beside the player's car, the versus panel compares both cars,
// accepting fills the race record and opens the race; when the race scene returns, the result
// is consumed: the cooldown starts, the tutorial moves on, a win levels up, the reward is paid,
// the rating prompt may follow, and the game is saved.
#include "economy/Car.h"
#include "economy/Income.h"
#include "merge/UpgradeSystem.h"
#include "platform/math/Types.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/World.h"
#include "race/management/Cooldown.h"
#include "race/management/Opponent.h"
#include "race/management/RaceDiscovery.h"
#include "race/management/RaceMatch.h"
#include "race/simulation/Follower.h"
#include "save/SaveSystem.h"
#include "services/RatePrompt.h"
#include "ui/Appear.h"
#include "ui/TapButton.h"
#include "ui/TouchProvider.h"
#include "utility/scheduling/State.h"
#include "utility/scheduling/Task.h"
#include "world/EnvironmentManager.h"

namespace Racer {

class RaceSelect : public Platform::Behaviour {
public:
    static constexpr const char* sensitivityKey = "Settings.Sensitivity";
    static constexpr float raceSensitivity = 0.28f;
    static constexpr float searchTime = 1.5f;  // plus up to a second at random

    // ---- scene references
    Platform::Template opponentPrefab;
    Platform::Ref<Car> car;
    Platform::Ref<UpgradeSystem> upgrader;  // the player's car's mounts
    Platform::Ref<Racer::Income> income;
    Platform::Ref<TapButton> raceButton;
    Platform::Ref<Cooldown> raceCooldown;
    Platform::Ref<EnvironmentManager> envMgr;
    Platform::Ref<SaveSystem> saver;
    Platform::Ref<RatePrompt> rateUs;
    Platform::Ref<Appear> buttonAppear;
    Platform::Ref<Follower> dolly;
    Platform::Vector3 boostOffset{0, 0, 0}, boostOffsetLookAt{0, 0, 0};
    Platform::Ref<RaceDiscovery> discovery;
    Platform::Ref<RaceMatch> match;
    Platform::Ref<TouchProvider> touchManager;

    // ---- state
    Utility::State state;
    Platform::Ref<Racer::Opponent> opponent;
    bool retryUsed = false;
    float dp = 0;
    bool preparing = false;

    void Discover();
    void PrepareRace();
    void ExitRace();
    void CheckAvailability(UpgradeSystem& upgrades);
    void AddOpponent(const User& user);

    bool matching() const { return state.ToString() == "MatchState"; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void RequiredReferences(Platform::ReferenceCheck& check) const override;

private:
    void MatchStep();
    // The pictures of both cars on the versus panel are drawn only while it is open.
    void ShowSnapshots(bool on);
    void MatchState(Utility::Step step);
    void EndState(Utility::Step step);
    Utility::Scheduling::Task search_;
};

}  // namespace Racer
