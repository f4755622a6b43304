#pragma once
// Streaks that rush past the edges of the view while the car burns nitro: one mesh of thin
// slivers fanned round the camera's axis (a child of the camera), drawn see-through in one call
// and faded in and out with the nitro; nothing is drawn without nitro.
#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"

namespace Racer {
class RaceCar;
}

namespace Racer::Scenes {

class SpeedLines : public Platform::Behaviour {
public:
    static constexpr int kStreaks = 28;
    static constexpr float kPeriod = 9;  // the streaks repeat this far along the view

    Platform::Ref<RaceCar> car;
    float maxAlpha = 0.45f;
    float rush = 60;     // how fast the streaks come at the camera, units per second
    float fade = 6;      // per second, towards the wanted strength
    float strength = 0;  // 0: none drawn .. 1: full

    void Awake() override;
    void LateUpdate() override;
    // The nitro's share of the effect for a nitro amount and a speed.
    static float Wanted(float no2, float speed);
    // The streaks in the camera's space, looking along +z.
    static Platform::MeshPtr StreakMesh();

private:
    Platform::Ref<Platform::MeshRenderer> renderer_;
    Platform::MaterialPtr material_;
    float travelled_ = 0;
};

}  // namespace Racer::Scenes
