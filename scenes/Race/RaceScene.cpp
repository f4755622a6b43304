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
#include "race/management/CrashDamage.h"
#include "race/management/EndPanel.h"
#include "race/management/Lights.h"
#include "race/management/LuckyWheel.h"
#include "race/management/Nitro.h"
#include "race/management/RaceBegin.h"
#include "race/management/RaceData.h"
#include "race/management/RaceHeader.h"
#include "race/management/RaceStatus.h"
#include "race/management/RaceSystem.h"
#include "race/management/speedOMeter.h"
#include "race/simulation/AIDriver.h"
#include "race/simulation/CarInput.h"
#include "race/simulation/DesktopKeys.h"
#include "race/simulation/Follower.h"
#include "race/simulation/JoystickInput.h"
#include "race/simulation/RaceCar.h"
#include "race/simulation/RaceEnvironment.h"
#include "race/simulation/RunnerInput.h"
#include "scenes/Layers.h"
#include "scenes/Main/ScreenCover.h"
#include "scenes/Race/EndPanelView.h"
#include "scenes/Race/FinishLineTemplate.h"
#include "scenes/Race/LightsPanel.h"
#include "scenes/Race/RaceHudPanel.h"
#include "scenes/Race/SpeedometerRange.h"
#include "scenes/Track/CameraExtras.h"
#include "scenes/Track/RaceCarTemplate.h"
#include "scenes/Track/TrackOpponent.h"
#include "scenes/Track/TrackScene.h"
#include "settings/Settings.h"
#include "platform/ui/Text.h"
#include "ui/BackKey.h"
#include "ui/KeyPress.h"
#include "ui/MobileInput.h"
#include "ui/QuestionBox.h"
#include "ui/UI.h"

namespace Racer::Scenes {

using namespace Platform;

namespace {

const RaceCarLook kMine{{1, 1, 1}, std::nullopt};
const RaceCarLook kTheirs{{1, 1, 1}, kOpponentPaint};  // as on the versus panel
constexpr float kStartDistance = 20;
constexpr float kGridSide = 3.5f;  // the cars' spacing across the road

// On the start line, `side` units across the road, facing along it.
void PutOnGrid(RaceCar& car, Spline& track, float side) {
    const CurveSample s = track.GetSampleAtDistance(kStartDistance);
    // The binormal points across the road, so `side` shifts the car sideways whatever way the
    // track heads. The 0.55 lifts it above the centre line.
    car.transform().SetPosition(s.location + s.binormal * side + Vector3(0, 0.55f, 0));
    car.transform().SetRotation(Math3D::LookRotation(s.tangent));
    car.track = &track;
}

// Opened straight from the command line, no workshop filled the record: a first-level race.
void FillAFirstRace(RaceData& data) {
    if (data.myStatus.tiers() != std::array<int, 3>{0, 0, 0}) return;
    data.myStatus = UpgradeStatus(3, 3, 3);
    data.opponentStatus = UpgradeStatus::ForLevel(1);
    data.level = 1;
    data.income = 10;
    data.speedFactor = 1;
}

// The two cars: "Me", steered as the player chose in the settings and followed by the chase
// camera, and the opponent with its rescue rig.
struct Cars {
    GameObject* meGo = nullptr;
    RaceCar* me = nullptr;
    GameObject* themGo = nullptr;
    RaceCar* them = nullptr;
};

// The touch steering the player chose in the settings.
InputManager* AddTouchSteering(GameObject& car) {
    switch (Settings::steering()) {
        case Settings::Steering::TapAndHold:
            return car.AddComponent<RunnerInput>();
        case Settings::Steering::Joystick:
            return car.AddComponent<JoystickInput>();
        case Settings::Steering::TouchDrag:
            break;
    }
    return car.AddComponent<CarInput>();
}

Cars MakeCars(RaceEnvironment& env) {
    Cars c;
    c.meGo = MakeRaceCar(kMine);
    c.meGo->name = Nitro::playerName;
    c.me = c.meGo->GetComponent<RaceCar>();
    // The desktop's keys drive over the touch steering; with no key held the touch answers.
    auto* keys = c.meGo->AddComponent<DesktopKeys>();
    keys->touch = AddTouchSteering(*c.meGo);
    c.me->input = keys;
    MakeChaseCamera(*c.me);
    AddCameraExtras(*c.me);
    c.themGo = MakeRaceCar(kTheirs);
    c.themGo->name = "Opponent";
    c.them = c.themGo->GetComponent<RaceCar>();
    GiveRescueRig(*c.them);
    env.vfx = {c.me->vfx, c.them->vfx};
    return c;
}

// The screen panels: the heads-up display over both cars, over it the start lights and the
// end panel, and over everything the quit question.
struct RacePanelsUi {
    RaceHud hud;
    RaceBegin* begin = nullptr;
    EndPanel* end = nullptr;
    QuestionBox* quit = nullptr;
};

RacePanelsUi BuildPanels(const Cars& cars) {
    RacePanelsUi ui;
    ui.hud = BuildRaceHud();
    // The root of the race's screen interface: the joystick's ring is placed in its space, and
    // it hides the end panel as the race opens.
    UI* root = ui.hud.canvas->AddComponent<UI>();
    ui.hud.hint->text = Settings::SteeringHint(Settings::steering());
    if (Settings::steering() == Settings::Steering::Joystick) BuildJoystickRing(ui.hud.canvas->transform());
    // Space burns a can as the nitro button's tap does, but only a held one: the tap on an empty
    // stock offers an advert, which a key meant to burn nitro must never open.
    auto* space = ui.hud.nitroButton->gameObject().AddComponent<KeyPress>();
    space->button = ui.hud.nitroButton;
    Ref<BoosterTracker> stock = ui.hud.boosters;
    space->when = [stock] { return stock && stock->count() > 0; };
    // A hard knock of the player's car flashes the screen red.
    auto* crash = ui.hud.damage->gameObject().AddComponent<CrashDamage>();
    crash->car = cars.me;
    crash->screen = ui.hud.damage;
    ui.hud.header->me = cars.me;
    ui.hud.header->opponent = cars.them;
    ui.hud.meter->vehicle = cars.me;
    AttachSpeedometerRange(*ui.hud.meter, *cars.me);
    ui.hud.boosters->car = cars.me;
    ui.begin = BuildLightsPanel(ui.hud.canvas->transform());
    PutInLayer(ui.begin->gameObject(), PanelLayer::RacePanels);
    ui.end = BuildEndPanel(ui.hud.canvas->transform());
    PutInLayer(ui.end->gameObject(), PanelLayer::RacePanels);
    root->end = &ui.end->gameObject();
    root->start = BuildStartPanel(ui.hud, Settings::steering());
    ui.quit = BuildQuitQuestion(ui.hud.canvas->transform());
    PutInLayer(ui.quit->gameObject(), PanelLayer::Modal);
    AddFadeCover(ui.hud.canvas->transform());
    return ui;
}

// The opponent's driver, racing the player along the track.
void GiveTheOpponentADriver(const Cars& cars, Spline& track, RaceHeader& header) {
    AIDriver* driver = MakeDriver(*cars.them);
    driver->track = &track;
    driver->opponent = cars.me;
    driver->header = &header;
    cars.them->input = driver;
}

// The race flow and everything it drives.
RaceSystem* MakeRaceSystem(const Cars& cars, const RacePanelsUi& ui, RaceEnvironment& env, Spline& track) {
    GameObject* systemGo = World::Current().CreateObject("Race System");
    auto* race = systemGo->AddComponent<RaceSystem>();
    race->finishLine = MakeFinishLine;
    race->me = cars.me;
    race->opponents = {cars.them};
    race->myBuilder = cars.meGo->GetComponent<CarBuilder>();
    race->opponentBuilders = {cars.themGo->GetComponent<CarBuilder>()};
    race->luckyWheel = ui.end->luckyWheel;
    race->env = &env;
    race->track = &track;
    race->begin = ui.begin;
    race->header = ui.hud.header;
    race->result = ui.end;
    race->bottom = ui.hud.bottom;
    race->pauseOverlay = ui.hud.pauseOverlay;
    race->instructions = ui.hud.instructions;
    return race;
}

// The set-up puts the cars on the grid once the track exists and paints them once built; the
// lights start the race; the nitro cans are placed on the track; the buttons leave, claim, retry, forfeit and fire the nitro.
void WireTheFlow(RaceSystem* race, const Cars& cars, const RacePanelsUi& ui, Spline* track) {
    Ref<RaceCar> mine = cars.me, theirs = cars.them;
    Ref<RaceEnvironment> env = race->env;
    Ref<BoosterTracker> boosters = ui.hud.boosters;
    race->OnTrackReady.AddListener([mine, theirs, track, env, boosters] {
        if (mine) PutOnGrid(*mine, *track, -kGridSide / 2);
        if (theirs) PutOnGrid(*theirs, *track, kGridSide / 2);
        // The cans lie on the laid-out track; the player's car collects them into the stock.
        if (env) PlacePickups(*env, boosters.get());
        if (env) DressTrack(*env);
    });
    race->OnCarsBuilt.AddListener([mine, theirs] {
        if (mine) PaintBody(mine->gameObject(), kMine);
        if (theirs) PaintBody(theirs->gameObject(), kTheirs);
    });
    ui.begin->OnCountdownFinished.AddListener([race] { race->StartRace(); });
    ui.end->rewardButton->OnButtonPress.AddListener([race] { race->ExitRaceWithClaim(); });
    ui.end->retryButton->OnButtonPress.AddListener([race] { race->RetryRace(); });
    ui.end->button->OnButtonPress.AddListener([race] { race->ExitRace(); });
    // QUIT (and the back key) asks first; the race slows to its pause pace meanwhile. Both work
    // only until the finish.
    Ref<QuestionBox> quit = ui.quit;
    Ref<RaceSystem> quitting = race;
    const auto askToQuit = [quit, quitting] {
        QuestionBox* q = quit.get();
        if (!q || q->asking() || !quitting) return;
        // Past the finish there is nothing to forfeit: the end panel offers the ways out.
        if (quitting->won() || quitting->lost()) return;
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
    ui.hud.forfeitButton->OnButtonPress.AddListener(askToQuit);
    ui.hud.canvas->AddComponent<BackKey>()->fallback = askToQuit;
    // At the finish QUIT and NITRO go at once (the rest of the display a moment later), and a
    // quit question still open is answered no: the race is over, there is nothing to forfeit.
    Ref<TapButton> forfeit = ui.hud.forfeitButton, nitro = ui.hud.nitroButton;
    race->OnFinished.AddListener([forfeit, nitro, quit] {
        if (forfeit) forfeit->Hide();
        if (nitro) nitro->Hide();
        if (QuestionBox* q = quit.get(); q && q->asking()) q->Answer(false);
    });
    // One can per press.
    ui.hud.nitroButton->OnButtonPress.AddListener([boosters = ui.hud.boosters] { boosters->AddNO2(3); });
}

// Sound: the rival's engine and knocks are heard from the player's car; a beep for the red and
// the yellow light, the go tone on green, a tick per zone the lucky wheel's needle crosses, and
// the jingle when the race is won or lost.
void WireTheSounds(RaceSystem* race, const Cars& cars, RaceBegin& begin) {
    RaceCar* me = cars.me;
    if (auto* engine = cars.themGo->GetComponent<EngineSound>()) engine->listener = &me->Motor()->transform();
    if (auto* knock = cars.them->Motor()->gameObject().GetComponent<CollisionSound>())
        knock->listener = &me->Motor()->transform();
    Ref<Lights> lights = begin.lights;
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

}  // namespace

void BuildRace(std::optional<int> seed) {
    World& world = World::Current();
    FillAFirstRace(RaceData::Current());
    world.CreateObject("Input")->AddComponent<MobileInput>();
    world.CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
    RaceEnvironment* env = MakeTrackSet(seed);
    Spline* track = env->track->spline.get();
    const Cars cars = MakeCars(*env);
    const RacePanelsUi ui = BuildPanels(cars);
    GiveTheOpponentADriver(cars, *track, *ui.hud.header);
    RaceSystem* race = MakeRaceSystem(cars, ui, *env, *track);
    WireTheFlow(race, cars, ui, track);
    WireTheSounds(race, cars, *ui.begin);
}

}  // namespace Racer::Scenes
