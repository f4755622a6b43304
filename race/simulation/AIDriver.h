#pragma once
// The opponent's driver. It steers by a fan of look-ahead rays along the track, aiming at the
// best free lane, and plays a rubber band: it follows how far the player leads, varies its own
// top speed and grip with it, burns nitro when behind or close, turns its colliders into ghosts
// when far behind and may jump ahead along the track when very far behind.
#include "platform/math/Types.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReferenceCheck.h"
#include "platform/spline/Spline.h"
#include "race/simulation/RaceProgress.h"
#include "ui/InputManager.h"
#include "utility/math/Band.h"

namespace Racer {

class RaceCar;

class AIDriver : public InputManager {
public:
    // ---- settings
    Utility::Math::Band adjust{-4, 8};  // range of the catch-up boost
    Platform::Ref<Platform::Spline> track;
    Platform::Ref<RaceProgress> header;  // the player car's distance
    Platform::Ref<RaceCar> car;          // the car driven
    Platform::Ref<RaceCar> opponent;     // the player's car
    int desire = 0;                      // layers steered towards
    int avoid = 0;                       // layers steered away from
    int rayCount = 16;                   // one more after the first twentieth of the track
    int ghostLayer = 0, regularLayer = 0;
    void RequiredReferences(Platform::ReferenceCheck& check) const override {
        check.Require("track", track);
        check.Require("car", car);
    }

    // ---- working state
    float boost = -5;              // catch-up boost, fed into the car's pushFix
    Platform::CurveSample sample;  // the car's latest track sample
    Platform::Vector3 target{0, 0, 0};
    Platform::Vector3 direction{0, 0, 1};
    Platform::Vector3 avoiding{0, 0, 0};
    float boostDamp = 1;  // 1 early in the race, 0 at the end
    float pDiff = 0;      // smoothed lead of the player over this car, -200..200
    float ediff = 0;      // top-speed advantage of the player, >= -1
    float end = 1;        // 1 at the start, 0 from a tenth of the track on
    float drive = 0;      // steering eagerness
    float baseHandling = 180;
    int nitroCount = 0;
    float oppBoost = 0;  // how long the player has been burning nitro, 0..5
    // The catch-up jumps made so far.
    int jumps = 0;

    // InputManager
    float dx() const override { return _dx; }
    float dy() const override { return _dy; }
    bool action() const override { return false; }
    bool intent() const override { return _intent; }

    // A smooth step: near 0 for |x| < 0.85 and near +-1 beyond.
    static float drift(float x);
    static int layerOf(const Platform::RaycastHit& hit);
    // The player's lead: from the header, else the opponent's sample, else level with this car.
    float PlayerDistance() const;

    // Random draws per frame, in this order: the look-ahead's settling of `drive`, then the
    // catch-up chance (and its landing spot when it succeeds), then the nitro chance.
    void Start() override;
    void Update() override;

    // The steps of a frame, in order.
    void AvoidObstacles(float dt);
    void Steer(float dt);
    void RubberBand(float dt);
    void JumpAhead();
    void Ghost();
    void UseNitro(float dt);

private:
    // A ray from the car body towards `point`, 5 long, meets something to avoid.
    bool Blocked(const Platform::Vector3& point) const;
    float _dx = 0, _dy = 0;
    bool _intent = false;
    float length_ = 1;
};

}  // namespace Racer
