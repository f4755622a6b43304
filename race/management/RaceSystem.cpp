/*
 * Runs one race from scene load to the return to the workshop. Awake builds track, cars and finish
 * line from RaceData, Start enters PreparingState, and the countdown's StartRace lets the cars go.
 * RacingState watches both cars' progress until FinishRace picks WonState or LostState, which fix
 * the status and the reward. The ways out write these into RaceData before loading a scene, since
 * that record is what the workshop reads. Update also eases the game's time scale towards the pace
 * that Normal or Pause sets, and stops it under an advert.
 */
#include "race/management/RaceSystem.h"

#include <algorithm>
#include <optional>
#include <string>

#include "economy/Globals.h"
#include "economy/Income.h"
#include "save/SavedValues.h"
#include "economy/Wallet.h"
#include "platform/analytics/Analytics.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "race/management/RaceData.h"
#include "services/AnalyticsEvents.h"
#include "services/LumenAdsManager.h"
#include "utility/math/FloatExtensions.h"
#include "utility/scheduling/Task.h"
#include "world/SceneNames.h"

namespace Racer {

using Platform::PlayerPrefs;
using Utility::Step;

namespace {
std::optional<std::string> StageName(const RaceData& data) {
    if (data.stageName.empty()) return std::nullopt;
    return data.stageName;
}
// The stage number goes along with the optional name, so a level without a stage name can still be
// reported.
std::optional<std::string> LevelName(const RaceData& data) {
    return LumenAnalytics::LevelName(StageName(data), data.stageNumber);
}
std::string RewardText(float amount) {
    return "REWARD: $" + Utility::Math::WithUnits(amount, Wallet::units, true);
}
}  // namespace

// Sets only the target; Update does the easing. Each frame closes 2.5% of the gap, so the pace
// returns gently.
void RaceSystem::Normal() {
    timeScale().acceleration = 0.025f;
    timeScale().speed = 1;
}

// Slows the race to a tenth instead of stopping it, closing a quarter of the gap each frame.
// Leaving the frame time aside, the scale goes from 1 to 0.775 and then to about 0.606.
void RaceSystem::Pause() {
    timeScale().acceleration = 0.25f;
    timeScale().speed = 0.1f;
}

// The floor of 100 covers a small or missing income: with an income of 0 a win still pays 100.
float RaceSystem::WinReward(float income, int level) {
    return std::max(income * static_cast<float>(Globals::RewardMultiplier(level)), 100.0f);
}

// An income of 1.5 comes to 75 and is raised to 100, while an income of 4 pays 200.
float RaceSystem::LoseReward(float income) {
    return std::max(income * 50, 100.0f);
}

void RaceSystem::RequiredReferences(Platform::ReferenceCheck& check) const {
    check.Require("me", me);
    check.Require("opponents", opponents);
    check.Require("myBuilder", myBuilder);
    check.Require("opponentBuilders", opponentBuilders);
    check.Require("env", env);
    check.Require("track", track);
    check.Require("begin", begin);
    check.Require("header", header);
    check.Require("result", result);
    check.Require("luckyWheel", luckyWheel);
}

// Gathers the cars afresh on each call, the player's first, leaving out empty references so
// callers can use the pointers unchecked.
std::vector<RaceCar*> RaceSystem::Cars() const {
    std::vector<RaceCar*> cars;
    if (me) cars.push_back(me.get());
    for (const auto& o : opponents)
        if (o) cars.push_back(o.get());
    return cars;
}

// The order matters. The player's tiers are set first because the track is sized from the top
// speed they give; listeners hear that the track is ready before any car is built; the finish line
// comes last because it is placed by the track's length.
void RaceSystem::Awake() {
    const RaceData& data = RaceData::Current();
    Platform::Log::Info("[LUMEN] Initializing race");
    Platform::Physics::SetAutoSimulation(true);
    if (myBuilder) myBuilder->tiers = data.myStatus.tiers();
    Platform::Log::Info("[LUMEN] Setting up environment");
    if (env) {
        // With no environment in the record, the one already set on env stays in use.
        if (data.environment) env->environment = data.environment;
        env->Setup(myBuilder ? static_cast<float>(myBuilder->MaxSpeed(data.speedFactor)) : 0.0f);
    }
    OnTrackReady.Invoke();
    if (myBuilder) myBuilder->Build(1);
    Platform::Log::Info("[LUMEN] Building cars");
    for (const auto& b : opponentBuilders) {
        if (!b) continue;
        b->tiers = data.opponentStatus.tiers();
        // Only on level 1 does the opponent get a factor of its own; from then on it is built at 1
        // like the player.
        b->Build(data.level == 1 ? levelOneOpponentFactor : 1.0f);
    }
    OnCarsBuilt.Invoke();
    Platform::Log::Info("[LUMEN] Adding finish line");
    AddFinishLine();
}

void RaceSystem::AddFinishLine() {
    if (finish) Platform::Destroy(finish.get());
    finish = nullptr;
    if (!track || !finishLine) return;
    const float length = track->Length();
    // A shorter track would give a negative distance to sample, so it is logged and left without a
    // line.
    if (length < finishBeforeEnd) {
        Platform::Log::Error("RaceSystem: the track is shorter than the finish line's distance from its end");
        return;
    }
    const Platform::CurveSample s = track->GetSampleAtDistance(length - finishBeforeEnd);
    Platform::GameObject* line = Platform::World::Current().Instantiate(finishLine);
    if (!line) return;
    line->transform().SetPositionAndRotation(s.location, Platform::Math3D::LookRotation(s.tangent));
    finish = line;
}

void RaceSystem::Start() {
    // Forfeit stands until WonState or LostState replaces it, which is how ExitRace recognises a
    // race left before the finish.
    raceStatus = RaceStatus::Forfeit;
    timeScale().speed = 1;
    // RetryRace sets this key just before reloading the scene, and PrepareRace clears it for a new
    // race.
    retryUsed = SavedValues::GetInt(retryKey, 0) > 0;
    state.TransitionTo(Utility::State::F("PreparingState", [this](Step st) { PreparingState(st); }));
}

void RaceSystem::Update() {
    state.OnUpdate();
    if (claimWaiting_ && !LumenAdsManager::showingAd()) CountClaimHome(true);
    const RaceTimeScale& ts = timeScale();
    // Kept between 0 and 1 so that a step can't overshoot its target or move away from it.
    const float a = std::clamp(ts.acceleration, 0.0f, 1.0f);
    const float dt = Platform::Time::deltaTime();
    const float scale = Platform::Time::timeScale();
    if (HeldByAdvert()) {
        // The player can neither see nor steer the car under an advert: the race stands still
        // until it closes, then picks up from there at the pace it is set to.
        if (!held_) heldFrom_ = scale;
        // Raised only after the pace has been noted. In later held frames the scale reads 0, and
        // noting it again would lose the pace to return to.
        held_ = true;
        Platform::Time::SetTimeScale(0);
    } else {
        // A time scale that follows no target would stay at 0: it goes back to where it was.
        if (held_ && a <= 0) Platform::Time::SetTimeScale(heldFrom_);
        held_ = false;
        const float from = Platform::Time::timeScale();
        // Moves a share of the way to the target, which is the set speed plus this frame's time.
        // From 1 towards 0.1 with a share of 0.25 and a frame of 0.02, the next scale is 1 + (0.12
        // - 1) * 0.25 = 0.78.
        Platform::Time::SetTimeScale(from + (ts.speed + dt - from) * a);
        const float step = Platform::Time::fixedDeltaTime();
        // The physics step shrinks with the square of the speed: its target is 0.02 at full pace
        // and 0.0002 at a tenth, so slow motion is simulated in finer steps.
        Platform::Time::SetFixedDeltaTime(step + (ts.speed * ts.speed * 0.02f - step) * a);
    }
    if (pauseOverlay) {
        // Read back after the change above. The overlay is clear at full pace, 0.75 opaque at half
        // and fully opaque when time stands still.
        const float s = Platform::Time::timeScale();
        pauseOverlay->color.a = 1 - std::clamp(s * s, 0.0f, 1.0f);
    }
    // The hint fades only while the car is faster than 5, losing 0.1 in a frame of 0.02 s, so it
    // is gone in about a fifth of a second. Below zero it is destroyed and the reference emptied,
    // which ends this branch.
    if (instructions && instructions->alpha >= 0 && me && me->Speed > 5) {
        instructions->alpha -= 5 * dt;
        if (instructions->alpha < 0) {
            Platform::Destroy(&instructions->gameObject());
            instructions = nullptr;
        }
    }
}

// Once the race is decided there is no car left to protect, so the claim and retry adverts don't
// stop game time.
bool RaceSystem::HeldByAdvert() const {
    return LumenAdsManager::showingAd() && !won() && !lost();
}

void RaceSystem::SetRunning(bool running) {
    for (RaceCar* car : Cars()) car->running = running;
}

// Works on entry only and then waits for StartRace. A retry reloads the scene and passes through
// here again, so it counts as another play.
void RaceSystem::PreparingState(Step step) {
    if (step != Step::Enter) return;
    reward = 0;
    Platform::Log::Info("[LUMEN] Starting countdown");
    if (begin) begin->StartCountdown();
    if (header && track) header->Setup(*track);
    playCount = SavedValues::GetInt(playCountKey, 0) + 1;
    PlayerPrefs::SetInt(playCountKey, playCount);
    const RaceData& data = RaceData::Current();
    AnalyticsEvents::LevelStart(data.level, LevelName(data), playCount);
    // Marks a race as under way. If the game stops before FinishRace or Leave clears this,
    // RaceSelect::Awake reports the race as closed.
    PlayerPrefs::SetInt(closedKey, 1);
}

// A repeated call during the race is ignored, so the cars aren't set running twice.
void RaceSystem::StartRace() {
    if (racing()) return;
    state.TransitionTo(Utility::State::F("RacingState", [this](Step st) { RacingState(st); }));
}

void RaceSystem::RacingState(Step step) {
    if (step == Step::Enter) {
        SetRunning(true);
        return;
    }
    if (step != Step::Update || !header) return;
    header->Refresh();
    if (header->Progress() >= 1 || header->Opponent() >= 1) {
        // The first check uses each car's last sample, and these may be of different ages. Both
        // cars are sampled anew before the comparison. With a length of 2000, distances of 1997
        // and 1990 give 1 and 0.9965, and the player wins.
        for (RaceCar* car : Cars()) car->TakeSample(true);
        header->Refresh();
        // A tie goes to the player.
        FinishRace(header->Progress() >= header->Opponent());
    }
}

// Keeps the status and plain reward for whichever way out is chosen. Only a win starts the wheel,
// whose multiplier ExitRaceWithClaim applies.
void RaceSystem::WonState(Step step) {
    if (step != Step::Enter) return;
    const RaceData& data = RaceData::Current();
    raceStatus = RaceStatus::Win;
    reward = WinReward(data.income, data.level);
    if (luckyWheel) luckyWheel->SetEnabled(true);
    if (result) result->Show("YOU WON!", RewardText(reward), true, retryUsed);
}

// The wheel is left alone here, as a loss has no claim; the panel is told whether the retry has
// been spent.
void RaceSystem::LostState(Step step) {
    if (step != Step::Enter) return;
    const RaceData& data = RaceData::Current();
    raceStatus = RaceStatus::Lose;
    reward = LoseReward(data.income);
    if (result) result->Show("YOU LOST!", RewardText(reward), false, retryUsed);
}

// Acts only while racing, so one race ends and is reported once, whatever calls it afterwards.
void RaceSystem::FinishRace(bool won) {
    if (!racing()) return;
    if (won)
        state.TransitionTo(Utility::State::F("WonState", [this](Step st) { WonState(st); }));
    else
        state.TransitionTo(Utility::State::F("LostState", [this](Step st) { LostState(st); }));
    OnFinished.Invoke();
    // The objects are captured by Ref because they are hidden 0.2 s later and may be gone by then.
    Platform::Ref<Platform::GameObject> bottomObject = bottom;
    Platform::Ref<Platform::GameObject> headerObject = header ? &header->gameObject() : nullptr;
    Utility::Scheduling::Schedule(this, [bottomObject, headerObject] {
        if (bottomObject) bottomObject->SetActive(false);
        if (headerObject) headerObject->SetActive(false);
    }).After(0.2f);
    SetRunning(false);
    // The result is decided, so stopping the game from here on no longer counts as breaking off a
    // race.
    PlayerPrefs::SetInt(closedKey, 0);
    const RaceData& data = RaceData::Current();
    AnalyticsEvents::LevelFinish(data.level, LevelName(data), playCount, header ? header->Progress() : 0, retryUsed,
                                 won);
    if (auto* app = Platform::Analytics::Current().app.get(); app && LumenAnalytics::initialized())
        app->SendEventsBuffer();
    if (instructions) Platform::Destroy(&instructions->gameObject());
    instructions = nullptr;
    if (me) me->FinishRace();
}

// Writes the outcome where RaceSelect::EndState looks for it. It has to run before the workshop
// scene is loaded, or that scene would find no result.
void RaceSystem::Leave(RaceStatus status, float amount) {
    RaceData& data = RaceData::Current();
    data.status = status;
    data.reward = amount;
    data.time = Platform::Time::timeSinceLevelLoad();
    PlayerPrefs::SetInt(closedKey, 0);
}

void RaceSystem::ExitRace() {
    // A granted claim is already on its way home with the multiplied reward.
    if (claimed_) return;
    if (raceStatus == RaceStatus::Forfeit) {
        // Left before the finish: nothing is paid.
        reward = 0;
        const RaceData& data = RaceData::Current();
        AnalyticsEvents::LevelLeave(data.level, LevelName(data), playCount, retryUsed);
    }
    Leave(raceStatus, reward);
    // Needs the time that Leave has just written, so it can't be moved above that call.
    LumenAdsManager::DeductInterstitialTimer(RaceData::Current().time);
    Platform::World::Current().LoadScene(SceneNames::Merge);
}

// Offers the multiplied reward for a rewarded advert, after a win and until one has been granted.
// The reward field keeps its plain value, so if the advert isn't granted, ExitRace still pays the
// normal amount.
void RaceSystem::ExitRaceWithClaim() {
    if (!won() || claimed_) return;
    // The wheel is switched off before its multiplier is read. With a reward of 200 and a
    // multiplier of 3, the panel counts from 200 to 600.
    if (luckyWheel) luckyWheel->SetEnabled(false);
    const float from = reward;
    const float to = reward * static_cast<float>(luckyWheel ? luckyWheel->multiplier : 1);
    if (result) result->SetSubtitle("REWARD: $", from, to);
    Platform::Ref<RaceSystem> self = this;
    LumenAdsManager::ShowRewardedAd(
        claimPlacement,
        [self, from, to] {
            if (self) self->LeaveWithClaim(from, to);
        },
        [self] {
            if (self && self->luckyWheel) self->luckyWheel->SetEnabled(true);
        },
        this);
}

// Records the multiplied reward at once, before any counting, so the payout doesn't depend on the
// animation. The claimed flag then turns away both ExitRace and a second claim.
void RaceSystem::LeaveWithClaim(float from, float to) {
    claimed_ = true;
    Leave(raceStatus, to);
    claimFrom_ = from;
    claimTo_ = to;
    if (EndPanel* panel = result.get())
        // Nothing else to choose now: a way out that does nothing would only puzzle.
        if (TapButton* plain = panel->Button()) plain->Hide();
    // A rewarded advert may pay before the player closes it: the count is for their eyes, so it
    // waits behind the advert (Update lets it go once the advert is down).
    claimWaiting_ = LumenAdsManager::showingAd();
    if (!claimWaiting_) CountClaimHome(false);
}

// Lowers the flag first, so Update calls this once per claim. The workshop loads when the count
// has finished and been held for a moment, or without a wait if there is no panel.
void RaceSystem::CountClaimHome(bool afterAdvert) {
    claimWaiting_ = false;
    float wait = 0;
    if (EndPanel* panel = result.get()) {
        // Counted behind an advert, or over after a long one: the player sees it again on coming back.
        if (afterAdvert || panel->CountUpLeft() <= 0) panel->SetSubtitle("REWARD: $", claimFrom_, claimTo_);
        wait = panel->CountUpLeft() + claimHold;
    }
    Utility::Scheduling::Schedule(this, [] { Platform::World::Current().LoadScene(SceneNames::Merge); }).After(wait);
}

// When the advert is granted, the same race is loaded again: opponent, level and income stay in
// the record, and only the speed factor changes. Otherwise the player returns to the workshop with
// the loss recorded.
void RaceSystem::RetryRace() {
    if (result) result->Hide();
    Platform::Ref<RaceSystem> self = this;
    LumenAdsManager::ShowRewardedAd(
        retryPlacement,
        [self] {
            if (!self) return;
            RaceData::Current().speedFactor = retrySpeedFactor;
            // Must be stored before the reload, because the new scene's Start reads it to know
            // that the retry is spent.
            PlayerPrefs::SetInt(retryKey, 1);
            Platform::World::Current().LoadScene(SceneNames::Race);
        },
        [self] {
            if (!self) return;
            // The loss reward is not paid on this path.
            self->Leave(self->raceStatus, 0);
            Platform::World::Current().LoadScene(SceneNames::Merge);
        },
        this);
}

// The time is saved on the way out only. Losing focus does the same below, so either signal is
// enough.
void RaceSystem::OnApplicationPause(bool paused) {
    if (paused) Income::SaveLastOpenTime();
}

void RaceSystem::OnApplicationFocus(bool focused) {
    if (!focused) Income::SaveLastOpenTime();
}

}  // namespace Racer
