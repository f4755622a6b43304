/*
 * Drives the workshop's side of a race with two states, EndState at rest and MatchState while the
 * versus panel is open. Discover waits, MatchStep brings in an opponent and enters MatchState, and
 * from there PrepareRace loads the race scene or ExitRace goes back to rest. The race scene
 * answers through RaceData, which EndState reads on entry, both after a race and on an ordinary
 * start. Its status is set back to None once read, so one result is paid once.
 */
#include "race/management/RaceSelect.h"

#include <algorithm>

#include "save/SavedValues.h"
#include "economy/Wallet.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Shader.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "race/management/RaceData.h"
#include "race/management/RaceSystem.h"
#include "services/AnalyticsEvents.h"
#include "services/Consent.h"
#include "services/LumenAdsManager.h"
#include "services/LumenAnalytics.h"
#include "tutorial/Tutorial.h"
#include "ui/Dialogs.h"
#include "utility/random/Randomly.h"
#include "utility/scheduling/Task.h"
#include "world/SceneNames.h"

namespace Racer {

using Platform::PlayerPrefs;
using Utility::Step;
using Utility::Scheduling::Schedule;

namespace {
// Turns an empty stage name into no name, so LevelName is told that it is absent instead of
// receiving an empty string.
std::optional<std::string> Named(const std::string& s) {
    if (s.empty()) return std::nullopt;
    return s;
}
}  // namespace

void RaceSelect::RequiredReferences(Platform::ReferenceCheck& check) const {
    check.Require("car", car);
    check.Require("upgrader", upgrader);
    check.Require("income", income);
    check.Require("raceButton", raceButton);
    check.Require("raceCooldown", raceCooldown);
    check.Require("envMgr", envMgr);
    check.Require("discovery", discovery);
    check.Require("match", match);
    // The reward is paid into it.
    check.RequireInWorld("Wallet", Wallet::Existing() != nullptr);
}

// RaceSystem sets closedKey to 1 as a race prepares and back to 0 when it finishes or is left. A
// positive value here therefore means that neither happened, and clearing it keeps the next start
// from reporting the same race again.
void RaceSelect::Awake() {
    if (SavedValues::GetInt(RaceSystem::closedKey, 0) > 0) {
        // A race was running when the game last stopped: reported once, nothing is paid.
        PlayerPrefs::SetInt(RaceSystem::closedKey, 0);
        const int level = envMgr ? envMgr->level() : 1;
        const auto name = envMgr ? LumenAnalytics::LevelName(Named(envMgr->stageName()), envMgr->stageNumber())
                                 : std::optional<std::string>();
        AnalyticsEvents::LevelGameClose(level, name, SavedValues::GetInt(RaceSystem::playCountKey, 1));
    }
}

// Entering EndState comes first, so a returning race's result doesn't depend on the consent
// answer. Touches are then held back until an answer exists, and with no Consent object to ask
// they are enabled straight away, or the workshop would stay deaf.
void RaceSelect::Start() {
    state.TransitionTo(Utility::State::F("EndState", [this](Step s) { EndState(s); }));
    if (touchManager) touchManager->SetEnabled(false);
    if (Consent::ConsentRecorded()) {
        if (touchManager) touchManager->SetEnabled(true);
        return;
    }
    Platform::Ref<TouchProvider> touch = touchManager;
    if (Consent* consent = Consent::instance())
        consent->HandleGdpr([touch](bool) {
            // The answer has reached the advert SDK (Consent::Record); touches may start.
            if (touch) touch->SetEnabled(true);
        });
    else if (touch)
        touch->SetEnabled(true);
}

void RaceSelect::Update() {
    if (raceButton) {
        const bool open = Tutorial::Passed(Tutorial::Chapter::Basics);
        // Held disabled until the Basics chapter is passed. The isDisabled test avoids setting the
        // state again each frame, and nothing here lifts it afterwards.
        if (!open && !raceButton->isDisabled()) raceButton->SetState(TapButton::State::Disabled);
    }
    state.OnUpdate();
    // This object keeps 20 units from the car along x. AddOpponent places the opponent at this
    // position, which is what sets the two cars side by side.
    if (car) {
        Platform::Vector3 p = car->transform().position();
        p.x -= 20;
        transform().SetPosition(p);
    }
}

// Opens the search and books MatchStep for its end. A random draw of 0.4 gives a wait of 1.9 s.
void RaceSelect::Discover() {
    if (discovery) {
        discovery->Show();
        discovery->SetMessage("Loading Race...");
    }
    LumenAdsManager::Pause();
    Dialogs::Open(*this);
    // A second call restarts the wait; without the cancel, two searches would each bring in an
    // opponent and open the panel.
    search_.Cancel();
    search_ = Schedule(this, [this] { MatchStep(); }).After(searchTime + Utility::Random::Randomly::probability());
}

void RaceSelect::MatchStep() {
    if (discovery) discovery->Hide();
    if (!envMgr) return;
    const User user = envMgr->GetOpponent();
    // The opponent must stand before the tiers are read below, because they come from its built
    // car. PrepareRace reads the same car, so the panel shows what will race; the user's own
    // record is only the fallback.
    AddOpponent(user);
    const UpgradeStatus mine = upgrader ? upgrader->status : UpgradeStatus();
    const UpgradeStatus theirs =
        opponent && opponent->car ? opponent->car->status : user.status.value_or(UpgradeStatus());
    if (match) {
        match->FillStats(user, mine, theirs);
        match->Show();
    }
    // Back leaves the versus panel as its close button does.
    Dialogs::Open(*this, [this] { ExitRace(); });
    retryUsed = false;
    ShowSnapshots(true);
    state.TransitionTo(Utility::State::F("MatchState", [this](Step s) { MatchState(s); }));
    Tutorial::Heard(Tutorial::Cue::OpponentFound);
}

// Handles both cars in one pass and skips a missing car or camera. EndState calls it while the
// opponent is still standing, so its camera is switched off too.
void RaceSelect::ShowSnapshots(bool on) {
    Racer::Car* theirs = opponent ? opponent->GetComponent<Racer::Car>() : nullptr;
    for (Racer::Car* c : {car.get(), theirs})
        if (c && c->snapCam) c->snapCam->SetEnabled(on);
}

// Removes the previous opponent first, so at most one is held. The reference is emptied before the
// early returns, which leaves it null if the prefab is missing or can't be instantiated.
void RaceSelect::AddOpponent(const User& user) {
    if (opponent) Platform::Destroy(&opponent->gameObject());
    opponent = nullptr;
    if (!opponentPrefab) return;
    Platform::GameObject* go = Platform::World::Current().Instantiate(opponentPrefab, &transform());
    if (!go) return;
    go->transform().SetPositionAndRotation(transform().position(), Platform::Quaternion(1, 0, 0, 0));
    opponent = go->GetComponent<Racer::Opponent>();
    if (!opponent) return;
    opponent->AttachUser(user);
    // The mounts are set up from the user's tiers, or from a default status if there are none, and
    // only then does Prepare repaint the finished car.
    if (opponent->car) opponent->car->Setup(user.status.value_or(UpgradeStatus()).tiers());
    opponent->Prepare();
}

// Fills the race record and leaves for the race scene. The preparing flag makes a second tap do
// nothing, and EndState lowers it again.
void RaceSelect::PrepareRace() {
    if (preparing) return;
    preparing = true;
    RaceData& data = RaceData::Current();
    data.myStatus = upgrader ? upgrader->status : UpgradeStatus();
    data.opponentStatus = opponent && opponent->car ? opponent->car->status : UpgradeStatus();
    // A retry leaves its own factor in the record, which outlives scene loads, so a new race has
    // to set it back to 1.
    data.speedFactor = 1;
    data.environment = envMgr ? envMgr->current() : nullptr;
    data.income = income ? income->Factor() : 0;
    // Copied now, so the record keeps the level that was raced even after a win raises the
    // manager's level.
    data.level = envMgr ? envMgr->level() : 1;
    data.stageName = envMgr ? envMgr->stageName() : std::string();
    data.stageNumber = envMgr ? envMgr->stageNumber() : 0;
    data.status = RaceStatus::None;
    data.time = 0;
    LumenAdsManager::Pause();
    Platform::Shader::SetGlobalFloat("_CarSpeed", 0);
    if (saver) saver->SaveData();
    PlayerPrefs::SetFloat(sensitivityKey, raceSensitivity);
    // RaceSystem::Start reads this key as "the retry is spent"; clearing it gives the new race its
    // retry back.
    PlayerPrefs::SetInt(RaceSystem::retryKey, 0);
    PlayerPrefs::SetInt(RaceSystem::closedKey, 0);
    Platform::World::Current().LoadScene(SceneNames::Race);
    Platform::QualitySettings::shadowDistance = 75.0f;
}

// Acts only while the versus panel is open, so a repeated close is harmless. The status is still
// None at that point, so EndState pays nothing.
void RaceSelect::ExitRace() {
    if (!matching()) return;
    state.TransitionTo(Utility::State::F("EndState", [this](Step s) { EndState(s); }));
}

// Opens racing once every mount is above tier 2: tiers 3, 4, 3 are ready, while 3, 2, 3 are not.
// Empty references don't hold it back, and an empty list counts as ready. It never switches the
// button off again.
void RaceSelect::CheckAvailability(UpgradeSystem& upgrades) {
    const auto& mounts = upgrades.Mounts();
    const bool ready =
        std::all_of(mounts.begin(), mounts.end(), [](const Platform::Ref<Mount>& m) { return !m || m->Tier > 2; });
    if (!ready) return;
    Tutorial::Heard(Tutorial::Cue::CarReady);
    if (raceButton) raceButton->SetEnabled(true);
    if (buttonAppear) buttonAppear->SetEnabled(true);
}

// Does nothing itself: the state exists for its name, which matching() compares. While it is
// current, EndState's per-frame camera work rests and the dolly keeps its last offsets.
void RaceSelect::MatchState(Step) {}

void RaceSelect::EndState(Step step) {
    if (step == Step::Update) {
        // The boost travelled this frame, limited to 120 and halved, so dp lies between 0 and 60.
        // A boost of 50 over 0.02 s gives 1, and dp becomes 0.5. Without a car it is 0 and the
        // dolly has no offset.
        dp = std::clamp(Platform::Time::deltaTime() * (car ? car->boost() : 0), 0.0f, 120.0f) * 0.5f;
        if (dolly) {
            dolly->positionOffset = boostOffset * dp;
            dolly->rotationOffset = boostOffsetLookAt * dp;
        }
        Platform::Shader::SetGlobalFloat("_CarSpeed", 0.15f);
        return;
    }
    if (step != Step::Enter) return;
    // From here to the snapshots, this undoes what Discover and MatchStep opened. It also runs on
    // the first start, when none of it was open.
    LumenAdsManager::Resume();
    Dialogs::Close(*this);
    if (match) match->Hide();
    ShowSnapshots(false);
    if (buttonAppear) buttonAppear->SetEnabled(Tutorial::Allows(Tutorial::Feature::RaceButtonGrows));
    Platform::Physics::SetAutoSimulation(false);

    RaceData& data = RaceData::Current();
    const double reward = data.status == RaceStatus::Forfeit ? 0.0 : data.reward;
    float counted = 0;
    // A forfeit starts the cooldown and moves the tutorial on like a finished race, but neither
    // levels up nor pays. None means the panel was closed, or no race has been run yet.
    switch (data.status) {
        case RaceStatus::Win:
        case RaceStatus::Lose:
        case RaceStatus::Forfeit:
            if (raceCooldown) raceCooldown->Begin();
            Tutorial::Heard(Tutorial::Cue::RaceEnded);
            if (data.status == RaceStatus::Win && envMgr) envMgr->LevelUp();
            if (data.status != RaceStatus::Forfeit) {
                // Paid at once; only the floating amount waits for the workshop to appear. The
                // save system hears the deposit, so the save below (or, were it called first, the
                // end of its frame) holds the reward.
                Wallet::Deposit(reward);
                Schedule(this, [reward] { Wallet::DisplayAmount(reward); }).After(0.36f);
                // The counter shows the reward coming in with its coins, from the same moment.
                counted = Wallet::ShowReward(reward, 0.36f);
            }
            // Tests the level that was raced, not the one LevelUp has just set, so winning level 1
            // doesn't bring the prompt. If the counter takes 2 s the prompt comes after 3 s; if it
            // takes 4 s, after 4.5 s.
            if (data.status == RaceStatus::Win && data.level > 1 && rateUs) {
                Platform::Ref<RatePrompt> rate = rateUs;
                // Never over the reward still counting in.
                Schedule(this, [rate] {
                    if (rate) rate->DisplayPopup();
                }).After(std::max(3.0f, counted + 0.5f));
            }
            break;
        case RaceStatus::None:
            Tutorial::Heard(Tutorial::Cue::RaceLeft);
            break;
    }
    // Clears the consumed result. The record outlives this scene, and closing the next versus
    // panel enters this state again, which would otherwise pay the old reward a second time.
    data.status = RaceStatus::None;
    if (car) car->stopped = false;
    if (opponent) {
        // The task holds this particular object rather than reading the opponent field later, so a
        // newly added opponent can't be destroyed in its place. The second's delay leaves the car
        // standing while the panel folds away.
        Platform::Ref<Platform::GameObject> go = &opponent->gameObject();
        Schedule(this, [go] {
            if (go) Platform::Destroy(go.get());
        }).After(1);
    }
    // Takes back the longer distance of 75 that PrepareRace sets for the race.
    Platform::QualitySettings::shadowDistance = 40.0f;
    preparing = false;
    if (saver) saver->SaveData();
    // A race's result is written through at once rather than with the next periodic flush.
    Platform::PlayerPrefs::Save();
}

}  // namespace Racer
