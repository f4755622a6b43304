/*
 * Plays the workshop without a person, by feeding scripted touches into the platform's input. Once
 * the last gesture and its settling time are over, Update calls Choose, which looks at the world
 * afresh and starts at most one tap or drag, taking the first choice that applies. Dialogs come
 * first, then the tutorial, merging, mounting, rewards, spending and selling, with tapping the car
 * as the last resort. Tap and Drag set the frame marks that hold Update back. Report describes the
 * progress as JSON and falls back on the last workshop state seen when there is no workshop.
 */
#include "tools/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "economy/Income.h"
#include "economy/PassiveIncomePopup.h"
#include "economy/Wallet.h"
#include "merge/Blueprint.h"
#include "merge/CellLock.h"
#include "merge/CostButton.h"
#include "merge/MergeSystem.h"
#include "merge/Recycler.h"
#include "merge/UpgradeDelegate.h"
#include "merge/UpgradeSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "save/SaveSystem.h"
#include "services/Consent.h"
#include "services/DoubleIncomeReward.h"
#include "services/RateManager.h"
#include "services/Reward.h"
#include "services/Stars.h"
#include "services/WorkshopServices.h"
#include "tools/Reloader.h"
#include "tutorial/Tutorial.h"
#include "ui/MobileInput.h"

namespace Racer {

using Platform::Vector2;
using Platform::Vector3;

namespace {

// What the player sees of the workshop this frame.
struct View {
    // A null grid means there is no workshop to play or report on.
    MergeSystem* grid = nullptr;
    UpgradeSystem* car = nullptr;
    CostButton* buy = nullptr;
    CostButton* income = nullptr;
    Recycler* recycler = nullptr;
    PassiveIncomePopup* popup = nullptr;
};

// Nothing is kept between calls, so pointers to objects of an earlier scene are not reused. Both
// purchase buttons are of one type and are told apart by comparing them with the car's own
// references; without a car both stay null.
View Look() {
    View v;
    auto& w = Platform::World::Current();
    v.grid = w.FindObjectOfType<MergeSystem>();
    v.car = w.FindObjectOfType<UpgradeSystem>();
    v.recycler = w.FindObjectOfType<Recycler>();
    v.popup = w.FindObjectOfType<PassiveIncomePopup>();
    for (CostButton* b : w.FindObjectsOfType<CostButton>()) {
        if (v.car && v.car->buyParts.get() == b) v.buy = b;
        if (v.car && v.car->incomeUpgrade.get() == b) v.income = b;
    }
    return v;
}

Vector2 OnScreen(const Platform::Camera& cam, const Vector3& p) {
    const Vector3 s = cam.WorldToScreenPoint(p);
    return {s.x, s.y};
}

Vector2 Centre(Platform::UI::RectTransform& r) {
    return r.WorldBounds().center();
}

// Null for a missing cell, an empty one, or one holding some other kind of item, so callers need a
// single test.
Blueprint* PlanIn(MergeCell* c) {
    return c ? dynamic_cast<Blueprint*>(c->Item()) : nullptr;
}

}  // namespace

// Input is scripted for the next frame. Called in frame 100, it presses in 101 and releases in
// 102, and Update waits until 102 + settle. Every tap moves lastTap_, not just those on the car,
// so any tap delays the next car tap.
void AutoPlayer::Tap(Vector2 at) {
    const long long f = Platform::Time::frameCount() + 1;
    Platform::Input::Play(Platform::InputScript().Tap(f, at.x, at.y));
    gestureStart_ = f;
    busyUntil_ = f + 1 + settle;
    lastTap_ = f;
}

// Called in frame 100, the drag starts in 101 and Update waits until 106 + settle. A larger move
// count must also lengthen busyUntil_, or the next choice would cut into the drag. lastTap_ is
// left alone.
void AutoPlayer::Drag(Vector2 from, Vector2 to) {
    const long long f = Platform::Time::frameCount() + 1;
    constexpr int moves = 4;
    Platform::Input::Play(Platform::InputScript().Drag(f, from, to, moves));
    gestureStart_ = f;
    busyUntil_ = f + moves + 1 + settle;
}

// In the frame that queues a gesture this is still true, because gestureStart_ lies one frame
// ahead; it turns false from there until busyUntil_.
bool AutoPlayer::idle() const {
    const long long now = Platform::Time::frameCount();
    return now >= busyUntil_ || now < gestureStart_;
}

void AutoPlayer::Start() {
    // The scripted player taps the car faster than a developer's reload gesture, and a debug
    // build would take three of those taps for it and throw the session back to the loader.
    if (auto* reloader = Platform::World::Current().FindObjectOfType<Reloader>()) reloader->SetEnabled(false);
}

// The result of Choose is ignored: when no gesture was started busyUntil_ has not moved, and the
// next frame simply tries again.
void AutoPlayer::Update() {
    if (Platform::Time::frameCount() < busyUntil_) return;
    Choose();
}

// True means that a gesture was started or that the rating card is holding play back; false means
// there was nothing to do this frame. The order of the blocks is the order of priority, as each
// returns once it acts.
bool AutoPlayer::Choose() {
    // The consent dialog comes first and holds every other touch back: say yes.
    if (Consent::exists())
        if (Platform::UI::RectTransform* yes = Consent::instance()->acceptButton()) {
            Tap(Centre(*yes));
            return true;
        }
    if (AnswerRating()) return true;
    const View v = Look();
    if (!v.grid || !v.car || !v.grid->isInitialized) return false;
    // Kept on each decision so that Report still has a recent state after the workshop is gone.
    lastWorkshop_ = WorkshopReport();
    Platform::Camera* cam = v.grid->mergeCam.get();
    if (!cam) return false;
    using Lesson = Tutorial::Lesson;
    const Lesson step = Tutorial::Current();

    // An offer of offline income: collect it, twice when an advert is there to watch.
    if (v.popup && v.popup->isOpen()) {
        TapButton* twice = v.popup->collect2x.get();
        if (watchAdverts && twice && twice->isPressable()) {
            // Indexing the component pointer with [0] is the same as dereferencing it.
            Tap(Centre(twice->GetComponent<Platform::UI::RectTransform>()[0]));
            return true;
        }
        if (auto* close = v.popup->closeButton.get()) {
            Tap(Centre(*close));
            return true;
        }
    }

    const std::vector<MergeCell*> cells = v.grid->Cells();
    UpgradeDelegate* drop = v.grid->upgrader.get();
    // The upgrader's position serves both as the drop point for blueprints and as the spot for car
    // taps.
    const Vector2 carPoint = drop ? OnScreen(*cam, drop->transform().position()) : Vector2(0, 0);
    auto at = [&](MergeCell* c) { return OnScreen(*cam, c->transform().position()); };
    auto tapCar = [&] {
        // Too early after the last tap this declines, and a later frame tries again.
        if (Platform::Time::frameCount() - lastTap_ < tapEvery) return false;
        Tap(carPoint);
        return true;
    };

    // The tutorial's own asks.
    if (step == Lesson::TapCar) return tapCar();
    if ((step == Lesson::MountPart || step == Lesson::BuyPairSecond) && drop) {
        // For this lesson any blueprint in an enabled cell will do, with no look at its tier. If
        // there is none, the general choices below go on.
        for (MergeCell* c : cells)
            if (PlanIn(c) && c->enabled() && step == Lesson::MountPart) {
                Drag(at(c), carPoint);
                return true;
            }
    }

    // Merge two equal blueprints (the top tier does not merge).
    for (size_t i = 0; i < cells.size(); ++i) {
        Blueprint* a = PlanIn(cells[i]);
        if (!a || !cells[i]->enabled()) continue;
        // Starting at i + 1 tries each pair once and keeps a blueprint from being matched with
        // itself.
        for (size_t j = i + 1; j < cells.size(); ++j) {
            Blueprint* b = PlanIn(cells[j]);
            if (b && cells[j]->enabled() && a->CanMergeWith(b)) {
                Drag(at(cells[i]), at(cells[j]));
                return true;
            }
        }
    }

    // Mount a part that betters the car or merges with the mounted one.
    if (drop && drop->enabled() && Tutorial::Introduced()) {
        for (MergeCell* c : cells) {
            Blueprint* b = PlanIn(c);
            if (!b || !c->enabled()) continue;
            // With tier 3 mounted, a tier 4 blueprint is better, a tier 3 one merges only if its
            // config allows more than 3, and a tier 2 one stays in its cell.
            const int mounted = v.car->status[b->Type()];
            const bool better = b->Tier() > mounted;
            const bool merges = b->Tier() == mounted && b->config && mounted < b->config->Max();
            if (better || merges) {
                Drag(at(c), carPoint);
                return true;
            }
        }
    }

    // A timed reward on offer (the tutorial's last step asks for the double income): take it.
    if (Tutorial::Introduced())
        for (Reward* r : Platform::World::Current().FindObjectsOfType<Reward>()) {
            TapButton* b = r->button.get();
            // The first double income is free; every other reward is paid with an advert.
            const bool free = Tutorial::Current() == Lesson::TakeDoubleIncome;
            // During the double income lesson only a DoubleIncomeReward passes, with or without
            // adverts. At other times any reward not yet running will do, provided adverts may be
            // watched.
            if (!r->active() && b && b->isPressable() && b->gameObject().activeInHierarchy() &&
                (watchAdverts || free) &&
                (Tutorial::Current() == Lesson::TakeDoubleIncome ? dynamic_cast<DoubleIncomeReward*>(r) != nullptr
                                                                 : true)) {
                Tap(Centre(*b->GetComponent<Platform::UI::RectTransform>()));
                return true;
            }
        }

    auto pressable = [](CostButton* b) { return b && b->isPressable() && b->gameObject().activeInHierarchy(); };
    auto face = [](CostButton* b) {
        // Aims at the button's top part when it has one, otherwise at the whole rectangle.
        return Centre(b->top ? b->top->rectTransform() : *b->GetComponent<Platform::UI::RectTransform>());
    };
    // Income is tried before parts, so when the money would do for either, income gets it.
    if (pressable(v.income)) {
        Tap(face(v.income));
        return true;
    }
    if (pressable(v.buy)) {
        Tap(face(v.buy));
        return true;
    }
    // An advert offered instead of a purchase.
    for (CostButton* b : {v.income, v.buy})
        if (watchAdverts && b && b->adSticker && b->adSticker->gameObject().activeInHierarchy()) {
            // Reached only when neither button can be pressed.
            Tap(Centre(*b->adSticker));
            return true;
        }

    // The front lock, when the money reaches or an advert can open it.
    if (Tutorial::Introduced() && !v.grid->locks.empty())
        if (CellLock* lock = v.grid->locks.front().get()) {
            const Cost& price = lock->cost;
            // The price is compared with the money only when it is in dollars; a price in adverts
            // needs one ready and watchAdverts set.
            const bool affordable = price.unit() == Cost::Unit::Dollars && Wallet::money() >= price.value;
            const bool byAdvert = watchAdverts && price.unit() == Cost::Unit::Ads && WorkshopServices::AdReady();
            if (lock->active && (affordable || byAdvert) && lock->cell) {
                Tap(at(lock->cell.get()));
                return true;
            }
        }

    // A full grid with nothing to merge: sell the weakest blueprint.
    if (Tutorial::Introduced() && v.recycler && v.grid->EmptyCells().empty()) {
        // Merging and mounting have returned before this if they were possible. The strict
        // comparison keeps the earliest cell among equals: of tiers 2, 1, 1 the second cell is
        // sold. weakest is set only to cells with a blueprint, so PlanIn(weakest) is not null.
        MergeCell* weakest = nullptr;
        for (MergeCell* c : cells) {
            Blueprint* b = PlanIn(c);
            if (b && c->enabled() && (!weakest || b->Tier() < PlanIn(weakest)->Tier())) weakest = c;
        }
        if (weakest) {
            Drag(at(weakest), OnScreen(*cam, v.recycler->transform().position()));
            return true;
        }
    }
    return tapCar();
}

// Returns true for as long as the card is showing, even when it only waits, so that Choose does
// not touch the workshop behind it. ratingStill_ holds the frame in which the card was first seen
// full-grown, or -1.
bool AutoPlayer::AnswerRating() {
    RateManager* rate = Platform::World::Current().FindObjectOfType<RateManager>();
    if (!rate || !rate->showing()) {
        ratingStill_ = -1;
        return false;
    }
    // Until the card has grown in, its controls are not where they will be drawn, and a touch
    // anywhere else lands on the shade.
    const Appear* card = rate->panel.get();
    const bool grown = card && card->enabled() && std::fabs(card->transform().localScale.x - 1) < 1e-3f;
    const long long now = Platform::Time::frameCount();
    if (!grown) {
        ratingStill_ = -1;
        return true;
    }
    if (ratingStill_ < 0) ratingStill_ = now;
    // Were readFrames 30, a card full-grown in frame 200 would get its first tap in frame 230.
    if (now - ratingStill_ < readFrames) return true;

    // Zero stars means closing the card without rating; a setting of 7 counts as 5.
    const int given = std::clamp(ratingStars, 0, 5);
    Stars* stars = rate->stars.get();
    // Rating takes two calls: the first taps the star, index 3 for four stars, and once a star is
    // selected a later call goes on to the button.
    if (given > 0 && stars && !stars->selected)
        if (Platform::UI::Image* star = stars->stars[static_cast<size_t>(given - 1)].get()) {
            Tap(Centre(star->rectTransform()));
            return true;
        }
    TapButton* button = given > 0 ? rate->rateButton.get() : rate->closeButton.get();
    if (!button) button = rate->closeButton.get();
    if (button)
        Tap(Centre(button->top ? button->top->rectTransform() : *button->GetComponent<Platform::UI::RectTransform>()));
    return true;
}

// With a workshop present the report is fresh, and it is also stored, from a const method, so
// lastWorkshop_ has to be mutable. Without one the stored text is reused, and if there never was
// one the result is empty.
std::string AutoPlayer::Report() const {
    const std::string now = WorkshopReport();
    if (!now.empty()) lastWorkshop_ = now;
    if (lastWorkshop_.empty()) return now;
    // Frames go on counting in a race; the rest is the workshop as it was left.
    auto j = Platform::Json::Value::parse(lastWorkshop_);
    j["frames"] = Platform::Time::frameCount();
    // The tutorial step is static and needs no workshop object, so it is refreshed along with the
    // frame count.
    j["tutorialStep"] = static_cast<int>(Tutorial::Step);
    return j.dump();
}

// Empty without a grid, which Report relies on to tell that the workshop is gone. Other missing
// objects give defaults such as level 0 instead of failing.
std::string AutoPlayer::WorkshopReport() const {
    const View v = Look();
    if (!v.grid) return {};
    int cellsOpen = 0;
    if (v.grid)
        for (MergeCell* c : v.grid->Cells()) cellsOpen += c->cost.isFree() ? 1 : 0;
    const UpgradeStatus tiers = v.car ? v.car->status : UpgradeStatus();
    const auto* income = Platform::World::Current().FindObjectOfType<Income>();
    const int saves = SaveSystem::exists() ? SaveSystem::instance()->saves : 0;
    Platform::Json::Value j = Platform::Json::Value::object();
    j["frames"] = Platform::Time::frameCount();
    j["money"] = Platform::Json::ToValue(Wallet::exists() ? Wallet::money() : 0.0f);
    j["incomeLevel"] = income ? income->level : 0;
    j["incomePerSec"] = Platform::Json::ToValue(income ? income->perSec : 0.0);
    j["tiers"] = {{"engine", tiers.engine}, {"wheels", tiers.wheels}, {"body", tiers.body}};
    j["cellsOpen"] = cellsOpen;
    j["tutorialStep"] = static_cast<int>(Tutorial::Step);
    j["saves"] = saves;
    return j.dump();
}

}  // namespace Racer
