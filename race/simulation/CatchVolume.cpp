/*
 * Samples the track to find its extent, then lays one flat trigger box below the lowest sampled
 * point, wide enough to cover that extent and a margin.
 */
#include "race/simulation/CatchVolume.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"

using namespace Platform;

namespace Racer {

GameObject* LayCatchVolume(const Spline& track, int layer) {
    // The track's extent from samples a few units apart: the slab need not hug it.
    const float length = std::max(track.Length(), 0.0f);
    Vector3 low = track.GetSampleAtDistance(0).location;
    Vector3 high = low;
    // At least one step, even for a track of no length; a length of 95 gives 10 steps of 9.5.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 10)));
    for (int i = 1; i <= steps; ++i) {
        const float d = std::min(length * static_cast<float>(i) / static_cast<float>(steps), length);
        const Vector3 p = track.GetSampleAtDistance(d).location;
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    constexpr float kThickness = 20;
    GameObject* go = GameObject::Create("Out Of Bounds");
    go->layer = layer;
    // The position is the box's centre: with the lowest point at 0 it sits at -25, which puts the
    // top at -15.
    go->transform().SetPosition({(low.x + high.x) / 2, low.y - kCatchDepth - kThickness / 2, (low.z + high.z) / 2});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({high.x - low.x + 2 * kCatchMargin, kThickness, high.z - low.z + 2 * kCatchMargin});
    box->SetIsTrigger(true);
    return go;
}

}  // namespace Racer
