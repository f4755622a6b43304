/*
 * Builds the track as a chain of spline nodes running along z. Generate first calls Clear, which
 * leaves two default nodes that become start and end; the random segments are then inserted
 * between them. Node directions are points in the same space as the positions, not unit vectors.
 */
#include "race/simulation/TrackGenerator.h"

#include <cmath>
#include <stdexcept>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "utility/math/FloatExtensions.h"
#include "utility/random/Randomly.h"

using namespace Platform;

namespace Racer {
using Utility::Random::Randomly;

void TrackGenerator::Awake() {
    if (!spline) spline = GetComponent<Spline>();
}

Spline& TrackGenerator::FindSpline() {
    spline = GetComponent<Spline>();
    // Clear dereferences the result, so a missing spline has to stop here.
    if (!spline) throw std::logic_error("TrackGenerator on '" + gameObject().name + "' has no Spline beside it");
    return *spline;
}

void TrackGenerator::Clear() {
    Spline& s = FindSpline();
    s.Reset();
    start = s.nodes()[0];
    end = s.nodes()[1];
}

void TrackGenerator::Generate() {
    Clear();
    Log::Info("Clearing Spline: " + gameObject().name + " (Spline)", this);
    Spline& s = *spline;

    float offset = 0, elevation = 0;
    Vector3 anchor(0, 0, 0);
    Vector3 next = anchor + 3.0f * Vector3(0, 0, SEGMENT_LENGTH);
    Vector3 dir(anchor.x, 0, (anchor.z + next.z) / 2);
    start->SetPosition(anchor - Vector3(0, 0, 10));
    start->SetDirection(dir);
    anchor = next;

    for (int i = 0; i < length; ++i) {
        const float b = Randomly::bias();
        const float p = Randomly::probability();
        // Half of the previous drift is taken back at each step: from offset 8, a zero draw gives
        // delta -4 and offset 4.
        const float delta = b * p * curviness * SEGMENT_LENGTH - 0.5f * offset;
        offset += delta;
        const float b2 = Randomly::bias();
        // Sharp bends get flatter: a delta of 4.5 divides the height by 10.
        elevation = b2 * SEGMENT_LENGTH * steepness / (2 * std::fabs(delta) + 1);
        next = anchor + Vector3(offset, elevation, SEGMENT_LENGTH);
        dir = (anchor + next) / 2.0f;
        auto node = std::make_shared<SplineNode>(anchor, dir);
        node->SetRoll(delta * (-2 / SEGMENT_LENGTH) * steepness);
        // Index i + 1 keeps start first and end last.
        s.InsertNode(i + 1, node);
        anchor = next;
    }

    end->SetPosition(anchor + Vector3(0, 0, 12 * SEGMENT_LENGTH));
    end->SetDirection(end->position() + Vector3(0, 0, SEGMENT_LENGTH));
}

}  // namespace Racer
