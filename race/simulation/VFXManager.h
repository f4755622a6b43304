#pragma once
// The race car's effects that make driving readable: tyre smoke and ground splat while
// touching, the nitro flame, one tyre trail per wheel and the collision sparks. Parameters are
// set on the particle systems and trails; nothing is spawned by hand.
#include <array>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Ref.h"
#include "race/simulation/TouchInfo.h"

namespace Racer {

class WheelManager;

class VFXManager : public Platform::Behaviour {
public:
    Platform::Ref<Platform::ParticleSystem> smoke, splat, boost, sparks;
    // One per wheel: front-left, front-right, rear-left, rear-right.
    std::array<Platform::Ref<Platform::TrailRenderer>, 4> trails;
    Platform::Ref<Platform::ParticleSystemRenderer> smokeRenderer, splatRenderer;
    float d = 0;  // the last dragging amount

    // Takes both particle renderers; the splat's gets the ground's effect material.
    void Setup(const Platform::MaterialPtr& splatMat);
    // Every physics step, with the car's ground probe.
    void Run(const TouchInfo& touch, const WheelManager* wheels, float dragging, float no2, bool running);
    // At every contact point in turn: move there, face the normal, burst and play.
    void Sparks(const std::vector<Platform::ContactPoint>& contacts, float power);

    // The rates for a dragging amount and a ground.
    static float SmokeRate(float dragging, const Surface* surface);
    static float SplatRate(float dragging, const Surface* surface);
    static int SparkCount(float power);
};

}  // namespace Racer
