#pragma once
// The race scene's controller: builds both cars and the track, runs the countdown and a
// four-state machine (preparing, racing, won, lost), smooths the time scale for slow-motion
// moments, decides the winner, computes the reward and offers the three ways out: leave with
// the reward, leave with the reward multiplied by the lucky wheel after an advert, or race
// again after an advert.
#include <vector>

#include "merge/CarBuilder.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/runtime/World.h"
#include "platform/spline/Spline.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "race/management/EndPanel.h"
#include "race/management/LuckyWheel.h"
#include "race/management/RaceBegin.h"
#include "race/management/RaceHeader.h"
#include "race/management/RaceStatus.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceEnvironment.h"
#include "race/simulation/RaceTimeScale.h"
#include "utility/scheduling/State.h"

namespace Racer {

class RaceSystem : public Platform::Behaviour {
public:
    static constexpr const char* playCountKey = "RaceSystem.playCount";
    static constexpr const char* closedKey = "RaceSystem.closed";
    static constexpr const char* retryKey = "RaceSystem.retry";
    static constexpr const char* claimPlacement = "race_claim_multiplier";
    static constexpr const char* retryPlacement = "retry_race";
    static constexpr float finishBeforeEnd = RaceHeader::finishBeforeEnd;
    static constexpr float retrySpeedFactor = 1.25f;
    static constexpr float levelOneOpponentFactor = 0.92f;
    // After a granted claim the panel counts up to the multiplied reward, which then stays this
    // long on screen before the workshop comes back.
    static constexpr float claimHold = 0.6f;

    // ---- scene references
    Platform::Template finishLine;
    Platform::Ref<RaceCar> me;
    std::vector<Platform::Ref<RaceCar>> opponents;
    Platform::Ref<CarBuilder> myBuilder;
    std::vector<Platform::Ref<CarBuilder>> opponentBuilders;
    Platform::Ref<LuckyWheel> luckyWheel;
    Platform::Ref<RaceEnvironment> env;
    Platform::Ref<Platform::Spline> track;
    Platform::Ref<RaceBegin> begin;
    Platform::Ref<RaceHeader> header;
    Platform::Ref<EndPanel> result;
    Platform::Ref<Platform::GameObject> bottom;
    Platform::Ref<Platform::UI::Image> pauseOverlay;
    Platform::Ref<Platform::UI::CanvasGroup> instructions;
    // Raised during the set-up once the track exists and before the cars are built: the scene
    // puts the cars on the start line.
    Platform::Event<> OnTrackReady;
    // Raised at the end of the set-up, once both cars are built (the scene paints them).
    Platform::Event<> OnCarsBuilt;
    // Raised at the finish, as the end panel opens: the scene takes away what belongs to the
    // running race (its buttons, its quit question), so nothing but the panel can be pressed.
    Platform::Event<> OnFinished;

    // ---- state
    Utility::State state;
    Platform::Ref<Platform::GameObject> finish;
    float reward = 0;
    bool retryUsed = false;
    int playCount = 0;
    RaceStatus raceStatus = RaceStatus::Forfeit;

    // The time-scale controls shared by the race scene (kept per world, as the cars read them).
    static RaceTimeScale& timeScale() { return Platform::World::Current().Get<RaceTimeScale>(); }
    static void Normal();
    static void Pause();

    // The reward of a won race at this income and level, and of a lost one.
    static float WinReward(float income, int level);
    static float LoseReward(float income);

    void StartRace();
    void FinishRace(bool won);
    void ExitRace();
    void ExitRaceWithClaim();
    void RetryRace();
    void AddFinishLine();

    bool preparing() const { return state.ToString() == "PreparingState"; }
    bool racing() const { return state.ToString() == "RacingState"; }
    bool won() const { return state.ToString() == "WonState"; }
    bool lost() const { return state.ToString() == "LostState"; }
    // An advert covers the screen before the finish: the race is held still (time scale 0).
    bool HeldByAdvert() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Sent away: the time of leaving is kept for the offline income.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void RequiredReferences(Platform::ReferenceCheck& check) const override;

private:
    void PreparingState(Utility::Step step);
    void RacingState(Utility::Step step);
    void WonState(Utility::Step step);
    void LostState(Utility::Step step);
    void SetRunning(bool running);
    void Leave(RaceStatus status, float amount);
    // The granted claim: the count-up finishes (or runs again after a long advert), then home.
    // An advert that pays before it is closed keeps it waiting until the player sees the panel.
    void LeaveWithClaim(float from, float to);
    void CountClaimHome(bool afterAdvert);
    std::vector<RaceCar*> Cars() const;
    // Set once a claim is granted: the way home is under way and no other exit may replace it.
    bool claimed_ = false;
    // A granted claim waiting for its advert to close, and the amounts it counts between.
    bool claimWaiting_ = false;
    float claimFrom_ = 0;
    float claimTo_ = 0;
    // Held still by an advert, and the time scale before it.
    bool held_ = false;
    float heldFrom_ = 1;
};

}  // namespace Racer
