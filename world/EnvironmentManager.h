#pragma once
// Keeps the player's progression through the places (saved), names the next opponent from it
// and shows the stage on two labels. Every won race is a level; five levels make a stage, and
// each completed stage moves the workshop to the next place of the cycle.
#include <memory>
#include <optional>
#include <vector>

#include "economy/Value.h"
#include "merge/UpgradeStatus.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Text.h"
#include "utility/scheduling/TimedBool.h"
#include "world/Environment.h"
#include "world/Progression.h"
#include "world/UserDB.h"

namespace Racer {

class Treadmill;

class EnvironmentManager : public Platform::Behaviour, public IStorable<std::optional<Progression>> {
public:
    std::shared_ptr<UserDB> users;
    std::vector<EnvironmentPtr> places;
    Platform::Ref<Platform::UI::Text> progressionLabel;
    Platform::Ref<Platform::UI::Text> placeLabel;
    Platform::Ref<Treadmill> treadmill;
    Progression progression;
    EnvironmentPtr currentPlace;

    const EnvironmentPtr& current() const { return currentPlace; }
    int level() const { return progression.level; }
    std::string stageName() const { return currentPlace ? currentPlace->name : std::string(); }
    int stageNumber() const { return progression.count; }

    void GoTo(const EnvironmentPtr& e);
    User GetOpponent() const;
    void LevelUp();
    void StageUp();

    std::optional<Progression> Dump() override { return progression; }
    // None: a new progression at level 1 with a fresh player number.
    void Store(std::optional<Progression> p) override;

    // "<size=16>Stage {0}:</size>\n{1}" for a level and a place name.
    static std::string PlaceText(int level, const std::string& name);

    void Start() override;

private:
    const EnvironmentPtr& PlaceAt(int placeID) const;
    void ShowProgress();
};

}  // namespace Racer
