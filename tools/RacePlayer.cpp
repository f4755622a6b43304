#include "tools/RacePlayer.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"
#include "race/management/Cooldown.h"
#include "race/management/EndPanel.h"
#include "race/management/RaceMatch.h"
#include "race/management/RaceSelect.h"
#include "race/management/RaceSystem.h"
#include "services/RateManager.h"
#include "tools/AutoPlayer.h"

namespace Racer {

namespace {
constexpr int kSettle = 10;  // frames between gestures
Platform::Vector2 Centre(Platform::UI::RectTransform& r) {
    return r.WorldBounds().center();
}
bool Pressable(TapButton* b) {
    return b && b->gameObject().activeInHierarchy() && b->isPressable() && b->transform().localScale.y > 0.9f;
}
}  // namespace

std::string RacePlayer::Report() const {
    return "\"races\": " + std::to_string(races) + ", \"won\": " + std::to_string(won) +
           ", \"lost\": " + std::to_string(lost);
}

void RacePlayer::Tap(Platform::Vector2 at) {
    const long long f = Platform::Time::frameCount() + 1;
    Platform::Input::Play(Platform::InputScript().Tap(f, at.x, at.y));
    busyUntil_ = f + 1 + kSettle;
}

void RacePlayer::Update() {
    if (Platform::Time::frameCount() < busyUntil_) return;
    Platform::World& world = Platform::World::Current();
    if (world.FindObjectOfType<RaceSystem>())
        Race();
    else
        Workshop();
}

void RacePlayer::Workshop() {
    Platform::World& world = Platform::World::Current();
    // The rating popup holds every touch back until it is answered, and answering it is the
    // workshop player's part, also in the middle of a search or a match.
    if (RateManager* rate = world.FindObjectOfType<RateManager>(); rate && rate->showing()) {
        if (auto* workshop = GetComponent<AutoPlayer>()) workshop->SetEnabled(true);
        return;
    }
    RaceSelect* select = world.FindObjectOfType<RaceSelect>();
    // The workshop player stands back while a race is being found and accepted: its taps on
    // the car and the grid would land on the search and match panels.
    const bool selecting = select && (select->preparing || select->matching() ||
                                      (select->discovery && select->discovery->gameObject().activeSelf()));
    if (auto* workshop = GetComponent<AutoPlayer>()) workshop->SetEnabled(!selecting);
    if (!select || select->preparing) return;
    if (select->matching()) {
        if (RaceMatch* match = select->match.get())
            if (match->accept && match->accept->anchoredPosition.y > 90) Tap(Centre(*match->accept));
        return;
    }
    if (select->discovery && select->discovery->gameObject().activeSelf()) return;
    if (Cooldown* c = select->raceCooldown.get(); c && c->counting()) return;
    TapButton* button = select->raceButton.get();
    if (Pressable(button)) Tap(Centre(*button->GetComponent<Platform::UI::RectTransform>()));
}

void RacePlayer::Race() {
    Platform::World& world = Platform::World::Current();
    RaceSystem* race = world.FindObjectOfType<RaceSystem>();
    const Platform::Vector2 screen = Platform::Screen::size();
    const long long f = Platform::Time::frameCount() + 1;
    if (race->racing()) {
        RaceCar* car = race->me.get();
        if (!holding_) {
            finger_ = {screen.x / 2, screen.y * 0.35f};
            Platform::Input::Play(Platform::InputScript().Press(f, finger_.x, finger_.y));
            holding_ = true;
            return;
        }
        // Steer towards the middle of the road: the finger moves the way the car should go.
        if (car) {
            const Platform::CurveSample& s = car->TrackSample();
            const Platform::Vector3 off = car->transform().position() - s.location;
            const float side = off.x * s.binormal.x + off.z * s.binormal.z;  // > 0: towards the binormal
            finger_.x = std::clamp(finger_.x + side * 2.0f, 0.0f, screen.x);
        }
        Platform::Input::Play(Platform::InputScript().Move(f, finger_.x, finger_.y));
        return;
    }
    if (holding_) {
        Platform::Input::Play(Platform::InputScript().Release(f, finger_.x, finger_.y));
        holding_ = false;
        busyUntil_ = f + kSettle;
        return;
    }
    if (!race->won() && !race->lost()) return;
    if (counted_.get() != race) {
        counted_ = race;
        ++races;
        (race->won() ? won : lost) += 1;
    }
    EndPanel* panel = race->result.get();
    if (!panel) return;
    // Every other win is claimed through the advert; a loss and the rest leave plainly.
    if (watchAdverts && race->won() && won % 2 == 0 && Pressable(panel->rewardButton.get())) {
        Tap(Centre(*panel->rewardButton->GetComponent<Platform::UI::RectTransform>()));
        return;
    }
    if (Pressable(panel->Button())) Tap(Centre(*panel->Button()->GetComponent<Platform::UI::RectTransform>()));
}

}  // namespace Racer
