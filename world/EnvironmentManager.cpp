/*
 * Advances a saved progression and, when a stage is full, passes the next place to the label, the
 * treadmill and the scene's set-up. LevelUp changes the numbers and calls GoTo for a new place.
 * Store only replaces the state; Start is what shows it, so a progression stored earlier appears
 * then.
 */
#include "world/EnvironmentManager.h"

#include <stdexcept>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "world/EnvironmentElement.h"
#include "world/Treadmill.h"

namespace Racer {

const EnvironmentPtr& EnvironmentManager::PlaceAt(int placeID) const {
    if (places.empty()) throw std::logic_error("EnvironmentManager has no places");
    const int n = static_cast<int>(places.size());
    // The remainder keeps the sign in C++, so n is added and the remainder taken again: with three
    // places, 7 gives 1 and -1 gives 2.
    const int i = ((placeID % n) + n) % n;
    return places[static_cast<size_t>(i)];
}

std::string EnvironmentManager::PlaceText(int level, const std::string& name) {
    // Integer division: level 6 gives 6 / 5 + 1 = stage 2.
    return "<size=16>Stage " + std::to_string(level / Environment::count + 1) + ":</size>\n" + name;
}

void EnvironmentManager::GoTo(const EnvironmentPtr& e) {
    currentPlace = e;
    if (Platform::UI::Text* l = placeLabel.get()) l->text = PlaceText(level(), e ? e->name : std::string());
    if (Treadmill* t = treadmill.get()) t->SetEnvironment(e);
    if (e) e->Setup(Environment::Mode::Merge);
}

User EnvironmentManager::GetOpponent() const {
    User u = users ? users->GetUser(progression.ID + progression.count + 161 * progression.placeID) : User();
    u.status = currentPlace ? currentPlace->Next(level()) : UpgradeStatus::ForLevel(level());
    Platform::Log::Info("Level: " + std::to_string(level()));
    return u;
}

void EnvironmentManager::LevelUp() {
    progression.level += 1;
    progression.count += 1;
    // GoTo builds the stage label from level(), so the level must be raised before this point.
    if (progression.count >= Environment::count) {
        progression.placeID += 1;
        GoTo(PlaceAt(progression.placeID));
        progression.count = 0;
    }
    ShowProgress();
}

void EnvironmentManager::StageUp() {
    // From a count within 0..4 these steps wrap exactly once, so the place index moves on by one
    // and the count ends where it began: 3 goes 4, 0, 1, 2, 3.
    for (int i = 0; i < Environment::count; ++i) LevelUp();
}

void EnvironmentManager::Store(std::optional<Progression> p) {
    // A record out of the game's range (hand-edited or from a broken write) would index
    // nothing sensible; it is treated like a missing one.
    if (p && (p->level < 1 || p->level > Progression::maxProgress || p->count < 0 || p->count >= Environment::count ||
              p->placeID < 0 || p->placeID > Progression::maxProgress)) {
        Platform::Log::Error("Environment: the saved progression (level " + std::to_string(p->level) + ", count " +
                                 std::to_string(p->count) + ", place " + std::to_string(p->placeID) +
                                 ") is out of range; starting a new one",
                             this);
        p.reset();
    }
    progression = p ? *p : Progression(0, 1);
    // Throws when places is empty, so the places must be filled in before a progression is stored.
    currentPlace = PlaceAt(progression.placeID);
}

void EnvironmentManager::ShowProgress() {
    if (Platform::UI::Text* l = progressionLabel.get())
        l->text = std::to_string(progression.count) + "/" + std::to_string(Environment::count);
}

void EnvironmentManager::Start() {
    ShowProgress();
    if (!currentPlace && !places.empty()) currentPlace = PlaceAt(progression.placeID);
    GoTo(currentPlace);
    for (EnvironmentElement* e : gameObject().GetComponentsInChildren<EnvironmentElement>(true)) e->Reset(currentPlace);
}

}  // namespace Racer
