/*
 * Refills one scenery slot with at most one random prop. Reset first drops the old prop, then sets
 * the slot on the ground and makes two random draws against the density before it instantiates a
 * template. The new prop is turned, measured and, if it would reach the road, pushed sideways.
 */
#include "race/simulation/SpawnObject.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "utility/math/FloatExtensions.h"
#include "utility/random/Randomly.h"

using namespace Platform;

namespace Racer {
using Utility::Random::Randomly;

void SpawnObject::Reset(const EnvironmentPtr& e) {
    EnvironmentElement::Reset(e);
    World& world = World::Current();
    auto drop = [&] {
        if (GameObject* o = obj.get()) {
            // Detached and hidden first, so the slot has no child and nothing shows even if
            // destruction is deferred.
            o->transform().SetParent(nullptr, true);
            o->SetActive(false);
            world.Destroy(o);
        }
        obj.reset();
    };
    drop();
    if (!env) return;
    Transform& slot = transform();
    Vector3 pos = slot.position();
    pos.y = env->groundHeight;
    slot.SetPosition(pos);

    // Props thin out sideways: with density 0.5 and x 60, s is 0.5 and this draw gets 0.5 * 1.3 =
    // 0.65.
    const float s = std::clamp(std::fabs(pos.x) / 120, 0.0f, 1.0f);
    if (!Randomly::Chance(env->density * (1.8f - s))) return;
    drop();
    const Template t = env->GetObject();
    if (Randomly::Chance(std::clamp(env->density, 0.0f, 1.0f)) && t) {
        GameObject* o = world.Instantiate(t, &slot);
        o->transform().SetPositionAndRotation(slot.position(), slot.rotation());
        // The floor of 5 avoids a division by zero; a rotation of 90 gives 4 steps.
        const int steps = Utility::Math::Round(360 / std::max(env->rotation, 5.0f));
        o->transform().Rotate({0, env->rotation * static_cast<float>(Randomly::Between(0, steps)), 0});
        obj = o;
    }
    if (GameObject* o = obj.get()) {
        Bounds b{pos, {0, 0, 0}};
        for (auto* r : o->GetComponentsInChildren<MeshRenderer>()) {
            const Bounds rb = r->bounds();
            b.Encapsulate(rb.min());
            b.Encapsulate(rb.max());
        }
        b.extents *= 1.2f;
        const Bounds road{{-3, 0, 0}, {4, 4, 500}};
        if (b.Intersects(road)) {
            const Vector3 away(b.center.x >= 0 ? 1.0f : -1.0f, 0, 0);
            const Vector3 move = away * (0.67f * b.size().x);
            o->transform().Translate(move);
        }
        b.center -= pos;
        bounds = b;
    }
}

}  // namespace Racer
