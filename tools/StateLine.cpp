#include "tools/StateLine.h"

#include "economy/Wallet.h"
#include "merge/UpgradeSystem.h"
#include "platform/json/Json.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "race/simulation/RaceCar.h"
#include "save/SaveSystem.h"
#include "tutorial/Tutorial.h"

namespace Racer {

std::string StateLine(Platform::World& world) {
    const auto* car = world.FindObjectOfType<UpgradeSystem>();
    Platform::Json::Value j = Platform::Json::Value::object();
    j["scene"] = world.activeSceneName();
    j["tutorialStep"] = static_cast<int>(Tutorial::Step);
    j["money"] = Platform::Json::ToValue(Wallet::exists() ? Wallet::money() : 0.0f);
    if (car)
        j["tiers"] = {{"engine", car->status.engine}, {"wheels", car->status.wheels}, {"body", car->status.body}};
    else
        j["tiers"] = {{"engine", -1}, {"wheels", -1}, {"body", -1}};
    j["saves"] = SaveSystem::exists() ? SaveSystem::instance()->saves : 0;
    // In a race: the player's car's speed, so a test can see that a touch drives it.
    for (RaceCar* racer : world.FindObjectsOfType<RaceCar>())
        if (racer->gameObject().name == "Me") j["speed"] = racer->Speed;
    return j.dump();
}

}  // namespace Racer
