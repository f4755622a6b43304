/*
 * Walks the track spline from one spacing in to a stop distance and makes at most one copy per
 * step. Each copy is scaled, turned, moved sideways, lifted over an obstacle, given a collider and
 * pushed off the road, in that order, because later stages read the position left by earlier ones.
 * The side, lift, slope and streak count carry over from copy to copy. Random draws are made even
 * when a copy fails or a setting makes them useless, which keeps later draws in step. Batching, if
 * asked for, follows the whole walk.
 */
#include "race/simulation/Placer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "utility/math/FloatExtensions.h"
#include "utility/random/RandomExtensions.h"
#include "utility/random/Randomly.h"

using namespace Platform;

namespace Racer {
using Utility::Random::Randomly;

void Placer::Place(float prob, float gOffset) {
    // A second call within the 0.1 s delay replaces the waiting placement instead of adding to it.
    pending_.Cancel();
    if (!placeOverObstacles) {
        MakePlacement(prob, gOffset);
        return;
    }
    // Late, so that what the later set-up steps place is there to be stood on.
    pending_ = Utility::Scheduling::Schedule(this, [this, prob, gOffset] { MakePlacement(prob, gOffset); });
    pending_.After(0.1f);
}

void Placer::MakePlacement(float prob, float gOffset) {
    World& world = World::Current();
    Transform& self = transform();
    // Iterates over a copy of the child list, since detaching a child changes the list itself.
    for (Transform* child : std::vector<Transform*>(self.children())) {
        // Detach now so the new placement never sees the old copies.
        child->SetParent(nullptr, true);
        child->gameObject().SetActive(false);
        world.Destroy(&child->gameObject());
    }
    // Old copies and records go before the settings are checked, so a refused placement leaves the
    // placer empty.
    offsets.clear();

    const float settings[] = {prob, gOffset, spacing, spacingRange, offset, offsetRange, scaleRange, streakGap};
    for (const float v : settings)
        if (!std::isfinite(v)) {
            // NaN fails every comparison below, so the walk would never end (or never start).
            Log::Error("Placer '" + gameObject().name + "' was given a non-finite setting; nothing placed", this);
            return;
        }
    // An empty template list or a largest step of zero or less means "place nothing" and is not
    // logged. Spacing -1 with range 3 gets past this test and is reported by the next one.
    if (spacing + spacingRange <= 0 || templates.empty()) return;
    if (spacing < 0 || (placeInSeries && streakGap <= 0)) {
        // The walk would start before the track or never leave a streak.
        Log::Error(
            "Placer '" + gameObject().name + "' needs spacing >= 0 and, in series, streakGap > 0; nothing placed",
            this);
        return;
    }
    if (!spline) {
        Log::Error("Placer '" + gameObject().name + "' has no spline to place along", this);
        return;
    }
    const Spline& track = *spline;
    // With gOffset 4, roadside copies are kept 12 from the track sample.
    const float clearZone = gOffset + 8;
    // A track of length 1000 is filled up to 560. One of 440 or less gives a stop of zero or
    // below, so the loop does not run.
    const float stop = track.Length() - (placeAfterEnd ? 0 : kEndClearance);
    if (!std::isfinite(stop)) {
        Log::Error("Placer '" + gameObject().name + "': the track's length is not finite; nothing placed", this);
        return;
    }
    float d = spacing;
    int steps = 0;
    int streak = 0;
    float side = 0, lift = 0, slope = 0;

    while (d < stop) {
        if (++steps > kMaxSteps) {
            Log::Error("Placer '" + gameObject().name + "' stopped after " + std::to_string(kMaxSteps) +
                           " steps; the spacing is too small for the track",
                       this);
            break;
        }
        // Chance stands first so that it is called in series mode too, where its result does not
        // matter. Swapping the operands would skip the call and could shift the later draws.
        if (Randomly::Chance(prob) || placeInSeries) {
            // A new streak draws its length and its side, and starts level. With n = 4 and a
            // probability of 0.6 the length is round(2.4) + 1 = 3; the added 1 keeps it from being
            // empty.
            if (streak == 0) {
                const int n = Randomly::Between(1, 5);
                streak = Utility::Math::Round(Randomly::probability() * static_cast<float>(n)) + 1;
                const int sign = Randomly::sign();
                side = (offset + offsetRange * Randomly::bias()) * static_cast<float>(sign);
                lift = 0;
                slope = 0;
            }
            const CurveSample s = track.GetSampleAtDistance(d);

            const Template t = Utility::Random::Pick(templates);
            GameObject* copy = t ? world.Instantiate(t, &self) : nullptr;
            if (!copy) Log::Error("Placer '" + gameObject().name + "': a template made no object", this);
            Transform* ct = copy ? &copy->transform() : nullptr;
            // The template's own scale is kept before the reset to 1, because the random growth is
            // added to it.
            const Vector3 templateScale = ct ? ct->localScale : Vector3(1, 1, 1);
            if (ct) {
                ct->localRotation = Math3D::Identity();
                ct->localScale = Vector3(1, 1, 1);
                ct->localPosition = s.location - 0.1f * s.up;
            }

            // One draw serves the three axes, so the chosen ones grow by the same amount: scale
            // (1, 2, 1) with r = 0.5 on x and y becomes (1.5, 2.5, 1).
            const float r = Random::Range(0.0f, scaleRange);
            if (ct) ct->localScale = templateScale + Vector3(scaleX ? r : 0, scaleY ? r : 0, scaleZ ? r : 0);

            // Drawn also with no rotation step, so the later draws do not depend on it.
            const float turn = Randomly::probability() * 360;
            // rotationRange is a step in degrees: a turn of 100 with a step of 45 becomes 90.
            const float angle =
                rotationRange == 0 ? 0.0f : static_cast<float>(Utility::Math::RoundTo(turn, rotationRange));
            if (ct) ct->SetRotation(s.rotation * Math3D::Euler(s.up * angle));

            if (placeInSeries) {
                --streak;
            } else {
                // The distance first, then the side: two statements keep the draws in that order.
                const float away = offset + Random::Range(0.0f, offsetRange);
                side = away * static_cast<float>(Randomly::sign());
            }

            if (copy) {
                // Positive sides lie against the binormal. KeepOffRoad negates side in the same
                // way, so its push points away from the road on the copy's own side.
                ct->Translate(-s.binormal * side);
                if (placeOverObstacles) LiftOverObstacles(*copy, s, lift, slope, streak);
                if (addColliders) AddCollider(*copy);
                if (!placeOnRoad) KeepOffRoad(*copy, s, side, clearZone);
            }
        }
        // The short gap applies inside a streak; the copy that brings the count to 0 is followed
        // by a full spacing.
        if (placeInSeries && streak > 0)
            d += streakGap;
        else
            d += spacing + Random::Range(0.0f, spacingRange);
    }
    if (staticBatching) Batch();
}

// Casts a sphere from 10 above the copy to 15 down, so obstacles a little below the copy are found
// as well. A hit sets the lift directly; a miss lets the lift of the previous copies die away,
// which makes a row slope down after an obstacle.
void Placer::LiftOverObstacles(GameObject& copy, const CurveSample& s, float& lift, float& slope, int& streak) {
    Transform& ct = copy.transform();
    RaycastHit hit;
    const Vector3 from = ct.position() + Vector3(0, 10, 0);
    // Earlier copies may have shifted obstacles in this same walk; the cast has to see them where
    // they are now.
    Physics::SyncTransforms();
    if (Physics::SphereCast(from, 0.25f, Vector3(0, -1, 0), hit, 15, obstacleMask)) {
        lift = std::max(hit.point.y - ct.position().y, 0.0f);
        // A surface square to the track's up gives slope 0, a dot product of 0.99 gives 2.4, and
        // from 0.975 down the cap of 6 holds.
        slope = std::min((1 - std::fabs(glm::dot(hit.normal, -s.up))) * 240, 6.0f);
        if (Transform* obstacle = hit.transform()) {
            // Centre the obstacle sideways under the copy.
            const Vector3 v = ct.position() - obstacle->position();
            obstacle->Translate(s.binormal * glm::dot(v, s.binormal));
        }
        // Makes up for the countdown in MakePlacement, so a copy over an obstacle does not use up
        // its series.
        ++streak;
    } else {
        // Lift 3 with slope 2 becomes 2.33, and the slope then drops to 1.6, so both head for zero
        // over the next misses.
        lift += (slope - lift) * 0.67f;
        slope *= 0.8f;
    }
    ct.Translate(Vector3(0, lift, 0));
}

void Placer::AddCollider(GameObject& copy) {
    // A copy that brings its own mesh collider keeps it, along with its own layer.
    if (copy.GetComponent<MeshCollider>()) return;
    auto* filter = copy.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return;
    auto* collider = copy.AddComponent<MeshCollider>();
    collider->SetSharedMaterial(material);
    collider->SetSharedMesh(filter->sharedMesh);
    collider->SetConvex(true);
    copy.layer = kColliderLayer;
}

void Placer::KeepOffRoad(GameObject& copy, const CurveSample& s, float side, float clearZone) {
    auto* renderer = copy.GetComponentInChildren<MeshRenderer>();
    if (!renderer) return;
    // Roadside props: no reflections, shadows cast once as static geometry, none received.
    renderer->reflectionProbeUsage = Renderer::ReflectionProbes::Off;
    renderer->staticShadowCaster = true;
    renderer->receiveShadows = false;
    Bounds b = renderer->bounds();
    b.extents.y *= 100;  // tall, so the level ray meets it whatever the ground's slope
    // The ray runs from the track sample towards the copy's side; with side 0 it has no direction
    // and the copy is not pushed.
    const auto push = ClearancePush(s.location, -s.binormal * side, b, clearZone);
    if (!push) return;
    Transform& ct = copy.transform();
    // Recorded before the move, since the last field holds the position before the push.
    offsets.push_back({s.binormal, *push, s.location, s.up, ct.position()});
    ct.Translate(*push);
}

void Placer::Batch() {
    std::vector<Meshes::CombineInstance> parts;
    // The parts are expressed in the placer's space because the combined object is created under
    // it.
    const Matrix4x4 toLocal = transform().worldToLocalMatrix();
    for (auto* r : gameObject().GetComponentsInChildren<MeshRenderer>()) {
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh || !r->enabled()) continue;
        const MaterialPtr m = r->sharedMaterial();
        parts.push_back({filter->sharedMesh, toLocal * r->transform().localToWorldMatrix(),
                         m ? std::optional<Color>(m->color()) : std::nullopt});
        // Just the drawing is switched off; the copies and their colliders stay in the scene.
        r->SetEnabled(false);
    }
    if (parts.empty()) return;
    GameObject* batch = World::Current().CreateObject(gameObject().name + " batch", &transform());
    batch->AddComponent<MeshFilter>()->SetMesh(Meshes::CombineMeshes(parts));
    batch->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard", Color::white()));
}

// Intersects the stretches of the ray that lie between each pair of box faces. From the origin
// along +x, a box spanning x 5 to 7 around the axis gives [5, 7], hence 5.
std::optional<float> Placer::RayBoundsDistance(const Vector3& origin, const Vector3& direction, const Bounds& b) {
    // Starting at 0 makes a box behind the origin a miss, and a start inside the box a distance of
    // 0.
    float tmin = 0, tmax = std::numeric_limits<float>::infinity();
    const Vector3 lo = b.min(), hi = b.max();
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these faces cannot be divided by its component: it either runs between
        // them all the way or misses.
        if (std::fabs(direction[a]) < 1e-12f) {
            if (origin[a] < lo[a] || origin[a] > hi[a]) return std::nullopt;
            continue;
        }
        float t1 = (lo[a] - origin[a]) / direction[a], t2 = (hi[a] - origin[a]) / direction[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

std::optional<Vector3> Placer::ClearancePush(const Vector3& from, const Vector3& towards, const Bounds& b,
                                             float clearZone) {
    const float l = glm::length(towards);
    if (l < 1e-5f) return std::nullopt;  // no direction: the object stays where it is
    const Vector3 dir = towards / l;
    const auto t = RayBoundsDistance(from, dir, b);
    if (!t) return std::nullopt;
    // An entry at 5 with a clear zone of 12 gives a push of 7.
    const float push = std::max(clearZone - *t, 0.0f);
    if (push <= 0) return std::nullopt;
    return dir * push;
}

}  // namespace Racer
