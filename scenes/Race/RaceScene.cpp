#include "scenes/Race/RaceScene.h"

#include "audio/CollisionSound.h"
#include "audio/EngineSound.h"
#include "audio/GameSounds.h"
#include "audio/SoundOnChange.h"
#include "merge/CarBuilder.h"
#include "platform/render/Light.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "race/management/BoosterTracker.h"
#include "race/management/EndPanel.h"
#include "race/management/Lights.h"
#include "race/management/LuckyWheel.h"
#include "race/management/RaceBegin.h"
#include "race/management/RaceData.h"
#include "race/management/RaceHeader.h"
#include "race/management/RaceStatus.h"
#include "race/management/RaceSystem.h"
#include "race/management/speedOMeter.h"
#include "race/simulation/AIDriver.h"
#include "race/simulation/CarInput.h"
#include "race/simulation/Follower.h"
#include "race/simulation/JoystickInput.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceEnvironment.h"
#include "race/simulation/RunnerInput.h"
#include "scenes/Race/EndPanelView.h"
#include "scenes/Race/FinishLineTemplate.h"
#include "scenes/Race/LightsPanel.h"
#include "scenes/Race/RaceHudPanel.h"
#include "scenes/Track/RaceCarTemplate.h"
#include "scenes/Track/TrackOpponent.h"
#include "scenes/Track/TrackScene.h"
#include "settings/Settings.h"
#include "ui/BackKey.h"
#include "ui/MobileInput.h"
#include "ui/QuestionBox.h"

namespace Racer::Scenes {

using namespace Platform;

namespace {

const RaceCarLook kMine{{1, 1, 1}, std::nullopt};
const RaceCarLook kTheirs{{1, 1, 1}, Color(0.85f, 0.15f, 0.12f)};
constexpr float kStartDistance = 20;
constexpr float kGridSide = 3.5f;  // the cars' spacing across the road

// On the start line, `side` units across the road, facing along it.
void PutOnGrid(RaceCar& car, Spline& track, float side) {
    const CurveSample s = track.GetSampleAtDistance(kStartDistance);
    car.transform().SetPosition(s.location + s.binormal * side + Vector3(0, 0.55f, 0));
    car.transform().SetRotation(Math3D::LookRotation(s.tangent));
    car.track = &track;
}

}  // namespace

void BuildRace(std::optional<int> seed) {
    World& world = World::Current();
    // Opened straight from the command line, no workshop filled the record: a first-level race.
    RaceData& data = RaceData::Current();
    if (data.myStatus.tiers() == std::array<int, 3>{0, 0, 0}) {
        data.myStatus = UpgradeStatus(3, 3, 3);
        data.opponentStatus = UpgradeStatus::ForLevel(1);
        data.level = 1;
        data.income = 10;
        data.speedFactor = 1;
    }
    world.CreateObject("Input")->AddComponent<MobileInput>();
    world.CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});

    RaceEnvironment* env = MakeTrackSet(seed);
    Spline* track = env->track->spline.get();

    // The player's car: "Me", steered by touch, followed by the chase camera.
    GameObject* meGo = MakeRaceCar(kMine);
    meGo->name = "Me";
    auto* me = meGo->GetComponent<RaceCar>();
    // Steered as the player chose in the settings.
    switch (Settings::steering()) {
        case Settings::Steering::TapAndHold:
            me->input = meGo->AddComponent<RunnerInput>();
            break;
        case Settings::Steering::Joystick:
            me->input = meGo->AddComponent<JoystickInput>();
            break;
        case Settings::Steering::TouchDrag:
            me->input = meGo->AddComponent<CarInput>();
            break;
    }
    MakeChaseCamera(*me);
    GameObject* themGo = MakeRaceCar(kTheirs);
    themGo->name = "Opponent";
    auto* them = themGo->GetComponent<RaceCar>();
    GiveRescueRig(*them);
    env->vfx = {me->vfx, them->vfx};

    RaceHud hud = BuildRaceHud();
    hud.header->me = me;
    hud.header->opponent = them;
    hud.meter->vehicle = me;
    hud.boosters->car = me;
    RaceBegin* begin = BuildLightsPanel(hud.canvas->transform());
    EndPanel* panel = BuildEndPanel(hud.canvas->transform());

    AIDriver* driver = MakeDriver(*them);
    driver->track = track;
    driver->opponent = me;
    driver->header = hud.header;
    them->input = driver;

    GameObject* systemGo = world.CreateObject("Race System");
    auto* race = systemGo->AddComponent<RaceSystem>();
    race->finishLine = MakeFinishLine;
    race->me = me;
    race->opponents = {them};
    race->myBuilder = meGo->GetComponent<CarBuilder>();
    race->opponentBuilders = {themGo->GetComponent<CarBuilder>()};
    race->luckyWheel = panel->luckyWheel;
    race->env = env;
    race->track = track;
    race->begin = begin;
    race->header = hud.header;
    race->result = panel;
    race->bottom = hud.bottom;
    race->pauseOverlay = hud.pauseOverlay;
    race->instructions = hud.instructions;

    // The set-up puts the cars on the grid once the track exists; they are painted once built.
    Ref<RaceCar> mine = me, theirs = them;
    race->OnTrackReady.AddListener([mine, theirs, track] {
        if (mine) PutOnGrid(*mine, *track, -kGridSide / 2);
        if (theirs) PutOnGrid(*theirs, *track, kGridSide / 2);
    });
    race->OnCarsBuilt.AddListener([mine, theirs] {
        if (mine) PaintBody(mine->gameObject(), kMine);
        if (theirs) PaintBody(theirs->gameObject(), kTheirs);
    });
    begin->OnCountdownFinished.AddListener([race] { race->StartRace(); });
    panel->rewardButton->OnButtonPress.AddListener([race] { race->ExitRaceWithClaim(); });
    panel->retryButton->OnButtonPress.AddListener([race] { race->RetryRace(); });
    panel->button->OnButtonPress.AddListener([race] { race->ExitRace(); });
    // QUIT (and the back key) asks first; the race slows to its pause pace meanwhile.
    Ref<QuestionBox> quit = BuildQuitQuestion(hud.canvas->transform());
    Ref<RaceSystem> quitting = race;
    const auto askToQuit = [quit, quitting] {
        QuestionBox* q = quit.get();
        if (!q || q->asking() || !quitting) return;
        RaceSystem::Pause();
        q->Ask(
            "Quit the race?\nIt counts as a forfeit.",
            [quitting] {
                // The workshop runs at the normal pace, not at the question's.
                RaceSystem::Normal();
                Time::SetTimeScale(1);
                if (RaceSystem* r = quitting.get()) r->ExitRace();
            },
            [] { RaceSystem::Normal(); });
    };
    hud.forfeitButton->OnButtonPress.AddListener(askToQuit);
    hud.canvas->AddComponent<BackKey>()->fallback = askToQuit;
    // One can per press.
    hud.nitroButton->OnButtonPress.AddListener([boosters = hud.boosters] { boosters->AddNO2(3); });
    panel->gameObject().SetActive(false);

    // Sound: the rival's engine and knocks are heard from the player's car; a beep for the red and the
    // yellow light, the go tone on green, a tick per zone the lucky wheel's needle crosses, and
    // the jingle when the race is won or lost.
    if (auto* engine = themGo->GetComponent<EngineSound>()) engine->listener = &me->Motor()->transform();
    if (auto* knock = them->Motor()->gameObject().GetComponent<CollisionSound>())
        knock->listener = &me->Motor()->transform();
    Ref<Lights> lights = begin->lights;
    auto* lamps = race->gameObject().AddComponent<SoundOnChange>();
    lamps->read = [lights] {
        const Lights* l = lights.get();
        if (!l) return 0;
        if (l->greenLight && l->greenLight->color == l->green) return 1;
        if (l->yellowLight && l->yellowLight->color == l->yellow) return 2;
        if (l->redLight && l->redLight->color == l->red) return 3;
        return 0;
    };
    lamps->play = [](int, int lit) {
        if (lit == 1)
            GameSounds::Go();
        else if (lit > 1)
            GameSounds::StartLight();
    };
    Ref<LuckyWheel> wheel = race->luckyWheel;
    auto* ticks = race->gameObject().AddComponent<SoundOnChange>();
    ticks->read = [wheel] { return wheel ? wheel->multiplier : 0; };
    ticks->play = [](int, int) { GameSounds::WheelTick(); };
    Ref<RaceSystem> raceRef(race);
    auto* end = race->gameObject().AddComponent<SoundOnChange>();
    end->read = [raceRef] { return raceRef ? static_cast<int>(raceRef->raceStatus) : 0; };
    end->play = [](int, int status) {
        if (status == static_cast<int>(RaceStatus::Win)) GameSounds::RaceEnded(true);
        if (status == static_cast<int>(RaceStatus::Lose)) GameSounds::RaceEnded(false);
    };
}

}  // namespace Racer::Scenes
